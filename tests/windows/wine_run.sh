#!/usr/bin/env bash
# Runs a Windows program under Wine, as CTest's cross-compiling emulator: the program's output,
# exit status and arguments pass through unchanged. The Wine prefix belongs to the build
# (BUILD/wineprefix, beside CMakeCache.txt); the first run creates it, under a lock so that
# parallel tests wait for it rather than race. WINEPREFIX, when set, names another prefix.
# Usage: wine_run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
program=$1
shift

build_dir_of() {
  local dir
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ] && [ ! -e "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" != / ] || { echo "wine_run.sh: $1 is not in a CMake build folder; set WINEPREFIX" >&2; exit 125; }
  echo "$dir"
}

export WINEPREFIX=${WINEPREFIX:-$(build_dir_of "$program")/wineprefix}
export WINEARCH=win64
export WINEDEBUG=-all
# No offers to install Mono or Gecko, and no menu entries written into the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Arguments and file names reach the program as UTF-16 from UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8

# The dialogs ask for the font 宋体 (SimSun), which Wine lacks: the prefix maps both of its
# names to a Song face from Debian's fonts-arphic-uming. The program itself is never told.
font_replacements() {
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"宋体"="AR PL UMing CN"
"SimSun"="AR PL UMing CN"
EOF
}

create_prefix() {
  local log=$WINEPREFIX.log
  rm -rf "$WINEPREFIX"
  {
    wine wineboot --init &&
      font_replacements >"$WINEPREFIX/fonts.reg" &&
      (cd "$WINEPREFIX" && wine regedit /S fonts.reg) &&
      wineserver --wait &&
      rm "$WINEPREFIX/fonts.reg"
  } >"$log" 2>&1 9>&- || { echo "wine_run.sh: creating the Wine prefix failed, see $log" >&2; exit 125; }
  touch "$WINEPREFIX/.ready"
}

# Under the lock: create the prefix once, and start one Wine session for the whole test run. The
# server stays a minute after the last program ends (a program that starts its own server, or
# meets one shutting down, may fail to connect). The session's background processes (services,
# devices) start with its first program and hold that program's output open as long as they live:
# they start here, with no output of ours.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -e "$WINEPREFIX/.ready" ] || create_prefix
# (Nothing started here may inherit the lock.)
if wineserver --persistent=60 </dev/null >/dev/null 2>&1 9>&-; then
  wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
fi
exec 9>&-

exec wine "$program" "$@"
