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
grep -qx "$fixtures/cop.csv:9:type: 出错啦~~  未知机组类型：“水冷”" "$work/err" || fail "no line for the unknown type text"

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

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit "$failures"
