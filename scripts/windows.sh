#!/usr/bin/env bash
# Cross-builds Tessara for Windows with MinGW-w64, for x86-64 and for i686: each tree holds the
# editor (when the prebuilt static Qt for MinGW of that architecture is at hand), the core, the
# tests and tessara-cli. "test" then runs both trees' tests under Wine (64-bit and 32-bit), headless,
# each in a Wine prefix of the build folder's own, and the editor end to end on a virtual display.
# "package" leaves OUTDIR/tessara-<version>-win64.zip and -win32.zip.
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

# The static Qt 6.4.2 builds for MinGW that the editor is built with, in the folder
# TESSARA_QT_MINGW names; a user's machine usually has none, and then only the core and
# tessara-cli are built.
qt_folder=${TESSARA_QT_MINGW:-$root/../shared/qt-mingw}
declare -A qt_name=([x86_64]=qt6.4.2-mingw64-static [i686]=qt6.4.2-mingw32-static)
declare -A qt_sha256=([x86_64]=9c4d23c3e09cfbcdbfa7adca9c241e9f63581b38e272d6f0d5f43b6c2f6a6757
                      [i686]=f9699f82ac31eaa6bdee1be78e32860c0465f8b9ea5ea32aecedf52bf46ed251)
# The Windows packages name the architecture as Windows users know it.
declare -A win_name=([x86_64]=win64 [i686]=win32)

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
packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest nlohmann-json3-dev
          qt6-translations-l10n)
declare -A gui=()
for arch in "${archs[@]}"; do
  gui[$arch]=0
  [ -f "$qt_folder/${qt_name[$arch]}.tar.xz" ] && gui[$arch]=1
done
if [ "${gui[x86_64]}${gui[i686]}" != 00 ]; then
  # The host tools (moc, rcc, uic, lrelease) of the same Qt version.
  packages+=(qt6-base-dev qt6-base-dev-tools qt6-l10n-tools)
fi
case "$mode" in
  # 32-bit Wine (wine32:i386) runs the i686 tree; it needs the i386 architecture.
  # The job sheets that the Windows tessara-cli writes are read with the host's pdftotext.
  test) packages+=(wine64 wine32:i386 xvfb xauth openbox xdotool zip unzip nsis poppler-utils) ;;
  package) packages+=(zip nsis) ;;
esac
if [ "$mode" = test ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" dpkg --add-architecture i386 || skip "the i386 architecture cannot be added"
fi
"$root/scripts/deps.sh" "${packages[@]}" || skip "the packages ${packages[*]} cannot be installed"

# Debian's libgtest is built for Linux only: build GoogleTest from its source package with each
# cross compiler.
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

# Each archive is unpacked once per checksum into the build folder.
unpack_qt() {
  local arch=$1 dir=$out/qt-$1
  [ "$(cat "$dir/sha256" 2>/dev/null)" = "${qt_sha256[$arch]}" ] && return 0
  echo "${qt_sha256[$arch]}  $qt_folder/${qt_name[$arch]}.tar.xz" | sha256sum --check --quiet \
    || { echo "windows: $qt_folder/${qt_name[$arch]}.tar.xz is damaged (SHA-256 differs)" >&2; exit 1; }
  rm -rf "$dir"
  mkdir -p "$dir"
  tar -C "$dir" -xJf "$qt_folder/${qt_name[$arch]}.tar.xz"
  echo "${qt_sha256[$arch]}" >"$dir/sha256"
}

for arch in "${archs[@]}"; do
  echo "windows: cross-building for $arch"
  build_googletest "$arch"
  arch_args=(-DTESSARA_GUI=OFF)
  if [ "${gui[$arch]}" = 1 ]; then
    unpack_qt "$arch"
    arch_args=(-DTESSARA_GUI=ON -DCMAKE_PREFIX_PATH="$out/qt-$arch/${qt_name[$arch]}"
               -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  else
    echo "windows: no Qt for MinGW at $qt_folder/${qt_name[$arch]}.tar.xz: the $arch editor is not built"
  fi
  "$root/scripts/build.sh" "$out/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
    "${arch_args[@]}" -DGTest_DIR="$out/googletest-$arch/install/lib/cmake/GTest" \
    -DTESSARA_BENCH=OFF -Dnlohmann_json_DIR="$headers/share/cmake/nlohmann_json"
done

# Static linking leaves nothing to ship beside the programs: each imports only system DLLs, and
# is a program of its architecture (PE32+ x86-64 or PE32 i386).
check_program() {
  local arch=$1 exe=$2 format dll
  format=$(x86_64-w64-mingw32-objdump -f "$exe" | sed -n 's/.*file format //p')
  case "$arch:$format" in
    x86_64:pei-x86-64 | i686:pei-i386) ;;
    *) echo "windows: $exe is $format, not a program for $arch" >&2; exit 1 ;;
  esac
  for dll in $(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'); do
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll \
        | comdlg32.dll | imm32.dll | winmm.dll | ws2_32.dll | uxtheme.dll | dwmapi.dll | version.dll \
        | netapi32.dll | userenv.dll | shlwapi.dll | setupapi.dll | d3d11.dll | d3d9.dll | dxgi.dll \
        | dwrite.dll | d2d1.dll | wtsapi32.dll | msvcrt.dll | authz.dll | mpr.dll | comctl32.dll \
        | shcore.dll | winspool.drv | rpcrt4.dll | api-ms-win-*) ;;
      *) echo "windows: $exe needs $dll, which Windows does not bring" >&2; exit 1 ;;
    esac
  done
}
for arch in "${archs[@]}"; do
  check_program "$arch" "$out/$arch/src/cli/tessara-cli.exe"
  [ "${gui[$arch]}" = 1 ] && check_program "$arch" "$out/$arch/src/app/tessara.exe"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/x86_64/CMakeCache.txt")

# stage ARCH: build-win/package-ARCH/tessara-<version>-win64|win32, the folder that the zip and
# the installer hold: the two programs, the documents, the examples and the licence texts.
stage() {
  local arch=$1 triple bits name dir
  triple=$arch-w64-mingw32
  bits=${win_name[$arch]#win}
  name=tessara-$version-${win_name[$arch]}
  dir=$out/package-$arch/$name
  rm -rf "$out/package-$arch"
  mkdir -p "$dir/licenses"
  "$triple-strip" -o "$dir/tessara.exe" "$out/$arch/src/app/tessara.exe"
  "$triple-strip" -o "$dir/tessara-cli.exe" "$out/$arch/src/cli/tessara-cli.exe"
  # The documentation and examples every package holds, in the checkout's tree.
  while IFS= read -r file; do
    mkdir -p "$dir/$(dirname "$file")"
    cp "$root/$file" "$dir/$file"
  done <"$root/docs/installed.txt"
  sed -e "s/@VERSION@/$version/g" -e "s/@BITS@/$bits/g" "$root/packaging/windows/README-Windows.txt" \
    | sed 's/$/\r/' >"$dir/README-Windows.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$dir/LICENSE.txt"
  # Qt is linked statically under the LGPL 3, which builds on the GPL 3; the copyright file lists
  # the licences of the libraries Qt carries inside (FreeType, HarfBuzz, PCRE2, zlib, libpng...).
  cp /usr/share/common-licenses/LGPL-3 "$dir/licenses/LGPL-3.0.txt"
  cp /usr/share/common-licenses/GPL-3 "$dir/licenses/GPL-3.0.txt"
  cp /usr/share/doc/libqt6core6/copyright "$dir/licenses/Qt-copyright.txt"
  cp "/usr/share/doc/mingw-w64-${arch/_/-}-dev/copyright" "$dir/licenses/MinGW-w64-copyright.txt"
  sed -e "s/@VERSION@/$version/g" -e "s/@BITS@/$bits/g" "$root/packaging/windows/licenses.txt" \
    | sed 's/$/\r/' >"$dir/licenses/README.txt"
  echo "$dir"
}

# package ARCH OUTDIR: OUTDIR/tessara-<version>-win64|win32.zip and -setup.exe.
package() {
  local arch=$1 dir name list
  dir=$(stage "$arch")
  name=$(basename "$dir")
  (cd "$(dirname "$dir")" && rm -f "$name.zip" && zip -qr "$name.zip" "$name")
  mv "$(dirname "$dir")/$name.zip" "$2/"
  echo "windows: wrote $2/$name.zip"
  # The uninstaller removes exactly the files the installer put there, deepest folders last.
  list=$out/package-$arch/uninstall-files.nsh
  (cd "$dir" && find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
   find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') >"$list"
  makensis -V2 -DVERSION="$version" -DARCH="${win_name[$arch]}" -DSTAGE="$dir" -DFILE_LIST="$list" \
    -DICON="$out/$arch/packaging/icons/tessara.ico" -DOUTFILE="$2/$name-setup.exe" \
    "$root/packaging/windows/tessara.nsi" >/dev/null
  echo "windows: wrote $2/$name-setup.exe"
}

if [ "$mode" = package ]; then
  # Without Qt there is no editor to ship: no package rather than one without the editor.
  for arch in "${archs[@]}"; do
    if [ "${gui[$arch]}" = 1 ]; then
      package "$arch" "$package_dir"
    else
      echo "windows: no ${win_name[$arch]} packages: they need the Qt for MinGW of $arch"
    fi
  done
  exit 0
fi
[ "$mode" = test ] || exit 0

declare -A loader=([x86_64]=wine64 [i686]=wine)
for arch in "${archs[@]}"; do
  wine=
  for w in /usr/lib/wine/${loader[$arch]} /usr/bin/${loader[$arch]}; do
    [ -x "$w" ] && { wine=$w; break; }
  done
  [ -n "$wine" ] || skip "no ${loader[$arch]} loader found"
  wineserver=$(dirname "$wine")/wineserver
  [ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
  [ -n "$wineserver" ] || skip "no wineserver found"

  # The same prefix and settings as the toolchain's test runner (cmake/winerun.sh).
  export WINEPREFIX=$out/$arch/wineprefix WINEDEBUG=-all
  export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
  if [ "$arch" = i686 ]; then export WINEARCH=win32; else unset WINEARCH; fi
  # One wineserver for the whole run instead of one per test program, replacing any that an
  # interrupted run of this prefix left. The prefix's services start here, with their output on
  # /dev/null: started by a test, they would hold its output open and ctest would wait forever.
  mkdir -p "$WINEPREFIX"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -p || skip "wineserver cannot start"
  trap '"$wineserver" -k || true' EXIT
  timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || skip "${loader[$arch]} cannot start"

  echo "windows: running the $arch tests under ${loader[$arch]}"
  # A test that Wine leaves hanging fails instead of stalling the whole run; Wine very
  # occasionally keeps a finished program from exiting, so a test that timed out runs once more.
  ctest --test-dir "$out/$arch" --output-on-failure -j "$(nproc)" --timeout 60 \
    --repeat after-timeout:2
  "$wineserver" -k || true
  trap - EXIT
  unset WINEARCH

  if [ "${gui[$arch]}" = 1 ]; then
    echo "windows: the ${win_name[$arch]} zip and installer under Wine"
    mkdir -p "$out/check-$arch"
    package "$arch" "$out/check-$arch"
    (cd "$root" && tests/windows/editor_end_to_end.sh "$arch" \
      "$out/check-$arch/tessara-$version-${win_name[$arch]}.zip" \
      "$out/$arch/tests/windows/usbiox_standin.dll" "$out/editor-end-to-end-$arch")
    (cd "$root" && tests/windows/installer_end_to_end.sh "$arch" \
      "$out/check-$arch/tessara-$version-${win_name[$arch]}-setup.exe" "$out/installer-$arch")
  fi
done
