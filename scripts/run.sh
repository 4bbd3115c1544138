#!/usr/bin/env bash
# Builds the editor and tessara-cli and starts the editor; extra arguments are passed to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DTESSARA_GUI=ON -DTESSARA_TESTS=OFF -DTESSARA_BENCH=OFF
exec "$root/build/src/app/tessara" "$@"
