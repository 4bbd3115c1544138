#!/usr/bin/env bash
# Builds the project and starts the editor; extra arguments are passed to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
if [ -x "$root/build/src/app/tessara" ]; then
  exec "$root/build/src/app/tessara" "$@"
fi
exec "$root/build/src/cli/tessara-cli" info "${@:-$root/examples/twill8.heb}"
