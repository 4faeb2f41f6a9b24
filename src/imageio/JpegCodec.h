#pragma once

// JPEG through libjpeg-turbo: grey, YCbCr/RGB and CMYK/YCCK pictures in, baseline YCbCr out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSource.h"

namespace velmora {

// An opaque picture, turned as its Exif orientation says. A stream that ends before the last
// row, or whose scan is cut short by a marker, is an error ("truncated"); a missing end marker
// after complete rows is not.
Bitmap32 ReadJpeg(ByteSource& source);

// The same picture for showing it fitted into `box` (FittedSize): decoded at the smallest scale
// n/8, n = 1..8 (libjpeg's DCT scaling), whose picture still covers the fitted size in both
// directions. `full` receives the size of the picture as shown (sides swapped for a photo that
// is turned a quarter).
Bitmap32 ReadJpegForBox(ByteSource& source, IntSize box, IntSize& full);

// The picture without its alpha, at quality 1..100 (libjpeg's scaling of the standard tables,
// 4:2:0 chroma subsampling, the default accurate integer DCT). Throws Error for another quality.
std::vector<uint8_t> EncodeJpeg(const Bitmap32& picture, int quality);

}  // namespace velmora
