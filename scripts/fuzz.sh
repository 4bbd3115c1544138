#!/usr/bin/env bash
# Fuzzes the program image reader for SECONDS (default 60): scripts/fuzz.sh [SECONDS]
# Seeds come from examples/, tests/data and fuzz/seeds; a finding is kept in build-fuzz/findings and
# makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=$root/build-fuzz
"$root/scripts/deps.sh" clang libclang-rt-dev

CXX=clang++ "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARA_FUZZ=ON \
  -DTESSARA_GUI=OFF -DTESSARA_TESTS=OFF -DTESSARA_BENCH=OFF -- fuzz_read_image

corpus=$dir/corpus
mkdir -p "$corpus" "$dir/findings"
find "$root/examples" "$root/tests/data" "$root/fuzz/seeds" -name '*.heb' -exec cp {} "$corpus/" \; 2>/dev/null || true

"$dir/fuzz/fuzz_read_image" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$dir/findings/" "$corpus"
