#!/usr/bin/env bash
# Renders res/icons/zembrook.svg, the one drawing of the icon, into the committed icon files:
# PNGs for the Linux icon theme and the Qt windows (16 to 256 pixels, the theme's sizes), and
# zembrook.ico for Windows (32 bits with alpha at every size Windows asks for: 16, 20, 24, 32,
# 40, 48, 64 and 256 pixels). Needs librsvg2-bin; run it only when the artwork changes.
set -euo pipefail
cd "$(dirname "$0")/../../res/icons"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for size in 16 20 24 32 40 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" zembrook.svg -o "$tmp/$size.png"
done
for size in 16 24 32 48 64 128 256; do
  cp "$tmp/$size.png" "zembrook-$size.png"
done
python3 ../../tools/icon/make_ico.py zembrook.ico "$tmp"/{16,20,24,32,40,48,64,256}.png
echo "wrote res/icons/zembrook-*.png and res/icons/zembrook.ico"
