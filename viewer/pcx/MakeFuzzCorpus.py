#!/usr/bin/env python3
"""Writes the small seed corpus of fuzz_pcx into fuzz-corpus/: one tiny file
per PCX layout and encoding, a few damaged ones and a two-page DCX file.

    python3 viewer/pcx/MakeFuzzCorpus.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fuzz-corpus")


def header(bits, planes, width, height, bytes_per_line, version=5, encoding=1,
           palette=b"", palette_info=1, xmin=0, ymin=0):
    head = struct.pack("<BBBBHHHHHH", 0x0A, version, encoding, bits, xmin, ymin,
                       xmin + width - 1, ymin + height - 1, 72, 72)
    head += palette.ljust(48, b"\0")[:48]
    head += struct.pack("<BBHH", 0, planes, bytes_per_line, palette_info)
    return head.ljust(128, b"\0")


def rle(raw):
    out = bytearray()
    i = 0
    while i < len(raw):
        run = 1
        while i + run < len(raw) and run < 63 and raw[i + run] == raw[i]:
            run += 1
        if run > 1 or raw[i] >= 0xC0:
            out.append(0xC0 | run)
        out.append(raw[i])
        i += run
    return bytes(out)


def lines(*rows):
    return b"".join(rle(bytes(row)) for row in rows)


def colours(count):
    return b"".join(bytes((16 * i, 0x40, 255 - 15 * i)) for i in range(count))


def vga_palette():
    return b"\x0c" + b"".join(bytes((i, 255 - i, (i * 7) & 255)) for i in range(256))


FILES = {
    "mono.pcx": header(1, 1, 16, 2, 2, palette=colours(2))
    + lines([0xA5, 0x0F], [0xFF, 0x00]),
    "planar4.pcx": header(1, 4, 9, 2, 2, palette=colours(16))
    + lines([0x80, 0x80, 0x40, 0, 0x20, 0, 0x10, 0x80], [0xFF, 0] * 4),
    "planar2-version3.pcx": header(1, 2, 8, 1, 2, version=3) + lines([0xF0, 0, 0x3C, 0]),
    "cga.pcx": header(2, 1, 8, 2, 2, version=2, palette=b"\x10\0\0\x60")
    + lines([0x1B, 0xE4], [0x55, 0xAA]),
    "packed16.pcx": header(4, 1, 3, 2, 2, palette=colours(16)) + lines([0x1E, 0xF0], [0x23, 0x40]),
    "vga256.pcx": header(8, 1, 4, 2, 4) + lines([0, 1, 2, 255], [9, 9, 9, 9]) + vga_palette(),
    "grey.pcx": header(8, 1, 3, 2, 4, palette_info=2) + lines([0, 0x80, 0xFF, 0], [1, 2, 3, 0]),
    "rgb24.pcx": header(8, 3, 3, 2, 4)
    + lines([1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0], [0xC0] * 4 + [0] * 8),
    "rgba32.pcx": header(8, 4, 2, 1, 2) + lines([200, 16, 100, 32, 50, 48, 128, 255]),
    "stored.pcx": header(8, 1, 2, 2, 2, encoding=0, palette_info=2) + bytes([0xC5, 1, 2, 0xFF]),
    "run-across-lines.pcx": header(8, 3, 2, 2, 2, xmin=5, ymin=7) + bytes([0xC7, 0x10, 0xC5, 0x20]),
    "truncated.pcx": header(8, 1, 4, 4, 4, palette_info=2) + lines([1, 2, 3, 4]) + b"\xc3",
    # Lines long enough for the decoder's bulk paths.
    "wide-grey.pcx": header(8, 1, 150, 2, 150, palette_info=2)
    + rle(bytes((i * 7 // 5) % 256 if i % 50 < 30 else 0xC7 for i in range(300))),
    "wide-rgb24.pcx": header(8, 3, 37, 1, 38)
    + lines(list(range(38)) + [0x20] * 38 + list(range(0xC0, 0xC0 + 38))),
    "short-palette.pcx": header(8, 1, 2, 1, 2) + lines([1, 2]) + vga_palette()[:40],
}


def dcx(pages):
    table = struct.pack("<I", 0x3ADE68B1)
    offset = 4 + 4 * (len(pages) + 1)
    for page in pages:
        table += struct.pack("<I", offset)
        offset += len(page)
    return table + struct.pack("<I", 0) + b"".join(pages)


FILES["pages.dcx"] = dcx([FILES["packed16.pcx"], FILES["grey.pcx"]])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in FILES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
