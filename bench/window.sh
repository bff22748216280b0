#!/usr/bin/env bash
# 设备表校核's benchmarks. First, from `zembrook-schedule FILE` to the window listing every unit of a
# project's workbook (4 sheets of 500 units; the window is titled by the file once it lists
# them), and of a design institute's (2 000 chillers under a two-row header), against `zembrook-check FILE -o x.xlsx` on the same file plus the start-up of the
# smallest dialog (the floor of any window), interleaved: medians and their ratio. Then a
# 200 000-row schedule checked in the window: the longest time the window does not answer, its
# peak memory, and a sort by a column (zembrook-window-bench).
# With --windows: the Windows build under Wine.
# Usage: bench/window.sh [--windows] [RUNS]   (default 9 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
windows=
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
runs=${1:-9}

scripts/setup-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 tests/cli/project_workbook.py --whole "$work/项目设备表.xlsx" 500
# 2 000 chillers under a design institute's two-row header, in RT with their input power.
/usr/bin/python3 tests/cli/drawn_workbook.py "$work/设计院设备表.xlsx" 2000
/usr/bin/python3 - "$work/ehr200k.csv" <<'PY'
import random, sys
random.seed(20261215)
with open(sys.argv[1], "w", encoding="utf-8", newline="") as out:
    out.write("name,shaft_power,heat_load,efficiency,delta_t,length\n")
    for i in range(200000):
        out.write("P-%d,%.2f,%.1f,%.1f,%d,%d\n" % (
            i + 1, random.uniform(1, 30), random.uniform(200, 5000), random.uniform(60, 95),
            random.choice([10, 15, 20, 25]), random.randint(100, 1500)))
PY

if [ -n "$windows" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target zembrook-schedule zembrook-check minimal-dialog zembrook-window-bench >/dev/null
  mkdir -p build/windows/host
  cc -O2 -o build/windows/host/maptime bench/maptime.c -lX11
  maptime="build/windows/host/maptime -o"
  run="tests/windows/wine_run.sh"
  bin=build/windows/bin
  file="Z:${work//\//\\}\\项目设备表.xlsx"
  drawn="Z:${work//\//\\}\\设计院设备表.xlsx"
  long="Z:${work//\//\\}\\ehr200k.csv"
  out="Z:${work//\//\\}\\x.xlsx"
  ours="$run $bin/zembrook-schedule.exe"
  check="$run $bin/zembrook-check.exe"
  minimal="$run $bin/minimal-dialog.exe"
  bench="$run $bin/zembrook-window-bench.exe"
  WINEPREFIX=$PWD/build/windows/wineprefix wineserver -k 2>/dev/null || true
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target zembrook-schedule zembrook-check minimal-dialog maptime zembrook-window-bench >/dev/null
  maptime=build/release/bench/maptime
  file=$work/项目设备表.xlsx long=$work/ehr200k.csv out=$work/x.xlsx drawn=$work/设计院设备表.xlsx
  ours=build/release/schedule_window/zembrook-schedule
  check=build/release/cli/zembrook-check
  minimal=build/release/bench/minimal-dialog
  bench=build/release/bench/zembrook-window-bench
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  runs=$1 maptime=$2 ours=$3 check=$4 minimal=$5 file=$6 out=$7 bench=$8 long=$9 drawn=${10}
  title="项目设备表.xlsx - 设备表校核"
  ms() { date +%s%N; }
  # One warm-up each: the file cache (and Wine) as warm for all three.
  $maptime -t "$title" $ours "$file" >/dev/null
  $check "$file" -o "$out" >/dev/null 2>&1 || true
  $maptime $minimal >/dev/null
  window=() checked=() floor=()
  for ((i = 0; i < runs; i++)); do
    window+=("$($maptime -t "$title" $ours "$file")")
    start=$(ms); $check "$file" -o "$out" >/dev/null 2>&1 || true; end=$(ms)
    checked+=("$(awk -v a="$start" -v b="$end" "BEGIN { printf \"%.1f\", (b - a) / 1e6 }")")
    floor+=("$($maptime $minimal)")
  done
  median() { printf "%s\n" "$@" | sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
  w=$(median "${window[@]}") c=$(median "${checked[@]}") f=$(median "${floor[@]}")
  echo "4 sheets x 500 units, $runs runs each (ms)"
  echo "  zembrook-schedule FILE, every unit listed:  ${window[*]}"
  echo "  zembrook-check FILE -o x.xlsx:              ${checked[*]}"
  echo "  smallest dialog shown:                      ${floor[*]}"
  echo "  medians: window $w, check $c + dialog $f = $(awk -v a="$c" -v b="$f" "BEGIN { print a + b }")"
  awk -v w="$w" -v c="$c" -v f="$f" "BEGIN { printf \"  ratio:   %.2f\n\", w / (c + f) }"
  drawnWindow=() drawnChecked=()
  for ((i = 0; i < runs; i++)); do
    drawnWindow+=("$($maptime -t "设计院设备表.xlsx - 设备表校核" $ours "$drawn")")
    start=$(ms); $check "$drawn" -o "$out" >/dev/null 2>&1 || true; end=$(ms)
    drawnChecked+=("$(awk -v a="$start" -v b="$end" "BEGIN { printf \"%.1f\", (b - a) / 1e6 }")")
  done
  echo "2 000 chillers under a two-row header (RT, input power), $runs runs each (ms)"
  echo "  zembrook-schedule FILE, every unit listed:  ${drawnWindow[*]}"
  echo "  zembrook-check FILE -o x.xlsx:              ${drawnChecked[*]}"
  echo "  medians: window $(median "${drawnWindow[@]}"), check $(median "${drawnChecked[@]}")"
  echo "200 000 EHR rows checked in the window"
  $bench "$long" | sed "s/^/  /"
 ' bash "$runs" "$maptime" "$ours" "$check" "$minimal" "$file" "$out" "$bench" "$long" "$drawn" 2>/dev/null
rm -rf "$XDG_RUNTIME_DIR"
