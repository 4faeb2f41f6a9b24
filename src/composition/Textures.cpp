#include "composition/Textures.h"

#include <algorithm>

#include "composition/Fills.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr TextureSize kSizes[] = {
    {"actual", "Actual size", 0},
    {"10", "10%", 10},
    {"15", "15%", 6.7},
    {"20", "20%", 5},
    {"25", "25%", 4},
};

// The entry at `index`; Error for an index beyond the list.
const TextureSize& SizeAt(int index) {
  if (index < 0 || index >= int(std::size(kSizes))) {
    throw Error("no texture size " + std::to_string(index));
  }
  return kSizes[index];
}

}  // namespace

std::span<const TextureSize> TextureSizes() { return kSizes; }

int TextureTileWidth(int card_width, int size_index) {
  const double divisor = SizeAt(size_index).divisor;
  return divisor == 0 ? 0 : RoundHalfEvenInt(card_width / divisor);
}

void ApplyTexture(const std::string& path, int size_index, int card_width, Bitmap32& target) {
  if (SizeAt(size_index).divisor == 0) {
    TilePic(path, target);
    return;
  }
  ApplyTexture(LoadPicture(path), size_index, card_width, target);
}

void ApplyTexture(const Bitmap32& texture, int size_index, int card_width, Bitmap32& target) {
  if (SizeAt(size_index).divisor == 0 || texture.empty()) {
    TileBitmap(texture, target);
    return;
  }
  const int tw = TextureTileWidth(card_width, size_index);
  const int th = RoundHalfEvenInt(double(tw) * texture.height() / texture.width());
  const Bitmap32 tile = Resized(texture, std::max(1, tw), std::max(1, th), StretchFilter::kLinear);
  TileBitmap(tile, target);
}

}  // namespace velmora
