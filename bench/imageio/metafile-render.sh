#!/usr/bin/env bash
# Whole-process time of `velmora-tool render` for a typical clip-art metafile (about 250
# filled and outlined shapes on a 400 x 400 frame, EMF and WMF) beside the same picture as a PNG
# in the same run, with hyperfine. The files are written here from the record layouts with a
# fixed random seed, so every run measures the same drawing.
#   bench/imageio/metafile-render.sh [BUILD]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${1:-build}/bin/velmora-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import math, random, struct, sys
out = sys.argv[1]
rng = random.Random(7)
colors = [0x3050D0, 0x20A040, 0xE08020, 0xC02060, 0x404040, 0x80C0F0, 0xF0E060, 0x6030A0]
shapes = []
for i in range(250):
    cx, cy, r = rng.uniform(20, 380), rng.uniform(20, 380), rng.uniform(8, 60)
    n = rng.choice([3, 4, 6, 8, 12, 16])
    angles = [2 * math.pi * k / n for k in range(n)]
    pts = [(int(cx + r * rng.uniform(0.5, 1) * math.cos(a)),
            int(cy + r * rng.uniform(0.5, 1) * math.sin(a))) for a in angles]
    shapes.append((rng.choice(colors), rng.choice(colors), pts, i % 5 == 0))

def emf_rec(kind, body):
    return struct.pack("<II", kind, 8 + len(body)) + body
recs = []
for k, (fill, line, pts, curve) in enumerate(shapes):
    recs += [emf_rec(39, struct.pack("<IIII", 1, 0, fill, 0)), emf_rec(37, struct.pack("<I", 1)),
             emf_rec(38, struct.pack("<IIiiI", 2, 0, 2, 0, line)), emf_rec(37, struct.pack("<I", 2))]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    body = struct.pack("<4iI", min(xs), min(ys), max(xs), max(ys), len(pts))
    body += b"".join(struct.pack("<hh", *p) for p in pts)
    if curve and (len(pts) - 1) % 3 == 0:
        recs.append(emf_rec(85, body))   # EMR_POLYBEZIER16
    else:
        recs.append(emf_rec(86, body))   # EMR_POLYGON16
    recs += [emf_rec(40, struct.pack("<I", 1)), emf_rec(40, struct.pack("<I", 2))]  # DELETEOBJECT
recs.append(emf_rec(14, struct.pack("<III", 0, 16, 20)))
body = b"".join(recs)
head = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, 399, 399, 0, 0, 10160, 10160, 0x464D4520,
                   0x10000, 88 + len(body), len(recs) + 1, 3, 0, 0, 0, 0, 1000, 1000, 254, 254)
open(f"{out}/clip.emf", "wb").write(head + body)

def wmf_rec(function, body):
    return struct.pack("<IH", (6 + len(body)) // 2, function) + body
recs = [wmf_rec(0x020B, struct.pack("<hh", 0, 0)), wmf_rec(0x020C, struct.pack("<hh", 400, 400))]
for fill, line, pts, curve in shapes:
    recs += [wmf_rec(0x02FC, struct.pack("<HIH", 0, fill, 0)), wmf_rec(0x012D, struct.pack("<H", 0)),
             wmf_rec(0x02FA, struct.pack("<HhhI", 0, 2, 0, line)), wmf_rec(0x012D, struct.pack("<H", 1)),
             wmf_rec(0x0324, struct.pack("<H", len(pts)) + b"".join(struct.pack("<hh", *p) for p in pts)),
             wmf_rec(0x01F0, struct.pack("<H", 0)), wmf_rec(0x01F0, struct.pack("<H", 1))]
recs.append(wmf_rec(0, b""))
body = b"".join(recs)
data = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, 2, max(len(r) for r in recs) // 2, 0) + body
place = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, 0, 0, 400, 400, 96, 0)
checksum = 0
for i in range(0, 20, 2):
    checksum ^= struct.unpack_from("<H", place, i)[0]
open(f"{out}/clip.wmf", "wb").write(place + struct.pack("<H", checksum) + data)
PY
"$tool" render "$work/clip.emf" "$work/clip.png"
ls -l "$work"/clip.* | awk '{print $5, $9}'
hyperfine -N -w 3 -r 30 \
  -n "render clip.png (baseline)" "$tool render $work/clip.png $work/out.png" \
  -n "render clip.emf" "$tool render $work/clip.emf $work/out.png" \
  -n "render clip.wmf" "$tool render $work/clip.wmf $work/out.png"
