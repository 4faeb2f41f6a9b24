/*
 * Holds the table of tile sizes, turns a size index into a tile width measured on the card's
 * width, and tiles a texture file over a bitmap. At Actual size the file goes to TilePic
 * unchanged. At any other size it is first resized linearly to that width, with its proportions
 * kept.
 */
#include "composition/Textures.h"

#include <algorithm>

#include "composition/Fills.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// The divisors split the card's width: 10% is width / 10 and 25% is width / 4, while 15% is width
// / 6.7 (1000 gives 149.25, rounded to 149).
constexpr TextureSize kSizes[] = {
    {"actual", "Actual size", 0}, {"10", "10%", 10}, {"15", "15%", 6.7},
    {"20", "20%", 5},             {"25", "25%", 4},
};

}  // namespace

std::span<const TextureSize> TextureSizes() { return kSizes; }

int TextureTileWidth(int card_width, int size_index) {
  // Any index outside the table throws before a divisor is read.
  if (size_index < 0 || size_index >= int(std::size(kSizes))) {
    throw Error("no texture size " + std::to_string(size_index));
  }
  const double divisor = kSizes[size_index].divisor;
  return divisor == 0 ? 0 : RoundHalfEvenInt(card_width / divisor);
}

void ApplyTexture(const std::string& path, int size_index, int card_width, Bitmap32& target) {
  const int tw = TextureTileWidth(card_width, size_index);
  if (tw == 0) {
    TilePic(path, target);
    return;
  }
  const Bitmap32 source = LoadPicture(path);
  // The height keeps the file's proportions: a 300 x 200 file at a 149-pixel tile gives
  // Round(99.33) = 99.
  const int th = RoundHalfEvenInt(double(tw) * source.height() / source.width());
  // std::max keeps a very narrow card, or a very flat file, from asking for a tile with a zero
  // side.
  Bitmap32 tile = Resized(source, std::max(1, tw), std::max(1, th), StretchFilter::kLinear);
  TileBitmap(tile, target);
}

}  // namespace velmora
