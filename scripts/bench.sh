#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark program; each prints its own goal ratio. Fails
# when one missed its goal, after all have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" libbenchmark-dev
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTESSARA_TESTS=OFF
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
for b in "$root"/build-bench/bench/*bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "=== $(basename "$b") ==="
  "$b" "$@" || status=1
done
exit $status
