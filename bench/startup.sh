#!/usr/bin/env bash
# Start-up benchmark: milliseconds from launch to the first mapped window, under Xvfb, for
# "zembrook EhrDlg" and a minimal dialog built in the same tree, interleaved. Prints both medians
# and their ratio. With --windows: the Windows build under Wine (zembrook.exe against a minimal
# Win32 dialog, zembrook.exe loading its viewer hesklor.dll as it starts), and the stripped sizes
# of zembrook.exe and hesklor.dll.
# Usage: bench/startup.sh [--windows] [RUNS]   (default 15 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
windows=
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
runs=${1:-15}

scripts/setup-deps.sh
if [ -n "$windows" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target zembrook minimal-dialog zembrook-check >/dev/null
  # The clock runs on the host: maptime is built for it, beside the Windows build.
  mkdir -p build/windows/host
  cc -O2 -o build/windows/host/maptime bench/maptime.c -lX11
  # Wine draws its windows unmanaged (override-redirect) under Xvfb: maptime -o counts them.
  maptime="build/windows/host/maptime -o"
  ours="tests/windows/wine_run.sh build/windows/bin/zembrook.exe EhrDlg"
  minimal="tests/windows/wine_run.sh build/windows/bin/minimal-dialog.exe"
  # A Wine session of its own on this display: one left from an earlier run ends first. It starts
  # once, outside the timed runs (maptime ends each run's whole process group).
  WINEPREFIX=$PWD/build/windows/wineprefix wineserver -k 2>/dev/null || true
  session="tests/windows/wine_run.sh build/windows/bin/zembrook-check.exe --help"
  goal=1.2
else
  cmake --preset release >/dev/null
  cmake --build --preset release --target zembrook minimal-dialog maptime >/dev/null
  maptime=build/release/bench/maptime
  ours="build/release/app/zembrook EhrDlg"
  minimal=build/release/bench/minimal-dialog
  session=true
  goal=1.3
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  runs=$1 maptime=$2 ours=$3 minimal=$4 goal=$5 session=$6
  times_ours=() times_minimal=()
  $session >/dev/null
  # One warm-up each, so the file cache (and Wine) is equally warm for both.
  $maptime $ours >/dev/null
  $maptime $minimal >/dev/null
  failed=0
  # A run that shows no window in time counts as failed, not as a time.
  measure() { local t; if t=$($maptime "$@") && [ -n "$t" ]; then echo "$t"; else return 1; fi; }
  for ((i = 0; i < runs; i++)); do
    if t=$(measure $ours); then times_ours+=("$t"); else failed=$((failed + 1)); fi
    if t=$(measure $minimal); then times_minimal+=("$t"); else failed=$((failed + 1)); fi
  done
  median() { printf "%s\n" "$@" | sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
  m_ours=$(median "${times_ours[@]}")
  m_minimal=$(median "${times_minimal[@]}")
  echo "runs each:            $runs ($failed failed)"
  echo "zembrook EhrDlg (ms): ${times_ours[*]}"
  echo "minimal dialog (ms):  ${times_minimal[*]}"
  echo "median zembrook:      $m_ours ms"
  echo "median minimal:       $m_minimal ms"
  awk -v a="$m_ours" -v b="$m_minimal" -v goal="$goal" "BEGIN { printf \"ratio:                %.2f (goal <= %s)\n\", a / b, goal }"
' bash "$runs" "$maptime" "$ours" "$minimal" "$goal" "$session" 2>/dev/null
rm -rf "$XDG_RUNTIME_DIR"

if [ -n "$windows" ]; then
  stripped=$(mktemp)
  x86_64-w64-mingw32-strip -o "$stripped" build/windows/bin/zembrook.exe
  echo "zembrook.exe stripped: $(stat -c %s "$stripped") bytes (goal < 3 MB)"
  x86_64-w64-mingw32-strip -o "$stripped" build/windows/bin/hesklor.dll
  echo "hesklor.dll stripped:  $(stat -c %s "$stripped") bytes"
  rm -f "$stripped"
fi
