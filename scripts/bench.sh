#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark program; each prints its own goal ratio. Fails
# when one missed its goal, after all have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" libbenchmark-dev
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTESSARA_TESTS=OFF
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Nothing a benchmark writes (its files, settings, caches) lands outside one temporary folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch TMPDIR=$scratch XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state
status=0
for b in "$root"/build-bench/bench/*bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "=== $(basename "$b") ==="
  "$b" "$@" || status=1
done
exit $status
