#!/usr/bin/env bash
# Builds everything and runs every test: the format check, the main build, the Debian package
# installed and tried, the core under ASan+UBSan, the download engine under TSan, short fuzzing
# runs of the image, WIF and JSON readers and the Windows cross-build. Every build treats warnings as
# errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
export TESSARA_WERROR=ON

stage() { printf '\n=== %s ===\n' "$*"; }

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Installs the package made from the main build, checks what a user gets from it, removes it.
check_package() (
  fail() { echo "package: $*" >&2; exit 1; }
  rm -rf build/package
  log=$(cpack --config build/CPackConfig.cmake -B build/package 2>&1) || fail "cpack: $log"
  deb=$(echo build/package/tessara_*.deb)
  dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no Qt in the Depends of $deb"
  # The documentation the messages and the man page name, with Debian's copyright file.
  contents=$(dpkg-deb -c "$deb")
  for f in copyright README.md docs/zh/使用说明.md docs/hardware.md docs/download-nobridge.png \
           examples/twill8.heb; do
    grep -qF "./usr/share/doc/tessara/$f" <<<"$contents" || fail "$deb lacks /usr/share/doc/tessara/$f"
  done
  tmp=$(mktemp -d)
  trap '"${sudo_cmd[@]}" apt-get purge -y -qq tessara >/dev/null; rm -rf "$tmp"' EXIT
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    --reinstall "./$deb" >/dev/null
  [ "$(command -v tessara-cli)" = /usr/bin/tessara-cli ] || fail "no tessara-cli on PATH"
  [ "$(command -v tessara)" = /usr/bin/tessara ] || fail "no tessara on PATH"
  tessara-cli --help >/dev/null
  tessara-cli --lang en --version | grep -q "GNU General Public License version 3" \
    || fail "no licence notice"
  LANG=C tessara-cli --version | grep -q "GNU 通用公共许可证第 3 版" || fail "no Chinese licence notice"
  tessara-cli info examples/twill8.heb >/dev/null
  # The editor opens a program and keeps running until the timeout ends it.
  status=0
  XDG_CONFIG_HOME=$tmp XDG_DATA_HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=offscreen timeout 5 \
    tessara examples/twill8.heb 2>"$tmp/stderr" || status=$?
  [ "$status" -eq 124 ] || fail "the installed editor ended with status $status: $(cat "$tmp/stderr")"
  desktop-file-validate /usr/share/applications/tessara.desktop
  for size in 16 32 48 256; do
    file /usr/share/icons/hicolor/${size}x$size/apps/tessara.png | grep -q "PNG image data, $size x $size" \
      || fail "no $size-pixel icon"
  done
  # By name, and by the image's magic where the name says nothing.
  cp examples/twill8.heb "$tmp/x.heb"
  cp examples/twill8.heb "$tmp/x"
  for f in "$tmp/x.heb" "$tmp/x"; do
    type=$(xdg-mime query filetype "$f")
    [ "$type" = application/x-tessara-program ] || fail "xdg-mime calls $(basename "$f") $type"
  done
  [ "$(xdg-mime query default application/x-tessara-program)" = tessara.desktop ] \
    || fail "the editor does not open .heb files"
  echo "package: $deb installs and works; removing it"
)

stage "dependencies"
scripts/deps.sh --test

stage "format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# The main and the Windows trees carry no debug information: they build a fifth faster without.
# The sanitizer and fuzzing trees keep it for their reports.
stage "build and test (all)"
TESSARA_NO_DEBUG_INFO=ON scripts/build.sh build -DTESSARA_GUI=ON -DTESSARA_TESTS=ON -DTESSARA_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs"

stage "the Debian package: installed, tried and removed"
check_package

stage "core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DTESSARA_GUI=OFF -DTESSARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DTESSARA_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

stage "download engine tests under ThreadSanitizer"
scripts/build.sh build-tsan -DTESSARA_GUI=OFF -DTESSARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DTESSARA_SANITIZE=thread -- tessara_download_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'Engine'

stage "fuzzing the image, WIF and JSON readers"
scripts/fuzz.sh 30
scripts/fuzz.sh 20 wif
scripts/fuzz.sh 20 json

stage "Windows cross-build; its tests under Wine (skipped when Wine is not available)"
TESSARA_NO_DEBUG_INFO=ON scripts/windows.sh test
