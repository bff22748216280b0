#!/usr/bin/env bash
# zembrook-check on a large schedule: a generated 200 000-row EHR file checked by the program
# and by the yardstick, ../shared/bench/plain_ehr.py (the EHR check as a plain script with
# Python's csv module writes it; bench/ehr_check.py, which does more per row, where the yardstick
# is not there), interleaved, best CPU time (user + system) and median wall time of each and
# their ratio (goal: at least 10x less CPU); then
# the peak memory of the program on 1 000 000 rows, as CSV in and out and as GBK in and out;
# then a 4-sheet project workbook of 4 x 50 000 units into one .xlsx.
# Usage: bench/schedule.sh [RUNS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembrook-check >/dev/null
program=build/release/cli/zembrook-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rows like a real schedule's: names, two decimals, a few temperature differences.
generate() {
  python3 - "$1" "$2" <<'PY'
import random, sys
rows, path = int(sys.argv[1]), sys.argv[2]
random.seed(20261215)
with open(path, "w", encoding="utf-8", newline="") as out:
    out.write("name,shaft_power,heat_load,efficiency,delta_t,length\n")
    for i in range(rows):
        out.write("P-%d,%.2f,%.1f,%.1f,%d,%d\n" % (
            i + 1, random.uniform(1, 30), random.uniform(200, 5000), random.uniform(60, 95),
            random.choice([10, 15, 20, 25]), random.randint(100, 1500)))
PY
}

# Runs a command, printing "CPU-seconds wall-seconds peak-kB".
measure() {
  /usr/bin/time -f '%U %S %e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time" | awk '{ printf "%.3f %.3f %d\n", $1 + $2, $3, $4 }' 
}

generate 200000 "$work/ehr200k.csv"
yardstick=../shared/bench/plain_ehr.py
if [ ! -f "$yardstick" ]; then
  echo "(no $yardstick here: measured against bench/ehr_check.py)"
  yardstick=bench/ehr_check.py
fi
# Debian's own Python, as on a fresh machine (another on the PATH may run it at another speed).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
ours=() yard=()
for ((i = 0; i < runs; i++)); do
  ours+=("$(measure "$program" ehr "$work/ehr200k.csv" -o "$work/ours.csv")")
  yard+=("$(measure "$python" "$yardstick" "$work/ehr200k.csv" "$work/python.csv")")
done
cmp -s "$work/ours.csv" "$work/python.csv" || echo "warning: the two tables differ"
# The best CPU time and the median wall time of "CPU wall peak" lines.
summary() {
  local cpu wall
  cpu=$(printf '%s\n' "$@" | awk '{ print $1 }' | sort -n | head -n 1)
  wall=$(printf '%s\n' "$@" | awk '{ print $2 }' | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  echo "$cpu $wall"
}
read -r ours_cpu ours_wall <<<"$(summary "${ours[@]}")"
read -r python_cpu python_wall <<<"$(summary "${yard[@]}")"
echo "200 000 EHR rows, $runs runs each (best CPU s, median wall s)"
echo "  zembrook-check:      $ours_cpu CPU  $ours_wall wall"
printf "  %-21s%s CPU  %s wall\n" "$(basename "$yardstick"):" "$python_cpu" "$python_wall"
awk -v a="$python_cpu" -v b="$ours_cpu" -v c="$python_wall" -v d="$ours_wall" \
  'BEGIN { printf "  faster by:           %.1fx CPU  %.1fx wall\n", a / b, c / d }'

generate 1000000 "$work/ehr1m.csv"
sed 's/^P-/泵-/' "$work/ehr1m.csv" | iconv -f UTF-8 -t GB18030 >"$work/ehr1m_gbk.csv"
echo "1 000 000 EHR rows, peak resident memory"
echo "  UTF-8 CSV in and out:  $(measure "$program" ehr "$work/ehr1m.csv" -o "$work/ours.csv" | awk '{ printf "%.1f MB (%.2f s)", $3 / 1024, $2 }')"
echo "  GBK CSV in and out:    $(measure "$program" ehr "$work/ehr1m_gbk.csv" -o "$work/ours.csv" | awk '{ printf "%.1f MB (%.2f s)", $3 / 1024, $2 }')"
echo "  from standard input:   $(measure sh -c "'$program' ehr - -o '$work/ours.csv' <'$work/ehr1m.csv'" | awk '{ printf "%.1f MB (%.2f s)", $3 / 1024, $2 }')"
echo "  .xlsx out:             $(measure "$program" ehr "$work/ehr1m.csv" -o "$work/ours.xlsx" | awk '{ printf "%.1f MB (%.2f s)", $3 / 1024, $2 }')"

# A project's workbook: four checked sheets of 50 000 units each, one .xlsx out.
/usr/bin/python3 tests/cli/project_workbook.py "$work/project.xlsx" 50000
echo "4 sheets x 50 000 units (.xlsx), all sheets into one .xlsx"
echo "  $(measure "$program" "$work/project.xlsx" --set 空调水泵:delta_t=5 --set 空调水泵:cell=空调冷水管道 -o "$work/project-out.xlsx" | awk '{ printf "%.1f MB peak, %.2f s CPU, %.2f s wall", $3 / 1024, $1, $2 }')"
