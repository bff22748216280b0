#!/usr/bin/env bash
# zembrook.exe under Wine on a virtual X display, driven with the keyboard as a user would.
# Usage: e2e_windows_test.sh WINE_RUNNER PROGRAM.exe VIEWER.dll   (on an X display: xvfb-run ctest ...)
set -u
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display; run the Windows tests under xvfb-run"; exit 1; }
runner=$1
exe=$(realpath "$2")
viewer_dll=$(realpath "$3")
name=$(basename "$exe")
name=${name%.*}
source "$(dirname "$0")/x11_lib.sh"

run_exe() { exec "$runner" "$exe" "$@"; }
program=run_exe

# The program writes no file where it is started (Wine keeps its own state in its prefix).
mkdir "$XDG_RUNTIME_DIR/cwd"
cd "$XDG_RUNTIME_DIR/cwd"

# Argument errors: a message box captioned with the executable's name; answered, exit 2.
[ "$name" = zembrook ] || fail "the program is $name.exe, not zembrook.exe"
expect_window zembrook Return 2
expect_window zembrook Return 2 CopDlg EhrDlg
expect_window zembrook Return 2 ehrdlg
expect_window zembrook Return 2 "EhrDlg "
# Counted exactly as typed: a quoted empty argument is an argument.
expect_window zembrook Return 2 EhrDlg ""

# Each check dialog opens by its keyword; Esc ends the process with status 0.
expect_window "水系统输送能效比" Escape 0 WstEERDlg
expect_window "冷水机组制冷性能系数(COP)" Escape 0 CopDlg
expect_window "风机单位风量耗功率限值" Escape 0 PclDlg
expect_window "水泵耗电输热比(EHR)" Escape 0 EhrDlg

# The table viewer comes from the program's own folder: the two files copied to a folder of
# their own (not the build's, not on any path) work, started from elsewhere; without the DLL
# beside it the program does not start at all.
own_folder=$XDG_RUNTIME_DIR/Zembrook
mkdir "$own_folder"
cp "$exe" "$viewer_dll" "$own_folder/"
# (In the build's Wine prefix, which the runner finds only for a program in the build.)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$(dirname "$exe")")/wineprefix}
run_copy() { exec "$runner" "$own_folder/$name.exe" "$@"; }
program=run_copy
expect_window "风机单位风量耗功率限值" Escape 0 PclDlg
rm "$own_folder/$(basename "$viewer_dll")"
timeout 60 "$runner" "$own_folder/$name.exe" PclDlg >"$output.out" 2>&1
rc=$?
[ "$rc" != 0 ] && [ "$rc" != 124 ] || fail "zembrook.exe without hesklor.dll beside it: exit status $rc"
program=run_exe

expect_copied_calculation

written=$(ls -A "$XDG_RUNTIME_DIR/cwd")
[ -z "$written" ] || fail "the program wrote files: $written"

[ "$failures" -eq 0 ] && echo "all end-to-end checks of zembrook.exe passed"
exit "$failures"
