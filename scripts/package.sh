#!/usr/bin/env bash
# Builds the release packages into build-package/: the Debian package of the editor and
# tessara-cli (tessara_<version>_<arch>.deb), the source archive of the release
# (tessara-<version>-source.tar.gz, git archive of HEAD: the statically linked Windows programs
# must come with their source) and, through scripts/windows.sh, the Windows zips and installers
# of both programs (tessara-<version>-win64|win32.zip and -setup.exe, when the Qt for MinGW is
# beside the checkout).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-package
"$root/scripts/deps.sh" dpkg-dev file
"$root/scripts/build.sh" "$out/linux" -DCMAKE_BUILD_TYPE=Release -DTESSARA_GUI=ON \
  -DTESSARA_TESTS=OFF -DTESSARA_BENCH=OFF
rm -rf "$out/linux/packages" "$out"/tessara_*.deb
cpack --config "$out/linux/CPackConfig.cmake" -B "$out/linux/packages" >/dev/null
mv "$out"/linux/packages/tessara_*.deb "$out/"
ls "$out"/tessara_*.deb

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/linux/CMakeCache.txt")
rm -f "$out"/tessara-*-source.tar.gz
git -C "$root" archive --format=tar.gz --prefix="tessara-$version/" \
  -o "$out/tessara-$version-source.tar.gz" HEAD
ls "$out/tessara-$version-source.tar.gz"

rm -f "$out"/tessara-*-win64.zip "$out"/tessara-*-win32.zip "$out"/tessara-*-setup.exe
"$root/scripts/windows.sh" package "$out"
