#!/usr/bin/env bash
# The Windows installer, silently under Wine, in a Wine prefix of its own: for the current user
# (the default) and then for all users (/AllUsers). Each time it installs exactly the zip's files
# into its folder, one Start-menu shortcut per check, one for 设备表校核 and one for the user
# notes, and the uninstall entry of Apps & features,
# and writes nothing else; then the uninstall command of that entry (/S) leaves the prefix's
# files and registry as they were before.
# Usage: installer_test.sh SETUP.exe ZIP READ_SHORTCUTS.exe VERSION OBJDUMP
set -uo pipefail
setup=$1
zip=$2
read_shortcuts=$3
version=$4
objdump=$5

work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The files the zip holds, as a user unpacks them.
mkdir "$work/zip" && (cd "$work/zip" && cmake -E tar xf "$zip") || { echo "FAIL: cannot unpack $zip"; exit 1; }
unpacked=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
zip_files=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort)
[ "$zip_files" = "$(printf '%s\n' README.txt hesklor.dll zembrook-check.exe zembrook-schedule.exe zembrook.exe)" ] ||
  fail "the zip holds" $zip_files
for binary in hesklor.dll zembrook-check.exe zembrook-schedule.exe zembrook.exe; do
  "$objdump" -t "$unpacked/$binary" | grep -qx 'no symbols' || fail "$binary in the zip is not stripped"
done

echo "Making a Wine prefix for the installer (wineboot)"
wine wineboot --init >/dev/null 2>&1 && wineserver -w || { echo "FAIL: no Wine prefix"; exit 1; }
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)

# The prefix's files, and its registry without timestamps and without the display devices and
# network cards that Wine describes afresh in every session.
snapshot() {
  (cd "$WINEPREFIX" && find drive_c | sort) >"$work/$1.files"
  for hive in system user userdef; do
    awk '/^\[/ { key = tolower($0); sub(/\] [0-9]+$/, "]")
                 skip = key ~ /control\\\\class\\\\\{4d36e96[8e]-|currentversion\\\\networkcards/ }
         /^#time=/ { next }
         !skip' "$WINEPREFIX/$hive.reg"
  done >"$work/$1.reg"
}

unix_path() { wine winepath -u "$1" 2>/dev/null; }

# Runs a command line as Apps & features does: the program, then its arguments.
run_command_line() {
  local program=${1%%\" *}
  program=${program#\"}
  wine "$program" ${1#*\" }
}

check_mode() {
  local mode=$1 root=$2 folder=$3 start_menu=$4 mode_switch=$5
  echo "== Installing for $mode"
  snapshot before
  wine "$setup" /S $mode_switch && wineserver -w || fail "$mode: the installer failed"
  snapshot installed

  # Files: exactly the zip's in the folder, the uninstaller, the four shortcuts.
  local expected
  expected=$( (printf '%s\n' "$folder" "$start_menu"
    for file in $zip_files uninstall.exe; do echo "$folder/$file"; done
    for title in 冷水机组制冷性能系数\(COP\) 水泵耗电输热比\(EHR\) 水系统输送能效比 风机单位风量耗功率限值 \
      设备表校核 用户说明; do
      echo "$start_menu/$title.lnk"
    done
    [ "$mode" = "the current user" ] && echo "$(dirname "$folder")") | sort)
  local added
  added=$(comm -13 "$work/before.files" "$work/installed.files")
  [ "$added" = "$expected" ] || fail "$mode: files added other than expected:" $'\n'"$(diff <(echo "$expected") <(echo "$added"))"
  comm -23 "$work/before.files" "$work/installed.files" | grep -q . && fail "$mode: the installer removed files"
  for file in $zip_files; do
    cmp -s "$unpacked/$file" "$WINEPREFIX/$folder/$file" || fail "$mode: $file differs from the zip's"
  done

  # Registry: its uninstall key and nothing else.
  local keys
  keys=$(diff "$work/before.reg" "$work/installed.reg" | sed -n 's/^> \[\(.*\)\]$/\1/p')
  local key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zembrook'
  [ "$(grep -v -x -e "$key" -e 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall' <<<"$keys")" = "" ] ||
    fail "$mode: registry keys written other than the uninstall key: $keys"
  diff "$work/before.reg" "$work/installed.reg" | grep '^<' | grep -v '^< \[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\]$' |
    grep -q . && fail "$mode: the installer changed registry entries it does not own"

  local install_dir
  install_dir=$(printf '%s' "${folder#drive_c/}" | tr / '\\')
  install_dir="C:\\$install_dir"
  local uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zembrook"
  local entry
  entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | sed -n 's/^    \([A-Za-z]*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p')
  local switch=/CurrentUser
  [ -n "$mode_switch" ] && switch=$mode_switch
  local expected_entry
  expected_entry=$(printf '%s\n' \
    "DisplayIcon=$install_dir\\zembrook.exe,0" \
    "DisplayName=Zembrook" \
    "DisplayVersion=$version" \
    "InstallLocation=$install_dir" \
    "NoModify=0x1" \
    "NoRepair=0x1" \
    "Publisher=Zembrook" \
    "QuietUninstallString=\"$install_dir\\uninstall.exe\" $switch /S _?=$install_dir" \
    "UninstallString=\"$install_dir\\uninstall.exe\" $switch _?=$install_dir")
  [ "$(grep -v '^EstimatedSize=' <<<"$entry")" = "$expected_entry" ] ||
    fail "$mode: the uninstall entry:"$'\n'"$(diff <(echo "$expected_entry") <(grep -v '^EstimatedSize=' <<<"$entry"))"
  local size_kb=$(($(sed -n 's/^EstimatedSize=//p' <<<"$entry")))
  local files_kb=$(($(du -sk "$WINEPREFIX/$folder" | cut -f1)))
  [ "$size_kb" -gt 0 ] && [ $((size_kb * 10)) -ge $((files_kb * 8)) ] && [ $((size_kb * 10)) -le $((files_kb * 12)) ] ||
    fail "$mode: EstimatedSize is $size_kb KB for $files_kb KB of files"

  # The shortcuts, as the shell reads them: zembrook.exe with the check's keyword, in the
  # program's folder, with the program's icon, named by the dialog's title; 设备表校核 with no
  # argument; the user notes.
  local menu_dir
  menu_dir="C:\\$(printf '%s' "${start_menu#drive_c/}" | tr / '\\')"
  local shortcuts
  shortcuts=$(wine "$read_shortcuts" "$menu_dir" | tr -d '\r' | LC_ALL=C sort)
  local program="$install_dir\\zembrook.exe"
  local expected_shortcuts
  expected_shortcuts=$({ for check in "冷水机组制冷性能系数(COP)|CopDlg" "水泵耗电输热比(EHR)|EhrDlg" \
    "水系统输送能效比|WstEERDlg" "风机单位风量耗功率限值|PclDlg"; do
    title=${check%|*} keyword=${check#*|}
    echo "$title.lnk|$program|$keyword|$install_dir|$program,0|按 GB 50189-2005 校核$title"
  done
  echo "设备表校核.lnk|$install_dir\\zembrook-schedule.exe||$install_dir|$install_dir\\zembrook-schedule.exe,0|按 GB 50189-2005 校核整张设备表（.xlsx、.csv）"
  echo "用户说明.lnk|$install_dir\\README.txt||$install_dir|,0|Zembrook 用户说明"; } | LC_ALL=C sort)
  [ "$shortcuts" = "$expected_shortcuts" ] ||
    fail "$mode: the shortcuts:"$'\n'"$(diff <(echo "$expected_shortcuts") <(echo "$shortcuts"))"

  echo "== Uninstalling for $mode, as Apps & features does quietly"
  local quiet
  quiet=$(sed -n 's/^QuietUninstallString=//p' <<<"$entry")
  run_command_line "$quiet" && wineserver -w || fail "$mode: the uninstaller failed"
  snapshot removed
  diff "$work/before.files" "$work/removed.files" >"$work/files.diff" ||
    fail "$mode: the uninstaller left files as they were not:"$'\n'"$(cat "$work/files.diff")"
  diff "$work/before.reg" "$work/removed.reg" >"$work/reg.diff" ||
    fail "$mode: the uninstaller left the registry as it was not:"$'\n'"$(cat "$work/reg.diff")"
}

check_mode "the current user" HKCU "drive_c/users/$user/AppData/Local/Programs/Zembrook" \
  "drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zembrook" ""
check_mode "all users" HKLM "drive_c/Program Files/Zembrook" \
  "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zembrook" /AllUsers

[ "$failures" -eq 0 ] && echo "The installer installs, and its uninstaller removes, exactly what they should."
exit "$failures"
