#pragma once

// Picture-frame tiles drawn from a moulding profile: the frame's cross-section as parts (lip,
// cove, bead, flat, ...) from its outer edge to its inner edge, each a height over its width and
// a finish, lit and shaded into a square tile that shows a short straight piece of the frame's
// top side, outer edge at the top. Whatever varies along the frame repeats with periods that
// divide the tile's width, so the tile repeats seamlessly left to right.

#include <QImage>
#include <QRgb>
#include <functional>
#include <vector>

#include "Procedural.h"

namespace velmora::content {

// How a part takes the light: a metal maps how lit it is through its colour ramp (dark to
// highlight); any other finish is its colour, shaded, with a highlight of `gloss`.
struct Finish {
  std::vector<ColourStop> ramp;                    // a metal when not empty
  std::function<QRgb(double x, double y)> colour;  // otherwise: the colour at a point of the tile
  double gloss = 0.3;
  double shininess = 24;
  double brushed = 0;  // strength of fine streaks along the frame, as on burnished metal
};

// The height (pixels above the wall) across a part: t from 0 at the part's outer side to 1 at its
// inner side, u along the frame from 0 to 1 across the tile (it repeats with the tile).
using HeightFn = std::function<double(double t, double u)>;

struct MouldingPart {
  double width;  // relative: the parts' widths are scaled to fill the tile
  HeightFn height;
  int finish;  // index into Moulding::finishes
};

struct Moulding {
  std::vector<MouldingPart> parts;  // from the outer edge inwards
  std::vector<Finish> finishes;
};

// Shapes of parts. `from` and `to` are the heights at the part's outer and inner sides.
HeightFn Flat(double from, double to);
// A rounded part rising `bulge` above the straight line from `from` to `to`.
HeightFn Round(double from, double to, double bulge);
// A hollow curve: steep at its outer side, levelling out towards the inner side.
HeightFn Cove(double from, double to);
// A row of `count` beads a tile, standing `height` above `base`.
HeightFn Beads(double base, double height, int count);
// `count` twisted strands of a rope a tile, each slanting by `slant` strands across the part.
HeightFn Rope(double base, double height, int count, double slant);

// The moulding shaded as a side x side tile (opaque), supersampled so edges and beads are
// smooth. Lit from in front and a little from outside, so on the built frame every side is lit
// alike from its outer edge.
QImage RenderMoulding(const Moulding& moulding, int side);

// Finishes often used: a metal ramp from shadow to highlight, and a plain colour.
Finish Metal(std::vector<ColourStop> ramp, double gloss = 0.45);
Finish Painted(QRgb colour, double gloss = 0.25, double shininess = 24);

}  // namespace velmora::content
