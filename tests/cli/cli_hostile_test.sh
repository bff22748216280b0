#!/usr/bin/env bash
# zembrook-check against what goes wrong in real use: the output aimed at the schedule, a full
# disk, a closed or full standard output, unreadable input, cells that try to break the error
# lines, impossible design values, a checked table checked again, untidy spreadsheet exports.
# Usage: cli_hostile_test.sh PROGRAM
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/harness.sh"
trap 'mountpoint -q "$work/tmpfs" 2>/dev/null && umount "$work/tmpfs"; chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
# expect NAME STATUS PATTERN: the last run's status, and an extended regular expression that
# standard error must match (an empty pattern: standard error must be empty).
expect() {
  [ "$status" = "$2" ] || fail "$1: exits $status, not $2; error: $(head -c 600 "$work/err")"
  if [ -z "$3" ]; then
    [ ! -s "$work/err" ] || fail "$1: writes to standard error: $(head -c 600 "$work/err")"
  else
    grep -qE -- "$3" "$work/err" || fail "$1: standard error does not match '$3': $(head -c 600 "$work/err")"
  fi
}
lines() { wc -l <"$1" | tr -d ' '; }
# The folder's entries: no temporary file may be left behind.
entries() { (cd "$1" && ls -A | tr '\n' ' '); }

header=name,shaft_power,heat_load,efficiency,delta_t,length
printf '%s\nP-1,5,1000,80,10,600\n' "$header" >"$work/ok.csv"
{
  echo "$header"
  for i in $(seq 1 1500); do echo "P-$i,5,1000,80,10,600"; done
} >"$work/big.csv"

# --- The output never replaces the schedule it reads, whatever the spelling of its path.
mkdir -p "$work/dir/sub"
cp "$work/big.csv" "$work/dir/schedule.csv"
ln -s schedule.csv "$work/dir/link.csv"
ln "$work/dir/schedule.csv" "$work/dir/hard.csv"
for target in "$work/dir/schedule.csv" "$work/dir/./schedule.csv" "$work/dir/sub/../schedule.csv" \
              "$work/dir/link.csv" "$work/dir/hard.csv"; do
  run ehr "$work/dir/schedule.csv" -o "$target"
  expect "-o $target" 2 "输入文件"
  cmp -s "$work/dir/schedule.csv" "$work/big.csv" || fail "-o $target changed the schedule"
done
(cd "$work/dir" && "$program" ehr schedule.csv -o ./schedule.csv >/dev/null 2>&1)
[ $? = 2 ] && cmp -s "$work/dir/schedule.csv" "$work/big.csv" || fail "-o ./schedule.csv from its folder"
[ "$(entries "$work/dir")" = "hard.csv link.csv schedule.csv sub " ] || fail "left behind: $(entries "$work/dir")"

# --- A disk that fills up (a file-size limit): the earlier result stays whole, no temporary file.
mkdir "$work/full"
printf 'an earlier result\n' >"$work/full/result.csv"
(ulimit -f 8 && exec "$program" ehr "$work/big.csv" -o "$work/full/result.csv") >"$work/out" 2>"$work/err"
status=$?
expect "full disk" 2 "^无法写入文件 .*result\.csv："
[ "$(cat "$work/full/result.csv")" = "an earlier result" ] || fail "full disk: the earlier result was changed"
[ "$(entries "$work/full")" = "result.csv " ] || fail "full disk: left behind: $(entries "$work/full")"
# A report's blocks wait in the temporary folder: where it cannot be written, or fills up, the
# report fails with the system's reason and an earlier one stays as it was.
printf 'an earlier report\n' >"$work/full/report.html"
TMPDIR=$work/no-such-folder run ehr "$work/big.csv" -o "$work/full/report.html"
expect "no temporary folder" 2 "^无法建立临时文件：.+"
(ulimit -f 8 && exec "$program" ehr "$work/big.csv" -o "$work/full/report.html") >"$work/out" 2>"$work/err"
status=$?
expect "temporary folder full" 2 "^无法写入(临时)?文件.*：.+"
[ "$(cat "$work/full/report.html")" = "an earlier report" ] || fail "report: the earlier one was changed"
[ "$(entries "$work/full")" = "report.html result.csv " ] || fail "report: left behind: $(entries "$work/full")"
# A disk that is really full, where the machine lets a small one be mounted.
mkdir "$work/tmpfs"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$work/tmpfs" 2>/dev/null; then
  printf 'an earlier result\n' >"$work/tmpfs/result.csv"
  run ehr "$work/big.csv" -o "$work/tmpfs/result.csv"
  expect "full tmpfs" 2 "^无法写入文件 .*result\.csv：.+"
  [ "$(cat "$work/tmpfs/result.csv")" = "an earlier result" ] || fail "full tmpfs: the earlier result was changed"
  [ "$(entries "$work/tmpfs")" = "result.csv " ] || fail "full tmpfs: left behind: $(entries "$work/tmpfs")"
  umount "$work/tmpfs"
fi
# A new file in a folder that does not exist, or is not writable: a clear line, nothing written.
run ehr "$work/ok.csv" -o "$work/nowhere/result.csv"
expect "missing output folder" 2 "^无法写入文件 .*nowhere/result\.csv："

# --- Standard output that cannot take the table, or the help.
"$program" ehr "$work/ok.csv" >/dev/full 2>"$work/err"; status=$?
expect "standard output full" 2 "^无法写入标准输出："
"$program" ehr "$work/ok.csv" >&- 2>"$work/err"; status=$?
expect "standard output closed" 2 "^无法写入标准输出："
"$program" --help >/dev/full 2>"$work/err"; status=$?
expect "help to a full standard output" 2 "^无法写入标准输出："

# --- Standard input is compared with -o too: the schedule it reads is never replaced.
cp "$work/big.csv" "$work/self.csv"
"$program" ehr - -o "$work/self.csv" <"$work/self.csv" >"$work/out" 2>"$work/err"; status=$?
expect "-o the file standard input reads" 2 "输入文件"
cmp -s "$work/self.csv" "$work/big.csv" || fail "-o the file standard input reads: the schedule was changed"

# --- An input that can be read only once (a pipe, <(…), a named pipe, /dev/stdin) reads as - does.
run ehr <(cat "$work/ok.csv")
expect "<(…)" 0 ""
grep -q '^P-1,5,1000,80,10,600,0.006250,' "$work/out" || fail "<(…): $(cat "$work/out")"
mkfifo "$work/fifo.csv"
cat "$work/ok.csv" >"$work/fifo.csv" &
run ehr "$work/fifo.csv"
wait
expect "a named pipe" 0 ""
cat "$work/ok.csv" | "$program" ehr /dev/stdin >"$work/out" 2>"$work/err"; status=$?
expect "/dev/stdin from a pipe" 0 ""
grep -q '^P-1,' "$work/out" || fail "/dev/stdin: $(cat "$work/out")"

# --- -o names a format the checker writes: any other ending is refused in one line, nothing
# written (a .xls name would hold CSV text).
for name in 结果.xls result.ods result.txt; do
  run ehr "$work/ok.csv" -o "$work/$name"
  expect "-o $name" 2 "\.csv、\.json、\.xlsx 或 \.html"
  [ "$(lines "$work/err")" = 1 ] || fail "-o $name: $(cat "$work/err")"
  [ ! -e "$work/$name" ] || fail "-o $name: a file was written"
done
run ehr "$work/ok.csv" --format csv -o "$work/result.txt"
expect "--format csv -o result.txt" 0 ""

# --- A workbook out cannot hold columns past XFD: refused, nothing written, exit 2.
{
  printf 'shaft_power,heat_load,efficiency,delta_t,length'
  printf ',c%s' $(seq 6 16380)
  printf '\n5,1000,80,10,600\n'
} >"$work/wide.csv"
run ehr "$work/wide.csv" -o "$work/wide.xlsx"
expect "columns past XFD" 2 "16384 列"
[ ! -e "$work/wide.xlsx" ] || fail "columns past XFD: a workbook was written"

# --- A terminal gets a cell's control characters escaped (it cannot be retitled, cleared or
# have its clipboard written); a file or a pipe gets the bytes as they are.
printf '%s\nP-1\033]52;c;SGVsbG8=\007\033[2J,5,1000,80,10,600\n' "$header" >"$work/osc.csv"
script -qec "$(printf '%q ehr %q' "$program" "$work/osc.csv")" /dev/null >"$work/tty" 2>&1
grep -q $'\033' "$work/tty" && fail "an escape sequence reaches the terminal: $(cat -A "$work/tty")"
grep -qF 'P-1\x1b]52;c;SGVsbG8=\x07\x1b[2J,5,1000' "$work/tty" || fail "not shown escaped: $(cat -A "$work/tty")"
run ehr "$work/osc.csv"
grep -q $'P-1\033]52;c;SGVsbG8=\007' "$work/out" || fail "a pipe does not get the bytes as they are"

# --- A GBK schedule's euro sign goes back as code page 936 has it (0x80), not as GB18030's A2 E3.
printf 'name,shaft_power,heat_load,efficiency,delta_t,length\n\xb1\xc3\x80,5,1000,80,10,600\n' >"$work/euro.csv"
run ehr "$work/euro.csv"
expect "GBK euro" 0 ""
grep -q $'^\xb1\xc3\x80,5,' "$work/out" || fail "GBK euro: $(head -c 300 "$work/out" | od -c | head)"
grep -q $'\xa2\xe3' "$work/out" && fail "GBK euro written as A2 E3"

# --- Every read failure is one line naming the file and the reason, and exit 2.
mkdir "$work/folder.csv"
printf '%s\n' "$header" >"$work/locked.csv"
chmod 000 "$work/locked.csv"
read_failures=("$work/missing.csv" "$work/folder.csv" /proc/self/mem)
[ "$(id -u)" = 0 ] || read_failures+=("$work/locked.csv") # root reads anything
for input in "${read_failures[@]}"; do
  run ehr "$input"
  expect "reading $input" 2 "^无法读取文件 $input：.+"
  [ "$(lines "$work/err")" = 1 ] || fail "reading $input: $(cat "$work/err")"
done
# A file bigger than the memory the program may use, without a line end: it is read a piece at
# a time, so the memory limit is never reached; the endless first line is the problem. Sanitizers
# need more address space than such a limit leaves, so that build skips this case.
if ! ldd "$program" 2>/dev/null | grep -q 'lib[at]san'; then
  truncate -s 2G "$work/huge.csv"
  (ulimit -v 400000 && exec "$program" ehr "$work/huge.csv") >"$work/out" 2>"$work/err"
  status=$?
  expect "a file larger than memory" 2 "^.*huge\.csv:1: 一行超过 1 MB"
fi

# --- A schedule with no units still writes its result, so the target always reflects this run.
printf '%s\n\n  \n,,,,,\n' "$header" >"$work/no_units.csv"
printf '{"verdict":"计算输送能效比大于最大输送能效比！不符合！"}\n' >"$work/old.json"
run ehr "$work/no_units.csv" --format json -o "$work/old.json"
expect "no units, JSON" 0 "没有设备行"
[ ! -s "$work/old.json" ] || fail "no units: the earlier JSON result stays"
run ehr "$work/no_units.csv"
expect "no units, CSV" 0 "没有设备行"
grep -qx "$header,ehr1,ehr2,margin,verdict,source,reason,column" "$work/out" && [ "$(lines "$work/out")" = 1 ] ||
  fail "no units: the CSV result is not the header alone"

# --- One line per problem: a cell cannot forge a line nor reach the terminal.
printf '%s\n"P-1",5,1000,80,10,"600\nfake.csv:99:cop: forged"\nP-2,5,1000,80,10,"\033[2J\033]0;title\007"\nP-3,5,1000,80,10,%s\n' \
  "$header" "$(printf 'x%.0s' $(seq 1 300))" >"$work/forge.csv"
run ehr "$work/forge.csv"
expect "forged lines" 2 'length: 不是数值：“600\\nfake\.csv:99:cop: forged”$'
[ "$(lines "$work/err")" = 3 ] || fail "forged lines: $(cat -A "$work/err")"
grep -q $'\033' "$work/err" && fail "an escape sequence reaches standard error"
grep -qF '“\x1b[2J\x1b]0;title\x07”' "$work/err" || fail "escape sequence not shown escaped: $(cat -A "$work/err")"
grep -qE '“x{70,80}…”$' "$work/err" || fail "a long cell is not cut: $(cat "$work/err")"
# A byte that is neither UTF-8 nor GB18030 never passes: the file is refused, at that line.
printf '%s\nP-1,5,1000,80,10,6\xff00\n' "$header" >"$work/bytes.csv"
run ehr "$work/bytes.csv"
expect "an undecodable byte" 2 "bytes\.csv:2: 编码无法识别"
[ ! -s "$work/out" ] || fail "an undecodable byte: a table is written"

# --- Design values that cannot be zero or negative are invalid, with their column.
while IFS='|' read -r check columns values column; do
  printf '%s\n%s\n' "$columns" "$values" >"$work/sign.csv"
  run "$check" "$work/sign.csv"
  expect "$check $values" 2 "sign\.csv:2:$column: .*大于0"
  grep -q ",输入无效,,[^,]*大于0,$column\$" "$work/out" || fail "$check $values: $(tail -n1 "$work/out")"
done <<'EOF'
cop|type,capacity,cop|0,1000,-4.5|cop
cop|type,capacity,cop|2,0,5.1|capacity
cop|type,capacity,cop|3,0,2.8|capacity
cop|type,capacity,cop|风冷/蒸发冷却-螺杆式,-100,2.8|capacity
ehr|shaft_power,heat_load,efficiency,delta_t,length|0,1000,80,10,600|shaft_power
ehr|shaft_power,heat_load,efficiency,delta_t,length|5,-1200,80,10,600|heat_load
ehr|shaft_power,heat_load,efficiency,delta_t,length|5,1000,80,-5,600|delta_t
fan|pressure,efficiency,limit|-1000,80,0.5|pressure
water|head,delta_t,efficiency,limit|0,5,75,0.0241|head
water|head,delta_t,efficiency,limit|30,-5,75,0.0241|delta_t
EOF
printf 'shaft_power,heat_load,efficiency,delta_t,length\n5,1000,80,10,-1\n5,1000,80,10,0\n' >"$work/length.csv"
run ehr "$work/length.csv"
expect "negative length" 2 "length\.csv:2:length: 不能为负数：“-1”$"
[ "$(lines "$work/err")" = 1 ] || fail "a length of 0 is not accepted: $(cat "$work/err")"

# --- A checked table checked again gives the same table; the old results are replaced once.
run cop "$(dirname "$0")/fixtures/cop.csv" -o "$work/checked.csv"
run cop "$work/checked.csv" -o "$work/checked_again.csv"
expect "checking a checked table" 2 "结果列"
[ "$(grep -c 结果列 "$work/err")" = 1 ] || fail "the replaced result columns are noted $(grep -c 结果列 "$work/err") times"
cmp -s "$work/checked.csv" "$work/checked_again.csv" || fail "a checked table checked again differs"
run cop "$work/checked.csv" --format json
head -n1 "$work/out" | grep -o '"[a-z_]*":' | sort | uniq -d | grep -q . && fail "duplicate JSON keys: $(head -n1 "$work/out")"

# --- Untidy exports: blank and comma-only rows, an extra field, empty header cells, spaces, case.
printf ' Name , SHAFT_POWER ,Heat_Load,efficiency,delta_t,length,,\n \n,,,,,,,\nP-1, 5 ,1000,80,10,600,,\nP-2,5,1000,80,10,600,,,note\nP-3,5,1000,80,10,600,x,\nP-4,5,1000,80,10\n' \
  >"$work/untidy.csv"
run ehr "$work/untidy.csv"
expect "untidy export" 2 'untidy\.csv:5:第9列: 字段多于列名：“note”'
grep -qE 'untidy\.csv:6:第7列: .*“x”' "$work/err" || fail "a value under an empty header: $(cat "$work/err")"
grep -qE 'untidy\.csv:7:length: 请输入数值' "$work/err" || fail "a short row: $(cat "$work/err")"
[ "$(lines "$work/err")" = 3 ] || fail "untidy export: $(cat "$work/err")"
grep -q '^ Name , SHAFT_POWER ,Heat_Load,efficiency,delta_t,length,ehr1,' "$work/out" || fail "untidy header: $(head -n1 "$work/out")"
grep -q '^P-1, 5 ,1000,80,10,600,0.006250,.*符合' "$work/out" || fail "untidy P-1: $(cat "$work/out")"
printf 'Type,Capacity,COP\n 水冷-螺杆式 ,400,5\n' >"$work/trim.csv"
run cop "$work/trim.csv"
expect "trimmed type" 0 ""
printf 'pressure,efficiency,cell,preheat_coil\n576,80, 普通机械通风系统 , 1 \n' >"$work/trim_fan.csv"
run fan "$work/trim_fan.csv"
expect "trimmed cell and flag" 0 ""

# --- - reads standard input; the name in the lines says so.
"$program" ehr - <"$work/forge.csv" >"$work/out" 2>"$work/err"; status=$?
expect "standard input" 2 "^标准输入:2:length: "

# --- Help and usage errors in Chinese, with the program's name and not its folder.
name=$(basename "$program")
for args in "" "cop" "cop a b" "cop a --format xml" "foo x" "cop a -o" "cop a --bogus"; do
  # shellcheck disable=SC2086
  run $args
  expect "usage '$args'" 2 "$name --help"
  grep -q '[a-z] is required\|not expected\|not in {\|Run with\|missing\|subcommand' "$work/err" &&
    fail "usage '$args' in English: $(cat "$work/err")"
  grep -qF "$(dirname "$program")/" "$work/err" && fail "usage '$args' shows the folder: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "usage '$args' writes to standard output"
done
run cop --help
grep -q "^用法: $name cop " "$work/out" || fail "cop --help: $(head -n3 "$work/out")"
grep -q 'Print this help\|Usage\|REQUIRED\|Options:' "$work/out" && fail "cop --help in English: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "all hostile-use checks passed"
exit "$failures"
