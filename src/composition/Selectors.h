#pragma once

// Selectors: coloured panels laid over the card's background and under every other layer, so
// that the middle of a collage stands out. A selector is an ordinary bitmap layer; only the way
// it is made sets it apart.

#include <cstdint>
#include <string>

#include "document/CardDocument.h"
#include "graphics/PixelMath.h"

namespace velmora {

// What a new selector is filled with: the Selector page's option and colours.
struct SelectorFill {
  enum class Kind : uint8_t { kSolid, kGradient, kTexture };
  Kind kind = Kind::kSolid;
  Color32 solid = 0xFFFFFFFF;    // for kSolid, and for kTexture until the texture is tiled
  bool vertical = false;         // the gradient's direction
  Color32 colour1 = 0xFFFF0080;  // the gradient's left or top edge
  Color32 colour2 = 0xFF0054E3;  // towards its right or bottom edge
};

// The selector's bitmap for a card of card_width x card_height: each side less a tenth of it,
// Round(side / 10) with halves to even (a 1000 x 700 card gives 900 x 630, a 15-pixel side 13).
int SelectorSide(int card_side) noexcept;
// Its margin on the card: Round(bitmap_width / 30) (900 gives 30, 13 gives 0).
int SelectorMargin(int bitmap_width) noexcept;

// "Add New Selector": a bitmap of SelectorSide x SelectorSide of the card filled opaque (solid
// colour for kSolid and kTexture; Gradient or GradientDown from colour1 to colour2), added as a
// bitmap layer drawn with blending at full opacity and the linear filter, stretched over the card
// less the margin on every side, selected, and moved to the bottom of the list, directly above
// the base image. Records no undo step. Without a card nothing is added and null is returned.
BitmapLayer* AddNewSelector(CardDocument& doc, const SelectorFill& fill);

// "Select texture" from the Selector page, after the texture dialog's OK: AddNewSelector, a
// "holst" undo step (the base image: Undo does not take the selector away), then the texture
// tiled over the whole of the selector's bitmap at the size of the texture dialog's list, its
// tile width measured on the card's width (ApplyTexture). The texture is read first: a file that
// cannot be read throws Error and adds no selector and no undo step.
BitmapLayer* AddTexturedSelector(CardDocument& doc, const SelectorFill& fill,
                                 const std::string& texture_path, int size_index);

}  // namespace velmora
