#!/usr/bin/env bash
# Renders res/icons/zembrook.svg into the committed icon files: PNGs for Linux and the Qt
# resources, and zembrook.ico (32x32 and 16x16, 16 colours) for Windows.
# Needs librsvg2-bin and imagemagick; run it only when the artwork changes.
set -euo pipefail
cd "$(dirname "$0")/../../res/icons"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" zembrook.svg -o "zembrook-$size.png"
done

specs=()
for size in 32 16; do
  rsvg-convert -w "$size" -h "$size" zembrook.svg -o "$tmp/$size.png"
  # Opaque colours reduced to 16 over the icon's own blue; the alpha channel becomes the mask.
  /usr/bin/convert "$tmp/$size.png" -background '#1d5a8c' -alpha remove +dither -colors 16 "rgb:$tmp/$size.rgb"
  /usr/bin/convert "$tmp/$size.png" -alpha extract "gray:$tmp/$size.alpha"
  specs+=("$size:$tmp/$size.rgb:$tmp/$size.alpha")
done
python3 ../../tools/icon/make_ico.py zembrook.ico "${specs[@]}"
echo "wrote res/icons/zembrook-*.png and res/icons/zembrook.ico"
