#pragma once

// The photo-like picture the composition benchmarks work on: opaque, smooth waves in each
// channel, so no row or pixel repeats.

#include <cmath>

#include "graphics/Bitmap32.h"

namespace velmora::bench {

inline Bitmap32 WavePhoto(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = x / double(w), v = y / double(h);
      const auto level = [u, v](double phase, double scale) {
        return uint32_t(128 + 110 * std::sin(u * scale + phase) * std::cos(v * scale - phase));
      };
      b.SetPixel(x, y, MakeColor32(255, level(0.3, 7), level(1.9, 5), level(4.1, 11)));
    }
  }
  return b;
}

}  // namespace velmora::bench
