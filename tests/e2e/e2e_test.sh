#!/usr/bin/env bash
# The real program on a virtual X display, driven with the keyboard as a user would.
# Usage: e2e_test.sh PROGRAM   (run under xvfb-run)
set -u
program=$1
name=$(basename "$program")
name=${name%.*}
failures=0
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local id pattern
  pattern=$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$pattern\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# Starts the program, waits for the window titled $1, presses key $2 in it, checks exit status $3.
expect_window() {
  local title=$1 key=$2 status=$3; shift 3
  "$program" "$@" &
  local pid=$! id
  if ! id=$(wait_window "$title"); then
    fail "no window \"$title\" for: $*"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    return
  fi
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key --clearmodifiers "$key"
  local waited=0 rc
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 200 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    fail "still running after $key for: $*"
    kill "$pid"
  fi
  wait "$pid"; rc=$?
  [ "$rc" = "$status" ] || fail "exit status $rc, expected $status for: $*"
}

# Argument errors: a message box captioned with the program's name; answered, the process exits 2.
expect_window "$name" Return 2
expect_window "$name" Return 2 CopDlg EhrDlg
expect_window "$name" Return 2 ehrdlg
expect_window "$name" Return 2 "EhrDlg "
# A toolkit option is still an argument the user gave.
expect_window "$name" Return 2 -style fusion EhrDlg

# Each check dialog opens, and Esc ends the process with status 0.
expect_window "冷水机组制冷性能系数(COP)" Escape 0 CopDlg
expect_window "水泵耗电输热比(EHR)" Escape 0 EhrDlg

[ "$failures" -eq 0 ] && echo "all end-to-end checks passed"
exit "$failures"
