#pragma once

// The fills of the card's background and of selectors: two-colour gradients and tiling. Plain
// routines on bitmaps; every pixel they write is opaque.

#include <string>

#include "graphics/Bitmap32.h"

namespace velmora {

// Horizontal gradient over the whole of `target` (its size is the caller's): channel k of column
// x is k(colour1) - Round((x / W) x (k(colour1) - k(colour2))), the division real and done first,
// halves rounded to even. The left column is colour1; colour2 is approached, not reached.
void Gradient(Color32 colour1, Color32 colour2, Bitmap32& target) noexcept;
// The same down the rows: row y from colour1 at the top.
void GradientDown(Color32 colour1, Color32 colour2, Bitmap32& target) noexcept;

// `tile` copied (opaque, no blending) over the whole of `target` from its top-left corner in a
// grid of tile-sized cells; the last row and column of cells are cut by the edges. An empty tile
// changes nothing.
void TileBitmap(const Bitmap32& tile, Bitmap32& target) noexcept;
// The picture file tiled over `target` as TileBitmap does. A file that does not exist changes
// nothing; one that cannot be read throws Error.
void TilePic(const std::string& path, Bitmap32& target);

}  // namespace velmora
