#!/usr/bin/env bash
# Builds the release packages into build-package/: the Debian package of the editor and
# tessara-cli (tessara_<version>_<arch>.deb) and, through scripts/windows.sh, the Windows zip of
# both programs (tessara-<version>-win64.zip, when the Qt for MinGW is beside the checkout).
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

rm -f "$out"/tessara-*-win64.zip
"$root/scripts/windows.sh" package "$out"
