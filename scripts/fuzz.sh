#!/usr/bin/env bash
# Fuzzes ReadNumber against its model for SECONDS (default 60). Needs clang and libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
log=$work/fuzz.log
trap 'rm -rf "$work"' EXIT
# New inputs go to the scratch folder; the committed corpus is only read.
mkdir "$work/corpus"
if build/fuzz/tests/fuzz/read_number_fuzzer -max_total_time="$seconds" -max_len=4096 \
     -dict=tests/fuzz/read_number.dict -artifact_prefix="$work/" -print_final_stats=1 \
     "$work/corpus" tests/fuzz/corpus >"$log" 2>&1; then
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log"
else
  tail -n 30 "$log"
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -e "$crash" ] && { echo "failing input ($crash):"; od -c "$crash" | head -n 20; }
  done
  exit 1
fi
