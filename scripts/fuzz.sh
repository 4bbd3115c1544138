#!/usr/bin/env bash
# Fuzzes a reader for SECONDS (default 60): scripts/fuzz.sh [SECONDS] [image|wif|json]
# (the program image reader by default, or the WIF or JSON reader). Seeds come from examples/ and
# fuzz/seeds; a finding is kept in build-fuzz/findings and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
reader=${2:-image}
case $reader in
  image) target=fuzz_read_image; seeds='*.heb'; options=() ;;
  wif) target=fuzz_read_wif; seeds='*.wif'; options=(-dict="$root/fuzz/wif.dict") ;;
  json) target=fuzz_read_json; seeds='*.json'; options=(-dict="$root/fuzz/json.dict") ;;
  *) echo "fuzz.sh: the reader is image, wif or json" >&2; exit 2 ;;
esac
dir=$root/build-fuzz
"$root/scripts/deps.sh" clang libclang-rt-dev

CXX=clang++ "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARA_FUZZ=ON \
  -DTESSARA_GUI=OFF -DTESSARA_TESTS=OFF -DTESSARA_BENCH=OFF -- "$target"

corpus=$dir/corpus-$reader
mkdir -p "$corpus" "$dir/findings"
find "$root/examples" "$root/fuzz/seeds" -name "$seeds" -exec cp {} "$corpus/" \;

"$dir/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "${options[@]}" \
  -artifact_prefix="$dir/findings/" "$corpus"
