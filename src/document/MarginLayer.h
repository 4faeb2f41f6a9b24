#pragma once

// Pictures the user picks from the program's own material (clip art, greetings) are put near the
// card's top-left corner, where they are then moved and resized like any layer.

#include "document/CardDocument.h"

namespace velmora {

// Drops a pending selection or crop frame, then adds `picture` as a new bitmap layer on top:
// every pixel made opaque (the file's own alpha is not used), blend mode, linear filter, at its
// own pixel size with a margin of Round(W / 100) (halves to even) from the card's left and top
// edges, W the base image's width. The new layer is selected.
BitmapLayer& AddMarginLayer(CardDocument& doc, Bitmap32 picture);

// The margin of a card W pixels wide.
int CardMargin(int card_width) noexcept;

}  // namespace velmora
