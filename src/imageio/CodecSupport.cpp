/*
 * Shared codec helpers: errors thrown with the picture name as prefix, size checks made before
 * pixels are allocated, and two passes that rewrite every pixel's alpha.
 */
#include "imageio/CodecSupport.h"

#include "graphics/Error.h"

namespace velmora {

void FailPicture(const std::string& name, const std::string& reason) {
  throw Error(name + ": " + reason);
}

void CheckDecodedSize(int64_t width, int64_t height, const std::string& name) {
  // Zero and negative sides fail here, with their values in the message, before the program's
  // limits are checked.
  if (width < 1 || height < 1) {
    FailPicture(name,
                "invalid picture size: " + std::to_string(width) + " x " + std::to_string(height));
  }
  CheckPictureSize(width, height, name);
}

void CheckCompressedSize(int64_t width, int64_t height, uint64_t available, uint64_t needed,
                         const std::string& name) {
  // width and height serve only the message; the test is on the byte counts alone.
  if (available < needed) {
    FailPicture(name, "truncated: too little data for a " + std::to_string(width) + " x " +
                          std::to_string(height) + " picture");
  }
}

void FlattenOntoWhite(Bitmap32& picture) noexcept {
  Color32* p = picture.Bits();
  const size_t n = picture.PixelCount();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = AlphaOf(p[i]);
    // Blends c over 255 by a, rounded to nearest: a = 128, c = 0 gives (0 + 32385 + 127) / 255 =
    // 127; a = 0 gives 255.
    auto over_white = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    p[i] = MakeColor32(255, over_white(RedOf(p[i])), over_white(GreenOf(p[i])),
                       over_white(BlueOf(p[i])));
  }
}

void MakeOpaque(Bitmap32& picture) noexcept {
  Color32* p = picture.Bits();
  const size_t n = picture.PixelCount();
  // The alpha is the top byte of each Color32, so this OR sets it to 255 and leaves the colour
  // bytes as they were.
  for (size_t i = 0; i < n; ++i) p[i] |= 0xFF000000u;
}

}  // namespace velmora
