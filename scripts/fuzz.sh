#!/usr/bin/env bash
# Fuzzes for SECONDS each (default 60) under ASan and UBSan: ReadNumber against its model, the
# CSV reader in every encoding and the .xlsx reader. An input that takes over 512 MB counts as a
# crash: no small file may take the machine. Needs clang and libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Small workbooks to start from, made by an independent writer.
python3_debian=/usr/bin/python3
"$python3_debian" tests/fuzz/workbook_seeds.py "$work/workbook_seeds"

# fuzz NAME DICTIONARY SEEDS MAX_LEN: new inputs go to a scratch folder; the seeds are only read.
fuzz() {
  local name=$1 dictionary=$2 seeds=$3 max_len=$4
  local log=$work/$name.log
  mkdir -p "$work/$name" "$work/$name-artifacts"
  echo "== $name, ${seconds}s"
  if build/fuzz/tests/fuzz/$name -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
       -rss_limit_mb=512 ${dictionary:+-dict=$dictionary} -artifact_prefix="$work/$name-artifacts/" \
       -print_final_stats=1 "$work/$name" "$seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log"
  else
    tail -n 30 "$log"
    for crash in "$work/$name-artifacts"/*; do
      [ -e "$crash" ] && { echo "failing input ($crash):"; od -c "$crash" | head -n 20; }
    done
    exit 1
  fi
}

fuzz read_number_fuzzer tests/fuzz/read_number.dict tests/fuzz/corpus 4096
fuzz csv_reader_fuzzer "" tests/fuzz/csv_corpus 16384
fuzz xlsx_reader_fuzzer tests/fuzz/xlsx_reader.dict "$work/workbook_seeds" 65536
