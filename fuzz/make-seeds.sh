#!/usr/bin/env bash
# Makes the seed corpus in fuzz/corpus/ from synthetic pictures: ImageMagick for the common
# variants, a few hand-made bitmaps (RLE4, top-down, bit fields) for what it does not write.
# The seeds are committed; run this again only to change them. Files named found-<sha1> are
# inputs that fuzzing found (a coverage-minimal merge, and any that once crashed); they are kept.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[ -x "$im" ] || im=convert
out=corpus
mkdir -p "$out"
find "$out" -type f ! -name 'found-*' -delete
mkdir -p "$out"/{bmp,jpeg,png,gif,tiff,ico,emf,wmf,any}
# PNG files would carry the time they were made.
nodate=(-define png:exclude-chunks=date,time)
grad=(-size 24x16 gradient:red-blue)
checks=(-size 16x16 pattern:checkerboard)

# BMP
$im "${grad[@]}" -type truecolor BMP3:$out/bmp/rgb24.bmp
$im "${grad[@]}" -colors 200 -type palette BMP3:$out/bmp/palette8.bmp
$im "${grad[@]}" -colors 12 -type palette BMP3:$out/bmp/palette4.bmp
$im "${checks[@]}" -monochrome BMP3:$out/bmp/mono.bmp
$im "${checks[@]}" -colors 8 -type palette -compress RLE BMP3:$out/bmp/rle8.bmp
$im "${grad[@]}" -define bmp:subtype=RGB565 BMP:$out/bmp/rgb565.bmp
$im -size 16x8 gradient:'rgba(255,0,0,0.2)'-'rgba(0,0,255,0.9)' BMP:$out/bmp/argb-v5.bmp
python3 - "$out/bmp" <<'PY'
import struct, sys
folder = sys.argv[1]
def bmp(name, width, height, bits, compression, palette, pixels, header=40, masks=b""):
    offset = 14 + header + len(masks) + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression,
                       len(pixels) if compression in (1, 2) else 0, 0, 0, len(palette), 0)
    info += bytes(header - 40)
    pal = b"".join(struct.pack("<BBBB", c & 255, (c >> 8) & 255, c >> 16, 0) for c in palette)
    data = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + masks + pal + pixels
    open(f"{folder}/{name}", "wb").write(data)
# RLE4 with runs, a literal, a move and both end marks.
bmp("rle4.bmp", 8, 4, 4, 2, [0x000000, 0xFF0000, 0x00FF00, 0x0000FF],
    bytes([8, 0x12, 0, 0, 0, 4, 0x01, 0x23, 0, 0, 0, 2, 2, 1, 4, 0x33, 0, 1]))
# Top-down 24 bits.
bmp("topdown24.bmp", 4, -3, 24, 0, [], bytes(range(36)))
# 32 bits in the program's own layout, alpha varying.
bmp("own32.bmp", 4, 2, 32, 0, [], bytes(i * 8 % 256 for i in range(32)))
# 32-bit bit fields after a 40-byte header, red in the low byte.
bmp("bitfields32.bmp", 2, 2, 32, 3, [], bytes(range(16)),
    masks=struct.pack("<III", 0xFF, 0xFF00, 0xFF0000))
PY

# JPEG
$im "${grad[@]}" -quality 75 $out/jpeg/baseline.jpg
$im "${grad[@]}" -quality 60 -interlace JPEG $out/jpeg/progressive.jpg
$im "${grad[@]}" -colorspace Gray -quality 80 $out/jpeg/grey.jpg
$im "${grad[@]}" -colorspace CMYK -quality 80 $out/jpeg/cmyk.jpg
$im "${grad[@]}" -sampling-factor 1x1 -quality 90 $out/jpeg/444.jpg
$im "${grad[@]}" -define jpeg:arithmetic-coding=true $out/jpeg/arithmetic.jpg 2>/dev/null || true

# PNG
$im "${checks[@]}" -monochrome "${nodate[@]}" PNG:$out/png/grey1.png
$im "${grad[@]}" -depth 16 "${nodate[@]}" PNG48:$out/png/rgb16.png
$im "${grad[@]}" -colors 6 -transparent red "${nodate[@]}" PNG8:$out/png/palette-trns.png
$im "${grad[@]}" -interlace PNG "${nodate[@]}" PNG24:$out/png/interlaced.png
$im -size 16x8 gradient:'rgba(255,0,0,0.2)'-'rgba(0,0,255,0.9)' "${nodate[@]}" PNG32:$out/png/rgba.png
$im -size 16x8 gradient:'graya(20%,0.3)'-'graya(90%,1)' -type GrayscaleAlpha "${nodate[@]}" PNG:$out/png/grey-alpha.png

# GIF
$im "${grad[@]}" -colors 32 $out/gif/plain.gif
$im "${grad[@]}" -colors 16 -interlace GIF $out/gif/interlaced.gif
$im "${grad[@]}" -colors 8 -transparent blue $out/gif/transparent.gif
$im -size 12x12 xc:red -size 12x12 xc:blue -loop 0 $out/gif/two-frames.gif

# TIFF
$im "${grad[@]}" -compress LZW $out/tiff/lzw.tif
$im "${grad[@]}" -compress Zip $out/tiff/zip.tif
$im "${grad[@]}" -compress RLE $out/tiff/packbits.tif
$im "${grad[@]}" -colorspace Gray -compress None $out/tiff/grey.tif
$im "${grad[@]}" -colors 8 -type palette $out/tiff/palette.tif
$im "${grad[@]}" -depth 8 -compress Zip -define tiff:tile-geometry=16x16 $out/tiff/tiled.tif
$im "${grad[@]}" -depth 16 $out/tiff/rgb16.tif
$im "${grad[@]}" -depth 8 -colorspace CMYK $out/tiff/cmyk.tif
$im "${grad[@]}" -compress JPEG -quality 70 $out/tiff/jpeg.tif
$im "${checks[@]}" -monochrome -compress Group4 $out/tiff/fax.tif

# ICO: bitmap entries, and a PNG entry for the 256 size
$im -size 16x16 gradient:red-blue \( +clone -resize 8x8 \) $out/ico/bitmaps.ico
$im -size 256x256 xc:green \( +clone -resize 16x16 \) $out/ico/with-png.ico

# Projects: tiny cards written byte by byte from the file layout (pictures as 32-bit BMP streams,
# 108-byte layer records, the size list and the trailer), not by the program's own writer.
mkdir -p $out/project
python3 - "$out/project" <<'PY'
import struct, sys
folder = sys.argv[1]
def bmp32(width, height, seed):
    pixels = bytes((seed * 37 + i * 11) % 256 for i in range(4 * width * height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels
def record(opacity, place, scaled=1, cropped=0, interpolate=1):
    r = bytes([6]) + b"bitmap" + bytes(65) + struct.pack("<I4f", opacity, *place)
    r += bytes([scaled, cropped]) + bytes(10) + bytes([interpolate]) + bytes(3)
    assert len(r) == 108
    return r
FRAME = bytes(108)
def project(name, base, layers=(), records=None):
    parts = list(layers) + [base]
    if records is not None:
        parts.append(b"".join(records))
    sizes = "".join(f"{len(p)}\r\n" for p in parts).encode()
    data = b"".join(parts) + sizes + struct.pack("<i", len(sizes) + 4)
    open(f"{folder}/{name}", "wb").write(data)
project("no-layers.vlm", bmp32(3, 2, 1))
project("two-layers.vlm", bmp32(4, 3, 2), [bmp32(2, 2, 3), bmp32(1, 3, 4)],
        [record(255, (0, 0, 2, 2)), record(128, (1.5, 0.25, 2.5, 3.25), interpolate=0)])
project("frame-between.vlm", bmp32(4, 4, 5), [bmp32(2, 1, 6), bmp32(1, 1, 7)],
        [record(255, (0, 0, 2, 1)), FRAME, record(64, (3, 3, 4, 4), cropped=1)])
project("scaled-far.vlm", bmp32(2, 2, 8), [bmp32(3, 2, 9)],
        [record(200, (-10.5, 20, 310.5, 220), scaled=0)])
project("band-only.vlm", bmp32(2, 3, 10), [], [FRAME])
PY

python3 - "$out" <<'PY'
# Metafiles, written from their record layouts: shapes, pens, mapping modes and text.
import struct, sys
out = sys.argv[1]
def emf_record(kind, body):
    return struct.pack("<II", kind, 8 + len(body)) + body
def emf(name, records, bounds, frame, handles=4, device=(1000, 1000), mm=(254, 254)):
    records = list(records) + [emf_record(14, struct.pack("<III", 0, 16, 20))]
    body = b"".join(records)
    header = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, *bounds, *frame, 0x464D4520, 0x10000,
                         88 + len(body), len(records) + 1, handles, 0, 0, 0, 0, *device, *mm)
    open(f"{out}/emf/{name}", "wb").write(header + body)
def brush(index, color):
    return [emf_record(39, struct.pack("<IIII", index, 0, color, 0)),
            emf_record(37, struct.pack("<I", index))]
def pen(index, style, width, color):
    return [emf_record(38, struct.pack("<IIiiI", index, style, width, 0, color)),
            emf_record(37, struct.pack("<I", index))]
def poly16(kind, points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return emf_record(kind, struct.pack("<4iI", min(xs), min(ys), max(xs), max(ys), len(points))
                      + b"".join(struct.pack("<hh", *p) for p in points))
def text_w(x, y, text):
    chars = text.encode("utf-16-le")
    pad = chars + bytes((-len(chars)) % 4)
    dx = b"".join(struct.pack("<I", 8) for _ in text)
    emrtext = struct.pack("<iiIII4iI", x, y, len(text), 76, 0, 0, 0, 0, 0, 76 + len(pad))
    return emf_record(84, struct.pack("<4iIff", 0, 0, -1, -1, 1, 0, 0) + emrtext + pad + dx)
def font_w(index, height, face):
    lf = struct.pack("<5i8B", height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0)
    lf += face.encode("utf-16-le").ljust(64, b"\0")
    return [emf_record(82, struct.pack("<I", index) + lf), emf_record(37, struct.pack("<I", index))]
emf("rectangle.emf", brush(1, 0x0000FF) + [emf_record(43, struct.pack("<4i", 0, 0, 20, 20))],
    (0, 0, 39, 19), (0, 0, 1016, 508))
emf("shapes-anisotropic.emf",
    [emf_record(17, struct.pack("<I", 8)), emf_record(9, struct.pack("<ii", 1000, 500)),
     emf_record(11, struct.pack("<ii", 100, 50))]
    + pen(1, 0, 20, 0x00008000) + brush(2, 0x00FF8000)
    + [emf_record(42, struct.pack("<4i", 100, 50, 600, 450)),
       poly16(86, [(50, 50), (950, 100), (500, 480)]),
       poly16(85, [(0, 250), (300, 0), (700, 500), (1000, 250)])],
    (0, 0, 99, 49), (0, 0, 2540, 1270))
emf("text.emf", font_w(1, -16, "Liberation Sans")
    + [emf_record(24, struct.pack("<I", 0x000080)), text_w(4, 4, "Velmora")],
    (0, 0, 79, 23), (0, 0, 2032, 610))

def wmf_record(function, body):
    return struct.pack("<IH", (6 + len(body)) // 2, function) + body
def wmf(name, records, placeable=None, objects=4):
    records = list(records) + [wmf_record(0, b"")]
    body = b"".join(records)
    largest = max(len(r) for r in records) // 2
    data = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, objects, largest, 0) + body
    if placeable:
        head = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, *placeable, 0)
        checksum = 0
        for i in range(0, 20, 2):
            checksum ^= struct.unpack_from("<H", head, i)[0]
        data = head + struct.pack("<H", checksum) + data
    open(f"{out}/wmf/{name}", "wb").write(data)
def window(x, y, w, h):
    return [wmf_record(0x020B, struct.pack("<hh", y, x)), wmf_record(0x020C, struct.pack("<hh", h, w))]
def wbrush(color):
    return [wmf_record(0x02FC, struct.pack("<HIH", 0, color, 0))]
def wpen(style, width, color):
    return [wmf_record(0x02FA, struct.pack("<HhhI", style, width, 0, color))]
def select(i):
    return wmf_record(0x012D, struct.pack("<H", i))
wmf("rectangle.wmf", window(0, 0, 40, 20) + wbrush(0x0000FF) + [select(0)]
    + wpen(5, 0, 0) + [select(1), wmf_record(0x041B, struct.pack("<4h", 20, 20, 0, 0))],
    (0, 0, 40, 20, 96))
wmf("shapes-no-placeable.wmf",
    [wmf_record(0x0103, struct.pack("<H", 8))] + window(0, 0, 1000, 500)
    + wpen(0, 10, 0x008000) + [select(0)] + wbrush(0xFF8000) + [select(1),
       wmf_record(0x0418, struct.pack("<4h", 450, 600, 50, 100)),
       wmf_record(0x0324, struct.pack("<H6h", 3, 50, 50, 950, 100, 500, 480)),
       wmf_record(0x0325, struct.pack("<H8h", 4, 0, 250, 300, 0, 700, 500, 1000, 250))])
face = b"Liberation Sans\0"
wmf("text.wmf", window(0, 0, 1440, 480)
    + [wmf_record(0x02FB, struct.pack("<5h8B", -240, 0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0) + face),
       select(0), wmf_record(0x0209, struct.pack("<I", 0x800000)),
       wmf_record(0x0521, struct.pack("<H", 8) + b"Velmora!" + struct.pack("<hh", 60, 60)),
       wmf_record(0x0A32, struct.pack("<hhHH", 300, 60, 4, 0) + b"card")],
    (0, 0, 1440, 480, 1440))
PY

# The signature-sniffing reader gets one of each.
cp $out/bmp/rle8.bmp $out/jpeg/progressive.jpg $out/png/palette-trns.png \
   $out/gif/transparent.gif $out/tiff/lzw.tif $out/ico/bitmaps.ico $out/emf/text.emf \
   $out/wmf/rectangle.wmf $out/any/
du -sh "$out"
