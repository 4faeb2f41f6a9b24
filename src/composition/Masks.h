#pragma once

// Layer masks: a greyscale picture whose brightness becomes a layer's alpha.

#include <cstdint>

#include "graphics/PixelMath.h"

namespace velmora {

// The alpha a mask pixel gives: (61 R + 174 G + 21 B) >> 8 (white 255, black 0, mid-grey 128 128,
// pure red 60, green 173, blue 20).
constexpr uint8_t MaskOf(Color32 p) noexcept {
  return uint8_t((61 * RedOf(p) + 174 * GreenOf(p) + 21 * BlueOf(p)) >> 8);
}

}  // namespace velmora
