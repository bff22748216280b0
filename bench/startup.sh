#!/usr/bin/env bash
# Start-up benchmark: milliseconds from launch to the first mapped window, under Xvfb, for
# "zembrook EhrDlg" and a minimal Qt dialog built in the same tree, interleaved.
# Prints both medians and their ratio. Usage: bench/startup.sh [RUNS]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembrook minimal-dialog maptime >/dev/null

bin=build/release
export XDG_RUNTIME_DIR=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  runs=$1 bin=$2
  ours=() minimal=()
  # One warm-up each, so the file cache is equally warm for both.
  $bin/bench/maptime $bin/app/zembrook EhrDlg >/dev/null
  $bin/bench/maptime $bin/bench/minimal-dialog >/dev/null
  for ((i = 0; i < runs; i++)); do
    ours+=("$($bin/bench/maptime $bin/app/zembrook EhrDlg)")
    minimal+=("$($bin/bench/maptime $bin/bench/minimal-dialog)")
  done
  median() { printf "%s\n" "$@" | sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
  m_ours=$(median "${ours[@]}")
  m_minimal=$(median "${minimal[@]}")
  echo "runs each:            $runs"
  echo "zembrook EhrDlg (ms): ${ours[*]}"
  echo "minimal dialog (ms):  ${minimal[*]}"
  echo "median zembrook:      $m_ours ms"
  echo "median minimal:       $m_minimal ms"
  awk -v a="$m_ours" -v b="$m_minimal" "BEGIN { printf \"ratio:                %.2f (goal <= 1.3)\n\", a / b }"
' bash "$runs" "$bin"
rm -rf "$XDG_RUNTIME_DIR"
