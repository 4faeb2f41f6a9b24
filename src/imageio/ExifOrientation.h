#pragma once

// The orientation a camera records in a JPEG's Exif block (tag 0x0112): how the stored rows must
// be turned or mirrored to show the photo the way it was taken.

#include <cstdint>
#include <span>

#include "graphics/Bitmap32.h"

namespace velmora {

// 1 = stored as shown; 2 mirrored left to right; 3 turned half round; 4 mirrored top to bottom;
// 5 mirrored along the main diagonal; 6 to be turned a quarter clockwise; 7 mirrored along the
// other diagonal; 8 to be turned a quarter counter-clockwise.
using ExifOrientation = int;

// The orientation in the payload of an APP1 marker ("Exif\0\0" and a TIFF structure); 1 when it
// is not an Exif block, has no orientation or holds a value outside 1..8. Never reads outside
// `app1`.
ExifOrientation OrientationOfExif(std::span<const uint8_t> app1) noexcept;

// True for the orientations that swap width and height (5..8).
inline bool SwapsSides(ExifOrientation orientation) noexcept {
  return orientation >= 5 && orientation <= 8;
}

// The picture as it is to be shown.
Bitmap32 Oriented(Bitmap32 picture, ExifOrientation orientation);

}  // namespace velmora
