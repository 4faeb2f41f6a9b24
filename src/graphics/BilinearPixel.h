#pragma once

// The bilinear pieces shared by the resamplers and the transformers, inline because they run
// once a destination pixel.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/Bitmap32.h"

namespace velmora {

inline constexpr uint32_t kBilinearOne = 128;  // weight of a whole pixel (7 fractional bits)

// Plain interpolation of the four pixels, all four channels alike, each channel
// (sum of weight x value + 2^13) >> 14; the weights add up to 128 x 128.
inline Color32 StraightBilinear(Color32 p00, Color32 p01, Color32 p10, Color32 p11, uint32_t w00,
                                uint32_t w01, uint32_t w10, uint32_t w11) noexcept {
  constexpr uint32_t kHalf = kBilinearOne * kBilinearOne / 2;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p01))), zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p10)), _mm_cvtsi32_si128(int(p11))), zero);
  __m128i sum = _mm_add_epi32(_mm_madd_epi16(top, _mm_set1_epi32(int(w00 | (w01 << 16)))),
                              _mm_madd_epi16(bottom, _mm_set1_epi32(int(w10 | (w11 << 16)))));
  sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(int(kHalf))), 14);
  sum = _mm_packs_epi32(sum, sum);
  return static_cast<Color32>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
  Color32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = ((p00 >> shift) & 0xFF) * w00 + ((p01 >> shift) & 0xFF) * w01 +
                       ((p10 >> shift) & 0xFF) * w10 + ((p11 >> shift) & 0xFF) * w11;
    out |= ((v + kHalf) >> 14) << shift;
  }
  return out;
#endif
}

// One axis of a bilinear sample at continuous coordinate c (pixel centres at half-integers):
// the first tap floor(c - 0.5) and the second tap's weight, (c - 0.5 - floor) x 128 rounded half
// up; a weight of 128 moves on to the next tap with weight 0. Plain integer steps give exactly
// std::floor and std::lround here (the rounded value is never negative, and t - trunc(t) is
// exact), without two library calls a sample.
struct BilinearAxis {
  int index;
  uint32_t weight;
};
inline BilinearAxis BilinearAxisAt(double c) noexcept {
  const double t = c - 0.5;
  int i = static_cast<int>(t);
  if (t < i) --i;
  const double scaled = (t - i) * kBilinearOne;
  uint32_t f = static_cast<uint32_t>(scaled);
  f += scaled - f >= 0.5 ? 1 : 0;
  if (f == kBilinearOne) return {i + 1, 0};
  return {i, f};
}

}  // namespace velmora
