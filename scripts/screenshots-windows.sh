#!/usr/bin/env bash
# Renders each dialog as Windows draws it (the Windows build under Wine, on a virtual X display)
# into res/dialogs/windows/*.png, and again on a screen of 144 DPI into res/dialogs/windows/144dpi/;
# the table viewer showing Table 5.3.26 into hesklor/tables/table_5_3_26_windows*.png; the
# 设备表校核 window with a project's workbook into docs/schedule_window_windows*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target zembrook-screenshots
mkdir -p res/dialogs/windows/144dpi
project=$(mktemp -d)
trap 'rm -rf "$project"' EXIT
/usr/bin/python3 tests/cli/project_workbook.py "$project/项目设备表.xlsx"
for dpi in 96 144; do
  folder=res/dialogs/windows viewer=hesklor/tables/table_5_3_26_windows.png window=docs/schedule_window_windows.png
  [ "$dpi" = 96 ] || folder=$folder/${dpi}dpi viewer=${viewer%.png}_${dpi}dpi.png window=${window%.png}_${dpi}dpi.png
  ZEMBROOK_WINE_DPI=$dpi xvfb-run -a -s "-screen 0 1600x1200x24" \
    tests/windows/wine_run.sh build/windows/bin/zembrook-screenshots.exe "Z:$PWD/$folder" "Z:$PWD/$viewer" \
    "Z:$project/项目设备表.xlsx" "Z:$PWD/$window"
done
