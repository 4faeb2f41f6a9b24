#pragma once

// TIFF through libtiff: the first page of anything libtiff's RGBA interface reads, in; 8-bit RGB
// with LZW compression, out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSource.h"

namespace velmora {

// The first page, opaque.
Bitmap32 ReadTiff(ByteSource& source);

// One page, RGB 8 bits per sample (alpha dropped), LZW with horizontal differencing.
std::vector<uint8_t> EncodeTiff(const Bitmap32& picture);

}  // namespace velmora
