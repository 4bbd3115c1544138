#!/usr/bin/env bash
# Cross-builds Tessara for Windows with MinGW-w64: the 64-bit tree with the editor (when the
# prebuilt static Qt for MinGW is at hand), the core, its tests and tessara-cli; the 32-bit tree
# core-only, as a build check. "test" then runs the 64-bit tests under Wine, headless, in a Wine
# prefix of the build folder's own, and the editor end to end on a virtual display. "package"
# leaves OUTDIR/tessara-<version>-win64.zip.
# usage: scripts/windows.sh [build|test|package OUTDIR]
# "test" exits 0 with a SKIPPED line when this machine cannot install or start the tools; without
# the Qt for MinGW, "package" writes no zip and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-build}
case "$mode" in
  build | test) ;;
  package)
    [ $# -eq 2 ] || { echo "usage: scripts/windows.sh package OUTDIR" >&2; exit 2; }
    mkdir -p "$2"
    package_dir=$(cd "$2" && pwd)
    ;;
  *) echo "usage: scripts/windows.sh [build|test|package OUTDIR]" >&2; exit 2 ;;
esac
out=$root/build-win
archs=(x86_64 i686)

# The static Qt 6.4.2 for x86_64-w64-mingw32 that the editor is built with; a user's machine
# usually has none, and then only the core and tessara-cli are built.
qt_archive=${TESSARA_QT_MINGW:-$root/../shared/qt-mingw/qt6.4.2-mingw64-static.tar.xz}
qt_sha256=9c4d23c3e09cfbcdbfa7adca9c241e9f63581b38e272d6f0d5f43b6c2f6a6757

# In test mode a machine without the tools skips the stage; build and package fail instead.
skip() {
  if [ "$mode" = test ]; then
    echo "windows: SKIPPED: $*"
    exit 0
  fi
  echo "windows: $*" >&2
  exit 1
}

# Everything a mode needs is installed before anything is configured: CMake remembers what it
# did not find.
packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest nlohmann-json3-dev)
gui=0
if [ -f "$qt_archive" ]; then
  gui=1
  # The host tools (moc, rcc, uic) of the same Qt version.
  packages+=(qt6-base-dev qt6-base-dev-tools)
fi
case "$mode" in
  test) packages+=(wine64 xvfb xauth openbox xdotool qt6-translations-l10n zip unzip) ;;
  package) packages+=(qt6-translations-l10n zip) ;;
esac
"$root/scripts/deps.sh" "${packages[@]}" || skip "the packages ${packages[*]} cannot be installed"

# Debian's libgtest is built for Linux only: build GoogleTest from its source package with the
# x86-64 cross compiler.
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

# The archive is unpacked once per checksum into the build folder.
qt=$out/qt/qt6.4.2-mingw64-static
gui_args=(-DTESSARA_GUI=OFF)
if [ "$gui" = 1 ]; then
  if [ "$(cat "$out/qt/sha256" 2>/dev/null)" != "$qt_sha256" ]; then
    echo "$qt_sha256  $qt_archive" | sha256sum --check --quiet \
      || { echo "windows: $qt_archive is damaged (SHA-256 differs)" >&2; exit 1; }
    rm -rf "$out/qt"
    mkdir -p "$out/qt"
    tar -C "$out/qt" -xJf "$qt_archive"
    echo "$qt_sha256" >"$out/qt/sha256"
  fi
  gui_args=(-DTESSARA_GUI=ON -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
else
  echo "windows: no Qt for MinGW at $qt_archive: the editor is not built for Windows"
fi

for arch in "${archs[@]}"; do
  echo "windows: cross-building for $arch"
  if [ "$arch" = x86_64 ]; then
    build_googletest "$arch"
    arch_args=("${gui_args[@]}" -DGTest_DIR="$out/googletest-$arch/install/lib/cmake/GTest")
  else
    # The i686 tree checks that the core and tessara-cli build for 32 bits; no 32-bit Wine runs
    # tests here, so it builds none.
    arch_args=(-DTESSARA_GUI=OFF -DTESSARA_TESTS=OFF)
  fi
  "$root/scripts/build.sh" "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
    "${arch_args[@]}" -DTESSARA_BENCH=OFF -Dnlohmann_json_DIR="$headers/share/cmake/nlohmann_json"
done

# Static linking leaves nothing to ship beside the programs: each imports only system DLLs.
check_imports() {
  local dll
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'); do
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll \
        | comdlg32.dll | imm32.dll | winmm.dll | ws2_32.dll | uxtheme.dll | dwmapi.dll | version.dll \
        | netapi32.dll | userenv.dll | shlwapi.dll | setupapi.dll | d3d11.dll | d3d9.dll | dxgi.dll \
        | dwrite.dll | d2d1.dll | wtsapi32.dll | msvcrt.dll | authz.dll | mpr.dll | comctl32.dll \
        | shcore.dll | winspool.drv | rpcrt4.dll | api-ms-win-*) ;;
      *) echo "windows: $1 needs $dll, which Windows does not bring" >&2; exit 1 ;;
    esac
  done
}
check_imports "$out/x86_64/src/cli/tessara-cli.exe"
[ "$gui" = 1 ] && check_imports "$out/x86_64/src/app/tessara.exe"

# package_zip OUTDIR: OUTDIR/tessara-<version>-win64.zip, one folder with the two programs, Qt's
# Chinese translation where the editor looks for it, the documentation and the licence texts.
package_zip() {
  local version name stage
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/x86_64/CMakeCache.txt")
  name=tessara-$version-win64
  stage=$out/package/$name
  rm -rf "$out/package"
  mkdir -p "$stage/translations" "$stage/docs" "$stage/licenses"
  x86_64-w64-mingw32-strip -o "$stage/tessara.exe" "$out/x86_64/src/app/tessara.exe"
  x86_64-w64-mingw32-strip -o "$stage/tessara-cli.exe" "$out/x86_64/src/cli/tessara-cli.exe"
  cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
  cp "$root/README.md" "$stage/"
  cp "$root/docs/windows.md" "$stage/docs/"
  # Qt is linked statically under the LGPL 3, which builds on the GPL 3; the copyright file lists
  # the licences of the libraries Qt carries inside (FreeType, HarfBuzz, PCRE2, zlib, libpng...).
  cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/LGPL-3.0.txt"
  cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
  cp /usr/share/doc/libqt6core6/copyright "$stage/licenses/Qt-copyright.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW-w64-copyright.txt"
  cat >"$stage/licenses/README.txt" <<EOF_NOTE
Tessara $version for 64-bit Windows

tessara.exe is linked statically against Qt 6.4.2 (qtbase: Core, Gui, Widgets, PrintSupport),
which is free software under the GNU Lesser General Public License version 3 (LGPL-3.0.txt, which
adds to GPL-3.0.txt). Qt-copyright.txt lists Qt's authors and the licences of the libraries that
Qt carries inside it. tessara.exe and tessara-cli.exe also hold the MinGW-w64 run-time
(MinGW-w64-copyright.txt) and GCC's C++ library (GPL 3 with the GCC Runtime Library Exception).

Qt's source code: the Qt 6.4.2 qtbase release, qtbase-everywhere-src-6.4.2.tar.xz, at
https://download.qt.io/archive/qt/6.4/6.4.2/submodules/ and in Debian's qt6-base source package
(6.4.2+dfsg), https://sources.debian.org/src/qt6-base/. It was configured as a static MinGW-w64
build of that release, without changes.

Tessara's source code is the source tree this package was built from: it comes with the program
from whoever gave it to you. docs/windows.md tells how to build it, with this Qt or another one,
so that you can relink the program against a Qt of your own.
EOF_NOTE
  (cd "$out/package" && rm -f "$name.zip" && zip -qr "$name.zip" "$name")
  mv "$out/package/$name.zip" "$1/"
  echo "windows: wrote $1/$name.zip"
}

if [ "$mode" = package ]; then
  # Without Qt there is no editor to ship: no zip rather than one without the editor.
  if [ "$gui" = 1 ]; then
    package_zip "$package_dir"
  else
    echo "windows: no Windows zip: it needs the Qt for MinGW"
  fi
  exit 0
fi
[ "$mode" = test ] || exit 0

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

if [ "$gui" = 1 ]; then
  echo "windows: running the 64-bit tests under Wine, the editor's GUI tests among them"
else
  echo "windows: running the 64-bit tests under Wine"
fi
# A test that Wine leaves hanging fails instead of stalling the whole run; Wine very occasionally
# keeps a finished program from exiting, so a test that timed out runs once more.
ctest --test-dir "$out/x86_64" --output-on-failure -j "$(nproc)" --timeout 60 \
  --repeat after-timeout:2

if [ "$gui" = 1 ]; then
  echo "windows: the zip under Wine: the editor opens, downloads and stores its settings"
  mkdir -p "$out/zip-check"
  package_zip "$out/zip-check"
  (cd "$root" && tests/windows/editor_end_to_end.sh "$out/zip-check"/tessara-*-win64.zip \
    "$out/x86_64/tests/windows/usbiox_standin.dll" "$out/editor-end-to-end")
fi
