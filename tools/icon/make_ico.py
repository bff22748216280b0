#!/usr/bin/env python3
"""Writes a Windows .ico from PNG renderings of the icon (8-bit RGBA, as rsvg-convert writes
them): 32 bits a pixel with alpha, the 256-pixel image kept as PNG (as Windows stores it).
Where a pixel is fully transparent, its colour is black and its mask bit set, so that a program
that draws with the mask alone shows no fringe.

Usage: make_ico.py OUT.ico IMAGE.png ...
"""
import struct
import sys
import zlib


def read_rgba(path):
    """The pixels of an 8-bit RGBA PNG without interlacing: (size, rows of bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0) or width != height:
                sys.exit(f"{path}: not a square 8-bit RGBA PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(width):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, rows


def bitmap_entry(size, rows):
    """A 32-bit DIB with its mask, bottom-up, as an icon image."""
    colour, mask = bytearray(), bytearray()
    for row in reversed(rows):
        bits = bytearray((size + 31) // 32 * 4)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            if a == 0:
                r = g = b = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            colour += bytes((b, g, r, a))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def main():
    out, pngs = sys.argv[1], sys.argv[2:]
    images = []
    for path in pngs:
        size, rows = read_rgba(path)
        if size == 256:
            with open(path, "rb") as f:
                images.append((size, f.read()))
        else:
            images.append((size, bitmap_entry(size, rows)))
    images.sort(key=lambda image: image[0])
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        data += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    data += b"".join(body for _, body in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
