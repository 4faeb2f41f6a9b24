#pragma once

// Tiling a texture file over a picture at one of the texture dialog's sizes.

#include <span>
#include <string>
#include <string_view>

#include "graphics/Bitmap32.h"

namespace velmora {

// The texture dialog's "Size" list, in its order: "Actual size", "10%", "15%", "20%", "25%".
struct TextureSize {
  std::string_view id;    // stable: "actual", "10", "15", "20", "25"
  std::string_view text;  // the list entry
  double divisor;         // of the card's width; 0 for the file's own size
};
std::span<const TextureSize> TextureSizes();
inline constexpr int kDefaultTextureSize = 2;  // "15%"

// The width of one tile for a card `card_width` wide: Round(card_width / divisor), halves to
// even (1000 at "15%" gives 149); 0 for "Actual size".
int TextureTileWidth(int card_width, int size_index);

// The texture file tiled over the whole of `target` from its top-left corner. "Actual size" tiles
// the file as it is (TilePic: a file that does not exist changes nothing); the other sizes
// resample it linearly to a tile TextureTileWidth(card_width) wide and Round(tw x h / w) high
// (its proportions kept; at least 1 x 1), then tile that. Throws Error for a file that cannot be
// read (and, for the scaled sizes, one that does not exist).
void ApplyTexture(const std::string& path, int size_index, int card_width, Bitmap32& target);
// The same with the texture already read (a caller that reads it before taking its undo step).
void ApplyTexture(const Bitmap32& texture, int size_index, int card_width, Bitmap32& target);

}  // namespace velmora
