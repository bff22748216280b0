#!/usr/bin/env bash
# The real program on a virtual X display, driven with the keyboard as a user would.
# Usage: e2e_test.sh PROGRAM   (run under xvfb-run)
set -u
program=$1
name=$(basename "$program")
name=${name%.*}
source "$(dirname "$0")/x11_lib.sh"

# The program writes no file: every run gets an empty home and an empty working folder, checked
# at the end. (A font cache the system's font library writes is not the program's.)
program=$(realpath "$program")
export HOME=$XDG_RUNTIME_DIR/home
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir "$HOME" "$XDG_RUNTIME_DIR/cwd"
cd "$XDG_RUNTIME_DIR/cwd"

# Argument errors: a message box captioned with the program's name; answered, the process exits 2.
expect_window "$name" Return 2
expect_window "$name" Return 2 CopDlg EhrDlg
expect_window "$name" Return 2 ehrdlg
expect_window "$name" Return 2 "EhrDlg "
# A toolkit option is still an argument the user gave.
expect_window "$name" Return 2 -style fusion EhrDlg

# A normal top-level window, owned by no other: the task bar lists it.
own_taskbar_entry() {
  local props
  props=$(xprop -id "$1" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_STATE)
  grep -q '_NET_WM_WINDOW_TYPE_NORMAL' <<<"$props" &&
    grep -q 'WM_TRANSIENT_FOR:  not found' <<<"$props" &&
    ! grep -q 'SKIP_TASKBAR' <<<"$props"
}
dialog_window() {
  xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG'
}

# Each check dialog opens, and Esc ends the process with status 0. The water-system dialog is an
# application window with a task-bar entry of its own; the other three are dialogs.
window_check=own_taskbar_entry
expect_window "水系统输送能效比" Escape 0 WstEERDlg
window_check=dialog_window
expect_window "冷水机组制冷性能系数(COP)" Escape 0 CopDlg
expect_window "风机单位风量耗功率限值" Escape 0 PclDlg
expect_window "水泵耗电输热比(EHR)" Escape 0 EhrDlg

expect_copied_calculation

written=$(cd "$HOME" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/fontconfig*'; ls -A "$XDG_RUNTIME_DIR/cwd")
[ -z "$written" ] || fail "the program wrote files: $written"

[ "$failures" -eq 0 ] && echo "all end-to-end checks passed"
exit "$failures"
