# What the command-line tests share, sourced with $program set: a scratch folder, failures
# counted, and one run of the program at a time.
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the program; leaves the status in $status, standard output and error in $work/out, $work/err.
run() {
  "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
}
