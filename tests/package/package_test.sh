#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop gets: the programs,
# the viewer library, the icon, one valid menu entry per check whose Exec opens that check's
# dialog, and 设备表校核's, which opens a schedule; then builds the Debian package and checks its
# dependencies and contents.
# Usage: package_test.sh BUILD_DIR   (run under xvfb-run)
set -u
build=$1
work=$(mktemp -d)
source "$(dirname "$0")/../e2e/x11_lib.sh"
trap 'rm -rf "$work"; x11_lib_cleanup' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

expected_files=(
  bin/zembrook
  bin/zembrook-check
  bin/zembrook-schedule
  lib/zembrook/libhesklor.so.1
  share/icons/hicolor/16x16/apps/org.zembrook.Zembrook.png
  share/icons/hicolor/32x32/apps/org.zembrook.Zembrook.png
  share/icons/hicolor/48x48/apps/org.zembrook.Zembrook.png
  share/icons/hicolor/256x256/apps/org.zembrook.Zembrook.png
  share/icons/hicolor/scalable/apps/org.zembrook.Zembrook.svg
  share/applications/org.zembrook.WaterSystemCheck.desktop
  share/applications/org.zembrook.ChillerCopCheck.desktop
  share/applications/org.zembrook.FanPowerCheck.desktop
  share/applications/org.zembrook.PumpEhrCheck.desktop
  share/applications/org.zembrook.ScheduleCheck.desktop
)
for file in "${expected_files[@]}"; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
for program in zembrook zembrook-schedule; do
  ldd "$prefix/bin/$program" | grep -q "libhesklor.so.1 => $prefix/bin/../lib/zembrook/" ||
    fail "the installed $program does not find its viewer library"
done

# Each menu entry validates cleanly, and its Exec line opens the dialog its name names.
export PATH="$prefix/bin:$PATH"
for entry in "$prefix"/share/applications/*.desktop; do
  report=$(desktop-file-validate "$entry" 2>&1)
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  title=$(sed -n 's/^Name\[zh_CN\]=//p' "$entry")
  read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
  program=${exec_line[0]}
  if [ "${exec_line[1]:-}" = "%f" ]; then
    # 设备表校核, opening a file as the file manager does; 文件 > 退出 ends it.
    grep -qx 'MimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;text/csv;' "$entry" ||
      fail "$entry does not open .xlsx and .csv files"
    [ "$(sed -n 's/^Name=//p' "$entry")" = "设备表校核" ] || fail "$entry is not named 设备表校核"
    printf '编号,风机全压值(Pa),总效率(%%),单元格\r\nEF-1,420,60,普通机械通风系统\r\n' >"$work/风机表.csv"
    "$program" "$work/风机表.csv" >"$work/schedule.out" 2>&1 &
    pid=$!
    if id=$(wait_window "风机表.csv - 设备表校核"); then
      xdotool windowfocus --sync "$id" 2>/dev/null
      xdotool key --clearmodifiers alt+f && sleep 0.5 && xdotool key --clearmodifiers x
    else
      fail "no window 风机表.csv - 设备表校核"
    fi
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
    kill -0 "$pid" 2>/dev/null && { fail "设备表校核 still running after 文件 > 退出"; kill "$pid"; }
    wait "$pid" || fail "设备表校核 ended with status $?"
    [ -s "$work/schedule.out" ] && fail "设备表校核 printed: $(head -c 300 "$work/schedule.out")"
    continue
  fi
  expect_window "$title" Escape 0 "${exec_line[@]:1}"
done

# The Debian package: Qt 6 and the font as dependencies, the same files under /usr.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack -G DEB"
deb=$(ls "$work"/deb/*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libqt6widgets6 qt6-qpa-plugins fonts-arphic-uming libxlsxwriter libminizip libexpat; do
    grep -q "$package" <<<"$depends" || fail "the package does not depend on $package"
  done
  contents=$(dpkg-deb -c "$deb")
  for file in "${expected_files[@]}"; do
    grep -Eq "\./usr/$file( -> .*)?\$" <<<"$contents" || fail "not in the package: /usr/$file"
  done
else
  fail "no .deb was made"
fi

[ "$failures" -eq 0 ] && echo "all packaging checks passed"
exit "$failures"
