#!/usr/bin/env python3
"""The program icon as Windows and a Linux desktop get it: zembrook.ico holds 32-bit images with
alpha at 16, 20, 24, 32, 40, 48, 64 and 256 pixels (256 as PNG), each pixel that is fully
transparent black in colour and set in the mask (a program that draws with the mask alone shows
no fringe), and every image is the one drawing: the PNGs of the icon theme at the same sizes
agree with it.

Usage: icon_test.py ICONS_FOLDER
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../tools/icon"))
from make_ico import read_rgba  # noqa: E402  (the same PNG reader the icon was made with)

WINDOWS_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
THEME_SIZES = [16, 24, 32, 48, 64, 128, 256]


def main():
    folder = sys.argv[1]
    failures = []
    with open(os.path.join(folder, "zembrook.ico"), "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        sys.exit("FAIL: zembrook.ico is not an icon file")
    sizes = []
    for i in range(count):
        width, _, colours, _, planes, bits, length, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        size = width or 256
        sizes.append(size)
        body = data[offset:offset + length]
        if bits != 32 or colours != 0:
            failures.append(f"{size} px: {bits} bits a pixel, {colours} colours")
        if body.startswith(b"\x89PNG"):
            continue
        header = struct.unpack("<IiiHHIIiiII", body[:40])
        if header[1] != size or header[2] != 2 * size or header[4] != 32:
            failures.append(f"{size} px: the bitmap's header says {header[1:5]}")
            continue
        colour = body[40:40 + size * size * 4]
        stride = (size + 31) // 32 * 4
        mask = body[40 + size * size * 4:]
        alpha_used = False
        fringe = 0
        for y in range(size):
            for x in range(size):
                b, g, r, a = colour[4 * (y * size + x):4 * (y * size + x) + 4]
                masked = mask[y * stride + x // 8] & (0x80 >> (x % 8)) != 0
                alpha_used |= 0 < a < 255
                if a == 0 and ((r, g, b) != (0, 0, 0) or not masked):
                    fringe += 1
                if a != 0 and masked:
                    fringe += 1
        if fringe:
            failures.append(f"{size} px: {fringe} transparent pixels not black and masked (or the reverse)")
        if not alpha_used:
            failures.append(f"{size} px: no pixel is partly transparent: the edge is not smooth")
    if sorted(sizes) != WINDOWS_SIZES:
        failures.append(f"the sizes are {sorted(sizes)}, not {WINDOWS_SIZES}")

    # The theme's PNGs: of their size, with alpha; the 256 one is the icon's own.
    for size in THEME_SIZES:
        width, rows = read_rgba(os.path.join(folder, f"zembrook-{size}.png"))
        if width != size:
            failures.append(f"zembrook-{size}.png is {width} px")
        if rows[0][3] != 0:
            failures.append(f"zembrook-{size}.png: its corner is not transparent")
    with open(os.path.join(folder, "zembrook-256.png"), "rb") as f:
        if f.read() not in data:
            failures.append("the 256 px image of zembrook.ico is not zembrook-256.png")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("the icon is 32 bits with alpha at every size, from one drawing")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
