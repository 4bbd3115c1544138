#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [FOLDER [CMAKE-ARGS...]] [-- TARGETS...]
# TESSARA_WERROR=ON makes every warning an error (the test command sets it for all its builds).
# TESSARA_NO_DEBUG_INFO=ON leaves -g out of the default build type (the test command's trees).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
[ $# -gt 0 ] && shift
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
# Both are passed either way: run.sh and test.sh share build/, whose cache would keep the last.
cmake_args+=("-DCMAKE_COMPILE_WARNING_AS_ERROR=${TESSARA_WERROR:-OFF}")
if [ "${TESSARA_NO_DEBUG_INFO:-}" = ON ]; then
  cmake_args+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
else
  cmake_args+=(-UCMAKE_CXX_FLAGS_RELWITHDEBINFO)
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done

cmake -S "$root" -B "$dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
