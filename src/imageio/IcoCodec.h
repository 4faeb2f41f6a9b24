#pragma once

// Windows icons: the largest image of the file, stored as a bitmap or as a PNG.

#include <cstdint>
#include <span>
#include <string>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSource.h"

namespace velmora {

// The entry with the most pixels by the directory (then the most bits per pixel; then the
// first), opaque: where the icon is transparent (its alpha, else its mask) it shows white.
Bitmap32 ReadIco(ByteSource& source);

}  // namespace velmora
