# Shared by the end-to-end and packaging tests: start the program on the virtual X display, wait
# for a window by its exact title, answer it from the keyboard, check the exit status; what the
# program puts on the clipboard.
# The caller sets $program before calling expect_window.
failures=0
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
output=$XDG_RUNTIME_DIR/output

# A private session bus, as a desktop gives: with none, the D-Bus library may launch one itself
# (where dbus-x11 is installed), which writes into HOME and outlives the test.
bus_pid=
x11_lib_cleanup() {
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null
  rm -rf "$XDG_RUNTIME_DIR"
}
trap x11_lib_cleanup EXIT
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork \
  --address="unix:dir=$XDG_RUNTIME_DIR" --print-address=1 --print-pid=1 </dev/null)
[ -n "$bus_pid" ] || { echo "FAIL: no private session bus (dbus-daemon)"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits for a visible window whose title is exactly $1; prints its id.
wait_window() {
  local id pattern
  pattern=$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$pattern\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# Optional check on the found window's id, set by the caller for one expect_window.
window_check=

# Starts the program, waits for the window titled $1, presses key $2 in it, checks exit status $3.
expect_window() {
  local title=$1 key=$2 status=$3; shift 3
  # In normal use the program prints nothing.
  "${program:?}" "$@" >"$output.out" 2>"$output.err" &
  local pid=$! id
  if ! id=$(wait_window "$title"); then
    fail "no window \"$title\" for: $*"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    return
  fi
  [ -z "$window_check" ] || "$window_check" "$id" || fail "$window_check failed for: $*"
  window_check=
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
  if [ -s "$output.out" ] || [ -s "$output.err" ]; then
    fail "the program printed for: $*"
    head -c 600 "$output.out" "$output.err"
  fi
}

# 复制计算过程: Ctrl+Shift+C copies nothing before a check; after one, the calculation as text and
# as HTML, which the program serves while it runs (the X clipboard stays with its owner).
ehr_block='水泵耗电输热比(EHR)
水泵在设计工况点的轴功率N(kW): 5
建筑供热负荷Q(kW): 1000
电机和传动效率η(%): 80
设计供回水温差△t(℃): 10
室外主干线总长度∑L(m): 600
EHR1 = N / (Q·η) = 5 / (1000 × 0.80) = 0.006250
EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + 0.0092 × 600) / 10 = 0.010931
限值：EHR2 = 0.010931（GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0092）
余量：EHR2 - EHR1 = 0.004681
结论：EHR1小于或等于EHR2, 符合!'
expect_copied_calculation() {
  "${program:?}" EhrDlg >"$output.out" 2>"$output.err" &
  local pid=$! id
  if ! id=$(wait_window "水泵耗电输热比(EHR)"); then
    fail "no EHR dialog to copy from"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    return
  fi
  xdotool windowfocus --sync "$id"
  printf 'untouched' | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+shift+c
  sleep 1
  [ "$(xclip -o -selection clipboard)" = untouched ] || fail "copied before any check"

  # The focus starts on 计算; past 关闭 come the fields.
  xdotool key --clearmodifiers Tab Tab
  for value in 5 1000 80 10 600; do
    xdotool type --delay 20 "$value"
    xdotool key --clearmodifiers Tab
  done
  xdotool key --clearmodifiers Return ctrl+shift+c
  local waited=0
  until [ "$(xclip -o -selection clipboard)" = "$ehr_block" ] || [ "$waited" -ge 100 ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  [ "$(xclip -o -selection clipboard)" = "$ehr_block" ] ||
    fail "copied text: $(xclip -o -selection clipboard | head -c 600)"
  xclip -o -selection clipboard -t text/html |
    grep -qF '>EHR1 = N / (Q·η) = 5 / (1000 × 0.80) = 0.006250</p>' ||
    fail "copied HTML: $(xclip -o -selection clipboard -t text/html | head -c 600)"
  xdotool key --clearmodifiers Escape
  wait "$pid" || fail "exit status $? after copying"
}
