#pragma once

// Open clip art made into pictures of the program's own: rendered so that the drawing itself has
// a chosen size, and keyed for the clip-art rule, which cuts out exactly the colour of pixel
// (1, h - 1) and nothing else.

#include <QImage>
#include <QRect>

#include "ContentSupport.h"

namespace velmora::content {

// The background of keyed clip art: just off white, so a picture looks right even where the key
// is not cut out, and the drawing never holds it.
inline constexpr QRgb kClipArtKey = 0xFFFEFEFE;
// What a drawing pixel of the key's colour becomes, so the key never punches a hole in it.
inline constexpr QRgb kClipArtKeyStandIn = 0xFFFDFDFD;
// Background around the drawing: pixel (1, h - 1) always lies in it.
inline constexpr int kClipArtPadding = 4;
// Background the drawing encloses (the inside of a ring) is keyed like the rest when it has at
// least this many pixels (4-connected); a smaller pocket is a pinhole between strokes and takes
// the colour of the drawing around it, so cutting out the key never leaves specks in a drawing.
inline constexpr int kMinEnclosedBackground = 16;

// The bounds of the pixels at least half opaque; empty when there are none.
QRect DrawingBounds(const QImage& image);

// `svg` rendered (premultiplied, with its transparency) at the scale that gives the drawing
// itself, not its page, `drawing_side` pixels on its longer side. Throws Error for an empty
// drawing.
QImage RasteriseDrawing(const Context& context, const fs::path& svg, int drawing_side);

// The keyed clip-art picture of a rendered drawing (opaque RGB32): cut to the drawing with
// kClipArtPadding pixels around it; every pixel at least half opaque is drawing, shown as over
// white (kClipArtKeyStandIn where that gives the key), every other pixel kClipArtKey, except the
// pinholes that kMinEnclosedBackground describes. Throws Error for an empty drawing.
QImage KeyClipArt(const QImage& rendered);

}  // namespace velmora::content
