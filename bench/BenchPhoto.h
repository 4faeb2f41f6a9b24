#pragma once

// The benchmarks' stand-in for a photo: smooth waves in each channel, opaque, so it compresses
// and resamples like a picture rather than like noise or a flat colour.

#include <cmath>
#include <cstdint>

#include "graphics/Bitmap32.h"
#include "graphics/PixelMath.h"

namespace velmora::bench {

inline Bitmap32 WavePhoto(int width, int height) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = x / double(width), v = y / double(height);
      const auto level = [u, v](double phase, double scale) {
        return uint32_t(128 + 110 * std::sin(u * scale + phase) * std::cos(v * scale - phase));
      };
      b.SetPixel(x, y, MakeColor32(255, level(0.3, 7), level(1.9, 5), level(4.1, 11)));
    }
  }
  return b;
}

}  // namespace velmora::bench
