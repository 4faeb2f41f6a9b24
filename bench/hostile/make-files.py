#!/usr/bin/env python3
"""Writes the hostile picture and project files that bench/hostile/run-hostile.sh measures.

Each is built byte by byte from the file formats, so the set does not depend on the program's
own writers; the one JPEG starts from a small real file given on the command line. Prints one
line a file: its name and the honest decoded size in bytes (what the picture it really holds
takes at 4 bytes a pixel; 0 for a file that holds no picture).

    make-files.py OUT_DIR               writes baseline-64x64.bmp only (to make the JPEG from)
    make-files.py OUT_DIR SMALL_JPEG    writes the whole set
"""
import os
import struct
import sys
import zlib


def rle_bmp(width, height, rows_ended):
    """An 8-bit RLE BMP: every row ended (a blank picture the file really holds), or only the end
    of the bitmap."""
    data = b"\0\0" * (height - 1) + b"\0\1" if rows_ended else b"\0\1"
    offset = 14 + 40 + 8
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 0, 0, 2, 0)
    return head + info + b"\0\0\0\0\xff\xff\xff\0" + data


def jpeg_claiming(small, width, height):
    b = bytearray(small)
    at = b.index(b"\xff\xc0")
    b[at + 5:at + 9] = struct.pack(">HH", height, width)
    return bytes(b)


def gif_claiming(width, height):
    screen = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"
    image = b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    return screen + image + b"\x02\x07\x84\x8f\xa9\xcb\xed\x0f\x63\x00;"


def tiff_without_data(width, height):
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, 1), (262, 3, 1),
               (273, 4, 122), (277, 3, 1), (278, 4, height), (279, 4, width * height)]
    ifd = struct.pack("<H", len(entries))
    for tag, kind, value in entries:
        ifd += struct.pack("<HHII", tag, kind, 1, value)
    return b"II*\0" + struct.pack("<I", 8) + ifd + b"\0\0\0\0"


def png_chunk(kind, data, length=None):
    length = len(data) if length is None else length
    return struct.pack(">I", length) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, text_length):
    ihdr = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    text = png_chunk(b"tEXt", b"Comment\0hi", text_length)
    idat = png_chunk(b"IDAT", zlib.compress(b"\0\0\0\0"))
    return b"\x89PNG\r\n\x1a\n" + ihdr + text + idat + png_chunk(b"IEND", b"")


def project(layers, base):
    """A project: the layer pictures bottom first, the base, one bitmap record a layer, the size
    list and its length."""
    record = bytearray(108)
    record[0] = 6
    record[1:7] = b"bitmap"
    record[72] = 255
    record[76:92] = struct.pack("<ffff", 0, 0, 1, 1)
    records = bytes(record) * len(layers)
    pictures = layers + [base]
    sizes = "".join("%d\r\n" % len(p) for p in pictures) + "%d\r\n" % len(records)
    return b"".join(pictures) + records + sizes.encode() + struct.pack("<I", len(sizes) + 4)


def small_bmp(width, height):
    rows = b"\x80\x40\x20\xff" * width * height
    head = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    return head + struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(rows), 0, 0, 0,
                              0) + rows


def main():
    out = sys.argv[1]
    if len(sys.argv) < 3:
        with open(os.path.join(out, "baseline-64x64.bmp"), "wb") as f:
            f.write(small_bmp(64, 64))
        return
    with open(sys.argv[2], "rb") as f:
        jpeg = f.read()
    hostile = rle_bmp(16384, 16384, False)
    files = [
        ("baseline-64x64.bmp", small_bmp(64, 64), 64 * 64 * 4),
        ("rle-16384-64-bytes.bmp", hostile, 0),
        ("jpeg-16000-header.jpg", jpeg_claiming(jpeg, 16000, 16000), 0),
        ("gif-16384-40-bytes.gif", gif_claiming(16384, 16384), 0),
        ("tiff-16000-without-data.tif", tiff_without_data(16000, 16000), 0),
        ("png-text-2gb.png", png(1, 1, 0x7FFFFFF0), 0),
        ("png-16000-header.png", png(16000, 16000, 10), 0),
        ("project-8-hostile-layers.vlm", project([hostile] * 8, small_bmp(2, 2)), 0),
        ("rle-6000x4000-honest.bmp", rle_bmp(6000, 4000, True), 6000 * 4000 * 4),
    ]
    for name, data, honest in files:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(name, honest)
    # A small real JPEG followed by 2 GB of holes: the reader must not take the file whole.
    sparse = os.path.join(out, "sparse-2gb.jpg")
    with open(sparse, "wb") as f:
        f.write(jpeg)
        f.truncate(2 << 30)
    print("sparse-2gb.jpg", 64 * 64 * 4)


if __name__ == "__main__":
    main()
