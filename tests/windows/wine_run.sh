#!/usr/bin/env bash
# Runs a Windows program under Wine, as CTest's cross-compiling emulator: the program's output,
# exit status and arguments pass through unchanged. The Wine prefix belongs to the build
# (BUILD/wineprefix, beside CMakeCache.txt); the first run creates it, under a lock so that
# parallel tests wait for it rather than race. WINEPREFIX, when set, names a prefix of the
# caller's, used as it is (never created over, never changed).
# ZEMBROOK_WINE_DPI=144 runs on a screen of 144 DPI instead of 96, in a prefix of its own
# (BUILD/wineprefix-144dpi).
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

dpi=${ZEMBROOK_WINE_DPI:-96}
[[ $dpi =~ ^[0-9]+$ ]] || { echo "wine_run.sh: ZEMBROOK_WINE_DPI is a number, not $dpi" >&2; exit 125; }
own_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(build_dir_of "$program")/wineprefix
  [ "$dpi" = 96 ] || WINEPREFIX=$WINEPREFIX-${dpi}dpi
  export WINEPREFIX
  own_prefix=1
fi
export WINEARCH=win64
export WINEDEBUG=-all
# No offers to install Mono or Gecko, and no menu entries written into the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Arguments and file names reach the program as UTF-16 from UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8

# The prefix's settings; the program itself is never told.
# - The dialogs ask for the font 宋体 (SimSun), which Wine lacks: both of its names map to a Song
#   face from Debian's fonts-arphic-uming.
# - Wine draws the windows' frames and captions itself, as Windows does: there is no window
#   manager under Xvfb to draw them (or to wait for when a window closes).
# - The screen's resolution, ZEMBROOK_WINE_DPI.
prefix_settings() {
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"宋体"="AR PL UMing CN"
"SimSun"="AR PL UMing CN"

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")
EOF
}

# Marlett, Wine's own font of the caption buttons (Debian's fonts-wine), which this Wine does not
# find where Debian puts it. (Only that one: Wine's Tahoma has no Chinese, and would put boxes in
# the captions where the system's fallback shows the Chinese.)
link_caption_button_font() {
  [ ! -e /usr/share/wine/fonts/marlett.ttf ] ||
    ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# 宋体 9 pt is drawn from its bitmap strikes on Windows, crisp and without smoothing: so is its
# stand-in here.
write_fontconfig() {
  cat >"$WINEPREFIX/fontconfig.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
</fontconfig>
EOF
}

create_prefix() {
  local log=$WINEPREFIX.log
  [ ! -d "$WINEPREFIX" ] || wineserver --kill </dev/null >/dev/null 2>&1 9>&- || true
  rm -rf "$WINEPREFIX"
  {
    wine wineboot --init &&
      prefix_settings >"$WINEPREFIX/settings.reg" &&
      (cd "$WINEPREFIX" && wine regedit /S settings.reg) &&
      wineserver --wait &&
      rm "$WINEPREFIX/settings.reg" &&
      link_caption_button_font &&
      write_fontconfig
  } >"$log" 2>&1 9>&- || { echo "wine_run.sh: creating the Wine prefix failed, see $log" >&2; exit 125; }
  settings_stamp >"$WINEPREFIX/.ready"
}

# What the prefix was made with: a prefix made by an older version of these settings is made anew.
settings_stamp() {
  { prefix_settings; declare -f link_caption_button_font write_fontconfig; } | sha256sum
}

# Under the lock: create the prefix once, and start one Wine session for the whole test run. The
# server stays a minute after the last program ends (a program that starts its own server, or
# meets one shutting down, may fail to connect). The session's background processes (services,
# devices) start with its first program and hold that program's output open as long as they live:
# they start here, with no output of ours.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -z "$own_prefix" ] || [ "$(cat "$WINEPREFIX/.ready" 2>/dev/null)" = "$(settings_stamp)" ] || create_prefix
# (Nothing started here may inherit the lock.)
if wineserver --persistent=60 </dev/null >/dev/null 2>&1 9>&-; then
  wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
fi
exec 9>&-

[ ! -e "$WINEPREFIX/fontconfig.conf" ] || export FONTCONFIG_FILE=$WINEPREFIX/fontconfig.conf
exec wine "$program" "$@"
