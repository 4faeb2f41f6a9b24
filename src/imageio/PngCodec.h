#pragma once

// PNG through libpng: every colour type and bit depth in, 8-bit RGB or RGBA out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSink.h"
#include "imageio/ByteSource.h"

namespace velmora {

enum class PngAlpha : uint8_t { kDrop, kKeep };

// The picture: palettes are expanded, 16-bit samples scaled to 8 bits with rounding, grey
// becomes red = green = blue. Any transparency (alpha channel or tRNS) is dropped, so the
// picture is opaque, unless `alpha` is kKeep.
Bitmap32 ReadPng(ByteSource& source, PngAlpha alpha = PngAlpha::kDrop);

// 8 bits per sample, not interlaced, adaptive filters. with_alpha: RGBA with the picture's alpha;
// otherwise RGB with the alpha dropped. Large pictures compress on several threads.
void WritePng(const Bitmap32& picture, bool with_alpha, ByteSink& sink);

}  // namespace velmora
