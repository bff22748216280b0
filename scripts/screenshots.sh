#!/usr/bin/env bash
# Renders each dialog to a PNG beside its template in res/dialogs/, and the table viewer beside
# the tables in hesklor/tables/ (offscreen, no display needed); and a report page to
# docs/report_page.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembrook-screenshots
QT_QPA_PLATFORM=offscreen build/release/tools/screenshots/zembrook-screenshots .

# 计算书: the first page of the example schedule's report, as Chromium prints it on A4.
cmake --build --preset release --target zembrook-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
build/release/cli/zembrook-check fan docs/report_example.csv --title 某办公楼 -o "$work/计算书.html" 2>/dev/null ||
  status=$?
[ "$status" -le 2 ] || exit "$status" # 1 and 2 are verdicts: a unit fails, a row is invalid
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" \
  --print-to-pdf="$work/report.pdf" --no-pdf-header-footer "file://$work/计算书.html" 2>/dev/null
pdftoppm -r 90 -png -f 1 -l 1 -singlefile "$work/report.pdf" docs/report_page
