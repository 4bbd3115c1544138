#!/usr/bin/env bash
# Builds the release packages into build-package/: the Debian package of the editor and
# tessara-cli (tessara_<version>_<arch>.deb) and, through scripts/windows.sh, the Windows zip of
# tessara-cli.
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

if grep -qE 'usage: .*windows\.sh.*package' "$root/scripts/windows.sh"; then
  "$root/scripts/windows.sh" package "$out"
else
  echo "package: no Windows zip (scripts/windows.sh cannot package yet)"
fi
