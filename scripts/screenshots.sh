#!/usr/bin/env bash
# Renders each dialog to a PNG beside its template in res/dialogs/, the table viewer beside the
# tables in hesklor/tables/, the 设备表校核 window with a project's workbook and with a design
# institute's in docs/, its 补充统一取值 and 指定列 dialogs in schedule_window/ (offscreen, no
# display needed); and a report page to docs/report_page.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembrook-screenshots
project=$(mktemp -d)
/usr/bin/python3 tests/cli/project_workbook.py "$project/项目设备表.xlsx"
/usr/bin/python3 tests/cli/drawn_workbook.py "$project/设计院设备表.xlsx"
QT_QPA_PLATFORM=offscreen build/release/tools/screenshots/zembrook-screenshots . "$project/项目设备表.xlsx" \
  "$project/设计院设备表.xlsx"
rm -rf "$project"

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
