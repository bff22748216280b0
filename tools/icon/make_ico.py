#!/usr/bin/env python3
"""Writes a Windows .ico of 16-colour (4 bits a pixel) images with a transparency mask.

Usage: make_ico.py OUT.ico SIZE:RGB_FILE:ALPHA_FILE ...
RGB_FILE holds SIZE*SIZE*3 bytes already reduced to at most 16 colours; ALPHA_FILE SIZE*SIZE
bytes (below 128 is transparent). Rows run top to bottom in both.
"""
import struct
import sys


def image_entry(size, rgb, alpha):
    pixels = [tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)]
    palette = sorted(set(pixels))
    if len(palette) > 16:
        sys.exit(f"{size}x{size}: {len(palette)} colours, at most 16 fit")
    palette += [(0, 0, 0)] * (16 - len(palette))
    index = {colour: i for i, colour in enumerate(palette)}

    def padded(row):
        return row + bytes(-len(row) % 4)

    xor_rows, and_rows = [], []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        line = pixels[y * size:(y + 1) * size]
        xor = bytearray()
        for x in range(0, size, 2):
            xor.append(index[line[x]] << 4 | index[line[x + 1]])
        xor_rows.append(padded(bytes(xor)))
        mask = bytearray((size + 7) // 8)
        for x in range(size):
            if alpha[y * size + x] < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(padded(bytes(mask)))

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + b"".join(xor_rows) + b"".join(and_rows)


def main():
    out, specs = sys.argv[1], sys.argv[2:]
    images = []
    for spec in specs:
        size, rgb_file, alpha_file = spec.split(":")
        size = int(size)
        with open(rgb_file, "rb") as f:
            rgb = f.read()
        with open(alpha_file, "rb") as f:
            alpha = f.read()
        images.append((size, image_entry(size, rgb, alpha)))

    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        data += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(body), offset)
        offset += len(body)
    data += b"".join(body for _, body in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
