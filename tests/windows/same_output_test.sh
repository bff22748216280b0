#!/usr/bin/env bash
# zembrook-check.exe under Wine gives, byte for byte, the tables, reports and error lines the Linux
# build is held to (the expected files of tests/cli/fixtures/), for schedules with Chinese file names: the
# wide command line, files opened by their UTF-16 path, LF line ends, the same exit statuses.
# Usage: same_output_test.sh WINE_RUNNER PROGRAM.exe FIXTURES
set -u
runner=$1
program=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# What a run gave, for a failure's message.
gave() { echo "  standard error: $(head -c 300 "$1.err")"; echo "  table: $(head -n 3 "$1.out")"; }

for schedule in "$fixtures"/*.csv; do
  case $schedule in *.expected.csv) continue ;; esac
  base=$(basename "$schedule" .csv)
  check=${base%%_*}
  chinese=设备表-$base.csv
  # Each schedule in a folder of its own: no run can meet another's files.
  mkdir "$work/$base"
  cp "$schedule" "$work/$base/$chinese"
  # What the Linux build must give: its table (a BOM in gives a BOM out), its error lines naming
  # the file as given, and the status they imply.
  expected_table=$work/$base/expected.table
  if [ "$(head -c 3 "$schedule" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
    printf '\xef\xbb\xbf' | cat - "$fixtures/$base.expected.csv" >"$expected_table"
  else
    cp "$fixtures/$base.expected.csv" "$expected_table"
  fi
  sed "s/^$base\.csv:/$chinese:/" "$fixtures/$base.expected.err" >"$work/$base/expected.errors"
  if [ -s "$work/$base/expected.errors" ]; then
    expected_status=2
  elif grep -q '不符合' "$expected_table"; then
    expected_status=1
  else
    expected_status=0
  fi

  (cd "$work/$base" && "$runner" "$program" "$check" "$chinese" >run.out 2>run.err)
  status=$?
  [ "$status" = "$expected_status" ] || { fail "$chinese: exit status $status, expected $expected_status"; gave "$work/$base/run"; }
  cmp -s "$work/$base/run.out" "$expected_table" || { fail "$chinese: the table differs"; gave "$work/$base/run"; }
  cmp -s "$work/$base/run.err" "$work/$base/expected.errors" || {
    fail "$chinese: the error lines differ"
    diff "$work/$base/expected.errors" "$work/$base/run.err" | head -n 6
  }

  # -o with a Chinese name: the same table in the file, nothing on standard output.
  (cd "$work/$base" && "$runner" "$program" "$check" "$chinese" -o "结果-$base.csv" >o.out 2>o.err)
  [ ! -s "$work/$base/o.out" ] && cmp -s "$work/$base/结果-$base.csv" "$expected_table" ||
    { fail "$chinese: -o 结果-$base.csv"; gave "$work/$base/o"; }
done

# 计算书 from a schedule in a Chinese folder, named the Windows way: the Linux build's report,
# the schedule's name and the date aside.
mkdir -p "$work/项目资料"
cp "$fixtures/fan.csv" "$work/项目资料/设备表-风机.csv"
(cd "$work" && "$runner" "$program" fan '项目资料\设备表-风机.csv' --title 测试项目 -o 计算书.html >/dev/null 2>&1)
sed -E -e 's|<tr><th>日期</th><td>[0-9]{4}-[0-9]{2}-[0-9]{2}</td></tr>|<tr><th>日期</th><td></td></tr>|' \
    -e 's|<td>设备表-风机.csv</td>|<td>fan.csv</td>|' "$work/计算书.html" |
  cmp -s - "$fixtures/fan.expected.html" || fail "计算书.html differs from the Linux build's report"

[ "$failures" -eq 0 ] && echo "zembrook-check.exe gives the Linux build's output for every fixture"
exit "$failures"
