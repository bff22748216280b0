#!/usr/bin/env bash
# zembrook-check as a user runs it: help, exit statuses, errors on standard error, -o, --bom.
# Usage: cli_test.sh PROGRAM FIXTURES
set -u
program=$1
fixtures=$2
source "$(dirname "$0")/harness.sh"

run --help
[ "$status" = 0 ] || fail "--help exits $status"
for text in cop ehr fan water 表5.4.5 第5.2.8条 表5.3.26 表5.3.27 shaft_power preheat_coil cell; do
  grep -q -- "$text" "$work/out" || fail "--help does not mention $text"
done

run
[ "$status" = 2 ] || fail "no arguments exits $status"

# 0 when every row complies, 1 when one does not, 2 when one is invalid.
run ehr "$fixtures/ehr_all_comply.csv"
[ "$status" = 0 ] || fail "all compliant exits $status"
[ ! -s "$work/err" ] || fail "all compliant writes to standard error"
run fan "$fixtures/fan_some_fail.csv"
[ "$status" = 1 ] || fail "some non-compliant exits $status"
run cop "$fixtures/cop.csv"
[ "$status" = 2 ] || fail "invalid rows exit $status"
# The schedule starts with a byte-order mark: so does its table.
[ "$(head -c 3 "$work/out" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "no BOM out for a BOM in"
tail -c +4 "$work/out" | cmp -s - "$fixtures/cop.expected.csv" || fail "cop table differs"
grep -qx "$fixtures/cop.csv:9:type: 机组类型不明：水冷（可写 离心式，或 水冷/风冷 加 螺杆式、活塞式、涡旋式（如 水冷螺杆式），或 0~4）：“水冷”" "$work/err" || fail "no line for the unknown type text"

# A file that cannot be read: one line naming it, exit 2, no table.
run water "$work/missing.csv"
[ "$status" = 2 ] || fail "unreadable file exits $status"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "missing.csv" "$work/err" || fail "unreadable file: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "unreadable file still writes a table"

# A missing column.
printf 'name,type,cop\nCH-1,0,5\n' >"$work/no_capacity.csv"
run cop "$work/no_capacity.csv"
[ "$status" = 2 ] && grep -qx "$work/no_capacity.csv:1: 缺少列 capacity" "$work/err" || fail "missing column: $(cat "$work/err")"

# -o writes the same table to a file; --bom puts the byte-order mark first.
run water "$fixtures/water.csv" -o "$work/result.csv"
[ ! -s "$work/out" ] && cmp -s "$work/result.csv" "$fixtures/water.expected.csv" || fail "-o"
run water "$fixtures/water.csv" --bom
[ "$(head -c 3 "$work/out" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "--bom"
run water "$fixtures/water.csv" --format xml
[ "$status" = 2 ] || fail "an unknown format exits $status"

# 计算书: -o x.html picks the format; the report is the one the fixture holds (the date aside).
run fan "$fixtures/fan.csv" --title 测试项目 -o "$work/计算书.html"
[ "$status" = 2 ] && [ ! -s "$work/out" ] || fail "report exits $status"
sed -E 's|<tr><th>日期</th><td>[0-9]{4}-[0-9]{2}-[0-9]{2}</td></tr>|<tr><th>日期</th><td></td></tr>|' "$work/计算书.html" |
  cmp -s - "$fixtures/fan.expected.html" || fail "the report differs from fan.expected.html"
run fan "$fixtures/fan.csv" --format html
grep -q "<tr><th>日期</th><td>$(date +%Y-%m-%d)</td></tr>" "$work/out" || fail "the report is not dated today"

# A GBK schedule as Excel saves "CSV (逗号分隔)" on Chinese Windows: its table in GBK again, the
# names intact, the Chinese type understood; --bom or --encoding say otherwise.
printf '冷水机组表\n设备编号,机组类型,额定制冷量(kW),性能系数(W/W)\n冷机-1,水冷-螺杆式,400,5\n' |
  iconv -f UTF-8 -t GBK >"$work/gbk.csv"
run cop "$work/gbk.csv" -o "$work/gbk_out.csv"
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "GBK schedule exits $status: $(cat "$work/err")"
iconv -f GBK -t UTF-8 "$work/gbk_out.csv" >"$work/gbk_out.utf8" 2>/dev/null || fail "GBK table is not GBK"
grep -q '^冷机-1,水冷-螺杆式,400,5,4.100000,0.900000,.*符合！",表5.4.5' "$work/gbk_out.utf8" ||
  fail "GBK round trip: $(cat "$work/gbk_out.utf8")"
head -n1 "$work/gbk_out.utf8" | grep -qx '冷水机组表' || fail "GBK title row: $(head -n1 "$work/gbk_out.utf8")"
run cop "$work/gbk.csv" --bom
[ "$(head -c 3 "$work/out" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] && tail -c +4 "$work/out" | iconv -f UTF-8 -t UTF-8 >/dev/null ||
  fail "--bom does not give UTF-8 with a BOM"
run cop "$work/gbk.csv" --encoding utf-8
[ "$status" = 2 ] && grep -q "gbk.csv:1: 不是 UTF-8 编码" "$work/err" || fail "--encoding utf-8 on GBK: $(cat "$work/err")"

# A terminal gets text it can show, UTF-8 whatever the schedule's encoding, and never a workbook.
if command -v script >/dev/null; then
  script -qec "'$program' cop '$work/gbk.csv'" /dev/null >"$work/tty.txt" 2>&1
  grep -q '冷机-1,水冷-螺杆式,400,5,4.100000' "$work/tty.txt" || fail "GBK table on a terminal: $(cat "$work/tty.txt")"
  script -qec "'$program' cop '$work/gbk.csv' --format xlsx" /dev/null >"$work/tty.txt" 2>&1
  [ $? = 2 ] && grep -q "请用 -o" "$work/tty.txt" || fail "a workbook on a terminal: $(cat "$work/tty.txt")"
fi

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit "$failures"
