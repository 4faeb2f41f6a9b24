#pragma once

// Picture frames: a frame built from one small tile (a straight piece of the frame's top side,
// outer edge at the top) round the effect target, which grows by the frame width on every side.

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

// The frame sizes offered: per cent of the target's width.
inline constexpr int kMinFramePercent = 1;
inline constexpr int kMaxFramePercent = 35;

// The frame width S in output pixels: Round(percent / 100 x width), the same on all four sides
// although taken from the width alone; at least 1, so a narrow target still gets a frame and the
// tile scale tw / S is defined.
int FrameWidth(int target_width, int percent) noexcept;

// A square tile made from any tile: a square one as it is; otherwise stretched along the frame
// to th x th (the height carries the moulding's profile, outer to inner edge, which is kept).
Bitmap32 SquareFrameTile(const Bitmap32& tile);

// The frame canvas C at the tile's scale for a width x height target and frame width s:
// Round(tw / s x (width + 2 s)) by Round(th / s x (height + 2 s)), transparent inside. Each side
// is a strip of Round(C.width / tw) (top, bottom) or Round(C.height / th) (left, right) copies
// of its tile variant squeezed between the corners with nearest sampling: T at the top, T
// flipped at the bottom, T turned a quarter clockwise on the right and counter-clockwise on the
// left; each corner square is split along its diagonal between the two sides meeting there.
// Throws Error for a tile that is empty or not square, or a size below 1.
Bitmap32 FrameCanvas(const Bitmap32& tile, int width, int height, int s);

// The framed picture E: (W + 2 S) x (H + 2 S) holding the frame canvas resampled with linear
// interpolation and `target` at (S, S), copied (kOpaque) or blended by its per-pixel alpha at
// full strength (kBlend). The tile may have any shape (SquareFrameTile). Where the canvas at the
// tile's scale would exceed four times E's pixels (at least 16 M), as for a thin frame from a
// large tile, the tile is first reduced so that it does not. Throws Error for an empty tile or
// target, a percent outside 1..35 and a result beyond the picture limits.
Bitmap32 FramedBitmap(const Bitmap32& tile, const Bitmap32& target, DrawMode mode, int percent);

// The base image becomes its framed picture (copied opaquely); its drawing settings stay and the
// layers keep their coordinates. The card is not told.
void FrameBaseImage(CardDocument& doc, const Bitmap32& tile, int percent);
// The layer's bitmap becomes its framed picture, blended in at full strength (its opacity does
// not thin the picture inside its own frame); it keeps its opacity, is drawn in blend mode, and
// its Location keeps its top-left corner and display scale, so it grows on the card by 2 S times
// that scale. The card is not told.
void FrameLayerBitmap(BitmapLayer& layer, const Bitmap32& tile, int percent);

// "Add Picture Frame" on the effect target: the selected bitmap layer, or the base image when
// no layer is selected (nothing happens while a frame is selected), framed as above; a layer is
// then deselected and selected again so the rubber band takes its new rectangle, and the card is
// told.
void BuildFrame(CardDocument& doc, const Bitmap32& tile, int percent);

}  // namespace velmora
