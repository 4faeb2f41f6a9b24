#pragma once

// How the program shows its material, rebuilt from the rules of the features that use it, to
// look at the material through them and to test it: a frame built from a frame tile, the
// border list's icon of a pattern, a border band tiled from a pattern, and a texture tiled at a
// share of the card's width.

#include "graphics/Bitmap32.h"

namespace velmora {

// The frame builder: the tile's four orientations in strips of whole tiles squeezed with
// nearest sampling between the mitred corners, at the tile's scale, then resized (linear) to the
// frame width S = round(size_percent % of the picture's width) (at least 1) on every side, the
// picture copied into the middle. The tile must be square.
Bitmap32 FramePreview(const Bitmap32& tile, const Bitmap32& picture, int size_percent);

// The border list's 16 x 16 icon: the tile stretched (nearest) to (2w - 1) x (2h - 1) from the
// icon's top-left corner, what falls outside cut off, on white.
Bitmap32 PatternIcon(const Bitmap32& tile);

// The tile repeated over the whole target from its top-left corner, opaque, the last row and
// column of tiles cut by the edges.
void TileOver(const Bitmap32& tile, Bitmap32& target);

// A border of `width` pixels tiled from the pattern round the picture, with a contour of
// `contour` pixels in `contour_colour` between them.
Bitmap32 BorderPreview(const Bitmap32& pattern, const Bitmap32& picture, int width, int contour,
                       Color32 contour_colour);

// A texture tiled over a card `card_width` x `card_height` at the dialog's default size: tiles
// round(card_width / 6.7) wide, the texture's proportions kept, resized linearly.
Bitmap32 TexturePage(const Bitmap32& texture, int card_width, int card_height);

// A photo-like picture to frame: sky, sun and hills.
Bitmap32 SamplePhoto(int width, int height);

}  // namespace velmora
