#!/usr/bin/env bash
# Cross-builds the core, its tests and tessara-cli for Windows with MinGW-w64 (64-bit, and 32-bit
# as a build check); "test" then runs the 64-bit tests and the bridge-library end-to-end check
# under Wine, headless, in a Wine prefix of the build folder's own.
# usage: scripts/windows.sh [build|test]
# "test" exits 0 with a SKIPPED line when this machine cannot install or start the tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-build}
case "$mode" in
  build | test) ;;
  *) echo "usage: scripts/windows.sh [build|test]" >&2; exit 2 ;;
esac
out=$root/build-win
archs=(x86_64 i686)

# In test mode a machine without the tools skips the stage; an explicit build fails instead.
skip() {
  if [ "$mode" = test ]; then
    echo "windows: SKIPPED: $*"
    exit 0
  fi
  echo "windows: $*" >&2
  exit 1
}

"$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
  nlohmann-json3-dev \
  || skip "the MinGW-w64 cross compilers cannot be installed"

# Debian's libgtest is built for Linux only: build GoogleTest from its source package with the
# cross compiler, once per architecture.
build_googletest() {
  local arch=$1 dir=$out/googletest-$1
  [ -f "$dir/install/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
  cmake -S /usr/src/googletest -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_INSTALL_PREFIX="$dir/install" >/dev/null
  cmake --build "$dir/build" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

# Header-only libraries serve every target, but the cross build must not search the Linux system
# folders for them: give them a prefix of their own that holds nothing else.
headers=$out/header-only
mkdir -p "$headers/include" "$headers/share/cmake"
ln -sfn /usr/include/nlohmann "$headers/include/nlohmann"
cp -r /usr/share/cmake/nlohmann_json "$headers/share/cmake/"

for arch in "${archs[@]}"; do
  echo "windows: cross-building for $arch"
  build_googletest "$arch"
  "$root/scripts/build.sh" "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
    -DTESSARA_GUI=OFF -DTESSARA_BENCH=OFF \
    -DGTest_DIR="$out/googletest-$arch/install/lib/cmake/GTest" \
    -Dnlohmann_json_DIR="$headers/share/cmake/nlohmann_json"
done
[ "$mode" = test ] || exit 0

"$root/scripts/deps.sh" wine64 || skip "wine64 cannot be installed"
wine=
for w in /usr/lib/wine/wine64 /usr/bin/wine64; do
  [ -x "$w" ] && { wine=$w; break; }
done
[ -n "$wine" ] || skip "no wine64 loader found"
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || skip "no wineserver found"

# The same prefix and settings as the toolchain's test runner.
export WINEPREFIX=$out/x86_64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# One wineserver for the whole run instead of one per test program, replacing any that an
# interrupted run of this prefix left. The prefix's services start here, with their output on
# /dev/null: started by a test, they would hold its output open and ctest would wait forever.
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p || skip "wineserver cannot start"
trap '"$wineserver" -k || true' EXIT
timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || skip "wine cannot start"

echo "windows: running the 64-bit tests under Wine"
# A test that Wine leaves hanging fails instead of stalling the whole run.
ctest --test-dir "$out/x86_64" --output-on-failure -j "$(nproc)" --timeout 120 -L 'core|windows'
