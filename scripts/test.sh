#!/usr/bin/env bash
# Builds everything and runs every test: the main build, the core under ASan+UBSan,
# the download engine under TSan, and short fuzzing runs of the image and WIF readers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

stage() { printf '\n=== %s ===\n' "$*"; }

stage "dependencies"
scripts/deps.sh

stage "build and test (all)"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

stage "core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DTESSARA_GUI=OFF -DTESSARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DTESSARA_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

stage "download engine tests under ThreadSanitizer"
scripts/build.sh build-tsan -DTESSARA_GUI=OFF -DTESSARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DTESSARA_SANITIZE=thread
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'Engine'

if [ -f fuzz/CMakeLists.txt ]; then
  stage "fuzzing the image and WIF readers"
  scripts/fuzz.sh 30
  scripts/fuzz.sh 20 wif
fi

stage "Windows cross-build; its tests under Wine (skipped when Wine is not available)"
scripts/windows.sh test
