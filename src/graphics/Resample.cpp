/*
 * Stretches a source rectangle over a destination rectangle, writing only the pixels of a given
 * area, by one of three methods: nearest-pixel index tables, fixed-point bilinear sampling with
 * alpha-weighted colours, or a separable floating-point kernel (triangle or Mitchell) that widens
 * when shrinking. Each method first builds per-axis tap tables for the area's columns and rows. It
 * then splits the rows into ParallelRows bands, and each band has its own scratch buffers. Opaque
 * draws write straight into the destination; other modes build a line and pass it to BlendLine or
 * CombineLine with the master alpha. The kernel path sums each destination row vertically into
 * per-source-column totals and then reduces them horizontally, with SSE2 versions chosen at each
 * call by the global switch that UsePlainKernelLoops sets.
 */
#include "graphics/Resample.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "graphics/BilinearPixel.h"
#include "graphics/Parallel.h"

namespace velmora {
namespace {

// kOne is one whole pixel's weight along an axis; the header's 0..128 weights make it 128.
constexpr uint32_t kOne = kBilinearOne;
constexpr uint32_t kOne2 = kOne * kOne;  // of a whole pixel in two directions

// ---------------------------------------------------------------------------------------------
// Bilinear pieces.

// Colours weighted by each pixel's share of the alpha, so transparent pixels lend no colour.
Color32 WeightedBilinear(Color32 p00, Color32 p01, Color32 p10, Color32 p11, uint32_t w00,
                         uint32_t w01, uint32_t w10, uint32_t w11) noexcept {
  const Color32 p[4] = {p00, p01, p10, p11};
  // Each wa is a tap's bilinear weight times its alpha. The four bilinear weights add to kOne2, so
  // every wa is at most 16384 x 255, and v below stays under 2^31 even when every channel is 255.
  const uint32_t wa[4] = {w00 * (p00 >> 24), w01 * (p01 >> 24), w10 * (p10 >> 24),
                          w11 * (p11 >> 24)};
  const uint32_t sum_a = wa[0] + wa[1] + wa[2] + wa[3];
  // When every weighted tap is transparent there is no alpha to weight by, so the plain weights
  // decide the colour.
  if (sum_a == 0) return StraightBilinear(p00, p01, p10, p11, w00, w01, w10, w11);
  // Alpha is sum_a over kOne2, rounded, and the shift by 14 divides by 16384. Example: an opaque
  // pixel and a transparent one, half and half on one row (w00 = w01 = 8192), give sum_a = 2088960
  // and alpha (2088960 + 8192) >> 14 = 128.
  Color32 out = ((sum_a + kOne2 / 2) >> 14) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v += wa[i] * ((p[i] >> shift) & 0xFF);
    // Each channel is its alpha-weighted mean, rounded to nearest. In the example above the opaque
    // pixel's colour comes out unchanged, because the transparent one carries no weight.
    out |= ((v + sum_a / 2) / sum_a) << shift;
  }
  return out;
}

// Taps of one axis for bilinear sampling: two source indices and the weight of the second.
struct LinearTap {
  // i0 and i1 are source indices already clamped to the span, so at an edge both can name the same
  // pixel.
  int i0, i1;
  // f is the second tap's weight out of kOne; the first tap gets kOne - f.
  uint32_t f;
};

// Destination coordinates first..last-1 of a span d0..d1 mapped onto source s0..s1.
std::vector<LinearTap> LinearTaps(int first, int last, int d0, int d1, int s0, int s1) {
  std::vector<LinearTap> taps(last - first);
  // scale is source pixels per destination pixel.
  const double scale = double(s1 - s0) / double(d1 - d0);
  for (int d = first; d < last; ++d) {
    // The destination pixel centre mapped into the source, less half a pixel so that an integer t
    // lands on a source pixel centre. Example: 2 source pixels over 4 (scale 0.5): d - d0 = 0
    // gives t = -0.25, i = s0 - 1 and f = 96, and both taps clamp to s0; d - d0 = 1 gives t =
    // 0.25, i = s0 and f = 32.
    const double t = (d - d0 + 0.5) * scale - 0.5;
    const double fl = std::floor(t);
    int i = s0 + static_cast<int>(fl);
    uint32_t f = static_cast<uint32_t>(std::lround((t - fl) * kOne));
    // Rounding can make f a whole pixel; the sample then belongs wholly to the next index, which
    // keeps f below kOne.
    if (f == kOne) {
      ++i;
      f = 0;
    }
    taps[d - first] = {std::clamp(i, s0, s1 - 1), std::clamp(i + 1, s0, s1 - 1), f};
  }
  return taps;
}

// Each destination pixel copies one source pixel picked by NearestTaps; xs is indexed by column
// within area and ys by row within area.
void ResampleNearest(Bitmap32& dst, const IntRect& area, const IntRect& dr, const Bitmap32& src,
                     const IntRect& sr, const DrawStyle& style) {
  const auto xs = NearestTaps(area.left, area.right, dr.left, dr.right, sr.left, sr.right);
  const auto ys = NearestTaps(area.top, area.bottom, dr.top, dr.bottom, sr.top, sr.bottom);
  const int n = area.width();
  ParallelRows(area.height(), n, [&](int first, int last) {
    std::vector<Color32> line(n);
    for (int row = first; row < last; ++row) {
      const Color32* s = src.Row(ys[row]);
      Color32* d = dst.Row(area.top + row) + area.left;
      // Opaque draws write the copies straight into the destination. Every other mode gathers the
      // row in the band's own line and hands it to BlendLine with the master alpha.
      Color32* out = style.mode == DrawMode::kOpaque ? d : line.data();
      for (int i = 0; i < n; ++i) out[i] = s[xs[i]];
      if (out != d) BlendLine(d, out, n, style.master_alpha);
    }
  });
}

// Same row structure as the nearest path, but with two source rows per destination row and a
// four-tap sample per pixel. The work hint given to ParallelRows is four units per pixel.
void ResampleBilinear(Bitmap32& dst, const IntRect& area, const IntRect& dr, const Bitmap32& src,
                      const IntRect& sr, const DrawStyle& style) {
  const auto xs = LinearTaps(area.left, area.right, dr.left, dr.right, sr.left, sr.right);
  const auto ys = LinearTaps(area.top, area.bottom, dr.top, dr.bottom, sr.top, sr.bottom);
  const int n = area.width();
  ParallelRows(area.height(), int64_t{n} * 4, [&](int first, int last) {
    std::vector<Color32> line(n);
    for (int row = first; row < last; ++row) {
      const LinearTap& ty = ys[row];
      const Color32* r0 = src.Row(ty.i0);
      const Color32* r1 = src.Row(ty.i1);
      Color32* d = dst.Row(area.top + row) + area.left;
      Color32* out = style.mode == DrawMode::kOpaque ? d : line.data();
      for (int i = 0; i < n; ++i) out[i] = Bilinear(r0, r1, xs[i].i0, xs[i].i1, xs[i].f, ty.f);
      // Non-opaque modes go through CombineLine, which also takes style.mode.
      if (out != d) CombineLine(d, out, n, style.mode, style.master_alpha);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Kernel resampling: separable, in floating point, on alpha-weighted colours.

struct Kernel {
  // Reach of the weight function in source pixels before widening.
  double radius;
  // The kernel's value at a distance measured in widened pixels.
  double (*weight)(double);
};

// The tent 1 - |x| on -1..1, zero beyond.
double Triangle(double x) {
  x = std::fabs(x);
  return x < 1.0 ? 1.0 - x : 0.0;
}

// Mitchell-Netravali with B = C = 1/3.
double Mitchell(double x) {
  constexpr double b = 1.0 / 3.0, c = 1.0 / 3.0;
  x = std::fabs(x);
  const double x2 = x * x, x3 = x2 * x;
  // Inner cubic for |x| < 1, outer one for 1 <= |x| < 2; beyond 2 the weight is zero, matching the
  // radius 2.0 given in ResampleInto.
  if (x < 1.0) {
    return ((12 - 9 * b - 6 * c) * x3 + (-18 + 12 * b + 6 * c) * x2 + (6 - 2 * b)) / 6.0;
  }
  if (x < 2.0) {
    return ((-b - 6 * c) * x3 + (6 * b + 30 * c) * x2 + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) /
           6.0;
  }
  return 0.0;
}

// Taps of one axis: for destination coordinate k, indices and weights
// [offset[k], offset[k + 1]) of `index` and `weight`. The kernel widens by the reduction factor,
// so every source pixel under a destination pixel contributes.
struct KernelTaps {
  // One entry per destination coordinate plus a closing one, so offset[k + 1] is valid for the
  // last k.
  std::vector<int> offset;
  std::vector<int> index;
  std::vector<float> weight;
  int lowest = 0, highest = 0;  // range of source indices used
};

KernelTaps MakeKernelTaps(int first, int last, int d0, int d1, int s0, int s1, Kernel kernel) {
  KernelTaps taps;
  const double scale = double(s1 - s0) / double(d1 - d0);
  // Only shrinking widens the kernel. With 4 source pixels to 1, the triangle reaches 4 source
  // pixels either side and is evaluated at distance / 4.
  const double widen = std::max(1.0, scale);
  const double reach = kernel.radius * widen;
  taps.offset.reserve(last - first + 1);
  // Starting lowest at s1 and highest at s0 lets the first kept index replace both.
  taps.lowest = s1;
  taps.highest = s0;
  for (int d = first; d < last; ++d) {
    taps.offset.push_back(static_cast<int>(taps.index.size()));
    const double u = (d - d0 + 0.5) * scale;  // continuous position from s0
    // lo..hi are the source pixels whose centres i + 0.5 lie within reach of u, both ends
    // inclusive.
    const int lo = static_cast<int>(std::ceil(u - 0.5 - reach));
    const int hi = static_cast<int>(std::floor(u - 0.5 + reach));
    const size_t begin = taps.index.size();
    double sum = 0;
    // Example: 4 source pixels to 1 with the triangle gives u = 2, i from -2 to 5 and weights
    // 0.125, 0.375, 0.625, 0.875, 0.875, 0.625, 0.375, 0.125, summing to 4. The two indices beyond
    // each side clamp to the edge pixels.
    for (int i = lo; i <= hi; ++i) {
      const double w = kernel.weight((i + 0.5 - u) / widen);
      // Zero weights, as at the tent's ends, are dropped so they take no tap.
      if (w == 0.0) continue;
      // Indices outside the source clamp to its edge, so edge pixels repeat.
      taps.index.push_back(std::clamp(s0 + i, s0, s1 - 1));
      taps.weight.push_back(static_cast<float>(w));
      sum += w;
    }
    if (sum <= 1e-9) {  // cannot happen for these kernels; keep the nearest pixel then
      // The resizes drop only the taps this coordinate pushed, leaving earlier coordinates'
      // entries alone.
      taps.index.resize(begin);
      taps.weight.resize(begin);
      taps.index.push_back(std::clamp(s0 + static_cast<int>(std::floor(u)), s0, s1 - 1));
      taps.weight.push_back(1.0f);
      sum = 1.0;
    }
    // Normalising makes each coordinate's weights add to 1, negative Mitchell lobes included.
    // lowest and highest grow over the indices actually kept.
    for (size_t k = begin; k < taps.index.size(); ++k) {
      taps.weight[k] = static_cast<float>(taps.weight[k] / sum);
      taps.lowest = std::min(taps.lowest, taps.index[k]);
      taps.highest = std::max(taps.highest, taps.index[k]);
    }
  }
  // The closing offset ends the last coordinate's range.
  taps.offset.push_back(static_cast<int>(taps.index.size()));
  return taps;
}

inline uint32_t ToByte(float v) noexcept {
  // Adds 0.5, clamps to 0..255 and truncates, so it rounds to nearest and takes negative or
  // overshooting kernel sums to the ends.
  return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// The colour of a destination pixel whose taps are all transparent: the plain weighted colour.
Color32 StraightKernelPixel(const Bitmap32& src, const KernelTaps& xt, int xk, const KernelTaps& yt,
                            int yk) noexcept {
  // Plain 2-D weights straight from the source pixels; the result has a zero alpha byte, since
  // every tap was transparent.
  float c[3] = {0, 0, 0};
  for (int j = yt.offset[yk]; j < yt.offset[yk + 1]; ++j) {
    const Color32* row = src.Row(yt.index[j]);
    for (int i = xt.offset[xk]; i < xt.offset[xk + 1]; ++i) {
      const float w = yt.weight[j] * xt.weight[i];
      const Color32 p = row[xt.index[i]];
      c[0] += w * float(p & 0xFF);
      c[1] += w * float((p >> 8) & 0xFF);
      c[2] += w * float((p >> 16) & 0xFF);
    }
  }
  return ToByte(c[0]) | (ToByte(c[1]) << 8) | (ToByte(c[2]) << 16);
}

// The vertical pass of one destination row: column[4 i ..] += (w x a) x (b, g, r, 1) of source
// row s's pixel i for each tap (w, s), in tap order.
void AccumulateColumnsPlain(const KernelTaps& yt, int row, const Bitmap32& src, int span0, int span,
                            float* column) noexcept {
  // Four floats per source column from span0: b x a, g x a, r x a and a, all scaled by the
  // vertical weights.
  std::fill(column, column + size_t(span) * 4, 0.0f);
  for (int j = yt.offset[row]; j < yt.offset[row + 1]; ++j) {
    const float w = yt.weight[j];
    const Color32* s = src.Row(yt.index[j]) + span0;
    float* c = column;
    for (int i = 0; i < span; ++i) {
      const Color32 p = s[i];
      const float wa = w * float(p >> 24);
      c[4 * i + 0] += wa * float(p & 0xFF);
      c[4 * i + 1] += wa * float((p >> 8) & 0xFF);
      c[4 * i + 2] += wa * float((p >> 16) & 0xFF);
      c[4 * i + 3] += wa;
    }
  }
}

// The horizontal pass: destination pixel k from the column sums under its taps, the colour
// divided by the alpha.
void ReduceColumnsPlain(const KernelTaps& xt, int n, int span0, const float* column,
                        const Bitmap32& src, const KernelTaps& yt, int row, Color32* out) noexcept {
  for (int k = 0; k < n; ++k) {
    float b = 0, g = 0, r = 0, a = 0;
    for (int i = xt.offset[k]; i < xt.offset[k + 1]; ++i) {
      const float w = xt.weight[i];
      // xt.index[i] - span0 stays within 0..span-1 because span0 and span come from xt's lowest
      // and highest.
      const float* c = column + 4 * (xt.index[i] - span0);
      b += w * c[0];
      g += w * c[1];
      r += w * c[2];
      a += w * c[3];
    }
    // A near-zero weighted alpha would make the division meaningless, so the pixel is computed
    // again without alpha weighting.
    if (a <= 1e-3f) {
      out[k] = StraightKernelPixel(src, xt, k, yt, row);
    } else {
      const float inv = 1.0f / a;
      // Dividing the premultiplied sums by a recovers straight colour; a itself, a weighted mean
      // of 0..255 alphas, becomes the alpha byte.
      out[k] =
          (ToByte(a) << 24) | (ToByte(r * inv) << 16) | (ToByte(g * inv) << 8) | ToByte(b * inv);
    }
  }
}

#if defined(__SSE2__)
// The same passes four channels at a time: every lane does the plain loop's float operations
// in the plain loop's order, so the results are the same bits.
inline __m128 ChannelsOf(Color32 p) noexcept {
  // Zero-extends the four bytes to 32-bit lanes and converts them, giving lanes b, g, r, a in
  // memory order.
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

void AccumulateColumnsByTap(const KernelTaps& yt, int row, const Bitmap32& src, int span0, int span,
                            float* column) noexcept {
  std::fill(column, column + size_t(span) * 4, 0.0f);
  // (b, g, r, a) with a replaced by 1, so the alpha lane gets w x a itself.
  const __m128 colour_mask = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  const __m128 one_in_alpha = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
  for (int j = yt.offset[row]; j < yt.offset[row + 1]; ++j) {
    const __m128 w = _mm_set1_ps(yt.weight[j]);
    const Color32* s = src.Row(yt.index[j]) + span0;
    for (int i = 0; i < span; ++i) {
      const __m128 v = ChannelsOf(s[i]);
      // The alpha lane, broadcast and multiplied by the weight, is the plain loop's wa.
      const __m128 wa = _mm_mul_ps(w, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)));
      const __m128 bgr1 = _mm_or_ps(_mm_and_ps(v, colour_mask), one_in_alpha);
      float* c = column + 4 * size_t(i);
      // Tap outer and column inner, as in the plain loop, so each column adds its taps in the same
      // order.
      _mm_storeu_ps(c, _mm_add_ps(_mm_loadu_ps(c), _mm_mul_ps(wa, bgr1)));
    }
  }
}

void AccumulateColumnsVector(const KernelTaps& yt, int row, const Bitmap32& src, int span0,
                             int span, float* column) noexcept {
  const int j0 = yt.offset[row], taps = yt.offset[row + 1] - j0;
  // Up to this many taps, four columns are summed in registers over all taps at once (one lane
  // a column, one register a channel) and stored once; more taps take the column store.
  constexpr int kRegisterTaps = 16;
  if (taps > kRegisterTaps) {
    AccumulateColumnsByTap(yt, row, src, span0, span, column);
    return;
  }
  // The fixed arrays hold at most kRegisterTaps rows and weights, so larger tap counts have to
  // leave above.
  const Color32* rows[kRegisterTaps];
  __m128 weights[kRegisterTaps];
  for (int t = 0; t < taps; ++t) {
    rows[t] = src.Row(yt.index[j0 + t]) + span0;
    weights[t] = _mm_set1_ps(yt.weight[j0 + t]);
  }
  const __m128i byte = _mm_set1_epi32(0xFF);
  int i = 0;
  // Lane k of b, g, r and a belongs to column i + k. Each lane adds its taps in tap order starting
  // from zero, as the plain loop does after its fill.
  for (; i + 4 <= span; i += 4) {
    __m128 b = _mm_setzero_ps(), g = b, r = b, a = b;
    for (int t = 0; t < taps; ++t) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i));
      // Shifting right by 24 leaves the alpha with no mask needed.
      const __m128 wa = _mm_mul_ps(weights[t], _mm_cvtepi32_ps(_mm_srli_epi32(p, 24)));
      b = _mm_add_ps(b, _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(p, byte))));
      g = _mm_add_ps(g, _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), byte))));
      r = _mm_add_ps(r,
                     _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), byte))));
      a = _mm_add_ps(a, wa);
    }
    _MM_TRANSPOSE4_PS(b, g, r, a);  // now one register a column: b, g, r, a
    float* c = column + 4 * size_t(i);
    // Each store writes one column's four sums whole, and every column is written, so no fill is
    // needed here.
    _mm_storeu_ps(c, b);
    _mm_storeu_ps(c + 4, g);
    _mm_storeu_ps(c + 8, r);
    _mm_storeu_ps(c + 12, a);
  }
  // Columns left over when span is not a multiple of four are summed the plain way.
  for (; i < span; ++i) {
    float sum[4] = {0, 0, 0, 0};
    for (int t = 0; t < taps; ++t) {
      const Color32 p = rows[t][i];
      const float wa = yt.weight[j0 + t] * float(p >> 24);
      sum[0] += wa * float(p & 0xFF);
      sum[1] += wa * float((p >> 8) & 0xFF);
      sum[2] += wa * float((p >> 16) & 0xFF);
      sum[3] += wa;
    }
    std::copy(sum, sum + 4, column + 4 * size_t(i));
  }
}

void ReduceColumnsVector(const KernelTaps& xt, int n, int span0, const float* column,
                         const Bitmap32& src, const KernelTaps& yt, int row,
                         Color32* out) noexcept {
  const __m128 half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.0f), zero = _mm_setzero_ps();
  for (int k = 0; k < n; ++k) {
    __m128 sum = _mm_setzero_ps();
    for (int i = xt.offset[k]; i < xt.offset[k + 1]; ++i) {
      const __m128 c = _mm_loadu_ps(column + 4 * (xt.index[i] - span0));
      sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(xt.weight[i]), c));
    }
    // Lane 3 holds the weighted alpha.
    const float a = _mm_cvtss_f32(_mm_shuffle_ps(sum, sum, _MM_SHUFFLE(3, 3, 3, 3)));
    if (a <= 1e-3f) {
      out[k] = StraightKernelPixel(src, xt, k, yt, row);
      continue;
    }
    const float inv = 1.0f / a;
    // The colours times 1 / a, the alpha times 1 (exact); then ToByte on every lane.
    __m128 v = _mm_mul_ps(sum, _mm_set_ps(1.0f, inv, inv, inv));
    // Add 0.5, clamp to 0..255, then truncate at the conversion, in ToByte's order.
    v = _mm_min_ps(_mm_max_ps(_mm_add_ps(v, half), zero), top);
    const __m128i bytes = _mm_cvttps_epi32(v);
    // The lanes are already 0..255, so the saturating packs only narrow them to bytes, with lane 0
    // (blue) landing in the low byte.
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    out[k] = static_cast<Color32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
}
#endif

// Read with relaxed order once per ResampleKernel call, so a change made during a draw does not
// split that draw between the two loops.
std::atomic<bool> plain_kernel_loops{false};

void ResampleKernel(Bitmap32& dst, const IntRect& area, const IntRect& dr, const Bitmap32& src,
                    const IntRect& sr, const DrawStyle& style, Kernel kernel) {
  const KernelTaps xt =
      MakeKernelTaps(area.left, area.right, dr.left, dr.right, sr.left, sr.right, kernel);
  const KernelTaps yt =
      MakeKernelTaps(area.top, area.bottom, dr.top, dr.bottom, sr.top, sr.bottom, kernel);
  const int n = area.width();
  // span0 and span cover every source column that any destination column in area taps.
  const int span0 = xt.lowest;
  const int span = xt.highest - xt.lowest + 1;
  // Average vertical taps per destination row, used only in the work hint; the max guards an empty
  // area.
  const int64_t taps_per_row = static_cast<int64_t>(yt.index.size()) / std::max(1, area.height());
#if defined(__SSE2__)
  const bool vector = !plain_kernel_loops.load(std::memory_order_relaxed);
#else
  constexpr bool vector = false;
#endif
  ParallelRows(
      area.height(), int64_t{span} * std::max<int64_t>(taps_per_row, 1) + n,
      [&](int first, int last) {
        // Each band allocates its own column and line buffers, so bands running at once never
        // share scratch memory.
        std::vector<float> column(size_t(span) * 4);  // b x a, g x a, r x a, a per source column
        std::vector<Color32> line(n);
        for (int row = first; row < last; ++row) {
          Color32* d = dst.Row(area.top + row) + area.left;
          // An opaque draw writes straight into the destination.
          Color32* out = style.mode == DrawMode::kOpaque ? d : line.data();
#if defined(__SSE2__)
          if (vector) {
            AccumulateColumnsVector(yt, row, src, span0, span, column.data());
            ReduceColumnsVector(xt, n, span0, column.data(), src, yt, row, out);
          }
#endif
          // When the vector loops have run this block is skipped, so each row is computed once.
          if (!vector) {
            AccumulateColumnsPlain(yt, row, src, span0, span, column.data());
            ReduceColumnsPlain(xt, n, span0, column.data(), src, yt, row, out);
          }
          if (out != d) CombineLine(d, out, n, style.mode, style.master_alpha);
        }
      });
}

}  // namespace

std::vector<int> NearestTaps(int first, int last, int d0, int d1, int s0, int s1) {
  std::vector<int> taps(last - first);
  const int64_t sw = s1 - s0, dw = d1 - d0;
  for (int d = first; d < last; ++d) {
    // The 64-bit integer arithmetic is exact and clear of int overflow. Example: 3 source pixels
    // over 2 give (1 x 3) / 4 = 0 and (3 x 3) / 4 = 2, so pixels s0 and s0 + 2.
    taps[d - first] = s0 + static_cast<int>(((2 * int64_t(d - d0) + 1) * sw) / (2 * dw));
  }
  return taps;
}

Color32 Bilinear(const Color32* r0, const Color32* r1, int x0, int x1, uint32_t fx,
                 uint32_t fy) noexcept {
  const Color32 p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
  // The four weights add to kOne2 whatever fx and fy are.
  const uint32_t w00 = (kOne - fx) * (kOne - fy), w01 = fx * (kOne - fy);
  const uint32_t w10 = (kOne - fx) * fy, w11 = fx * fy;
  // When all four alphas are equal the alpha weighting would cancel out, so the straight blend is
  // used, as for four opaque pixels.
  if ((((p00 ^ p01) | (p00 ^ p10) | (p00 ^ p11)) >> 24) == 0) {
    return StraightBilinear(p00, p01, p10, p11, w00, w01, w10, w11);
  }
  return WeightedBilinear(p00, p01, p10, p11, w00, w01, w10, w11);
}

Color32 SampleBilinear(const Bitmap32& src, const IntRect& bounds, double u, double v) noexcept {
  const BilinearAxis ax = BilinearAxisAt(u), ay = BilinearAxisAt(v);
  // Taps clamp into bounds, so samples near its edges repeat the edge pixels.
  const int x0 = std::clamp(ax.index, bounds.left, bounds.right - 1);
  const int x1 = std::clamp(ax.index + 1, bounds.left, bounds.right - 1);
  const int y0 = std::clamp(ay.index, bounds.top, bounds.bottom - 1);
  const int y1 = std::clamp(ay.index + 1, bounds.top, bounds.bottom - 1);
  return Bilinear(src.Row(y0), src.Row(y1), x0, x1, ax.weight, ay.weight);
}

void UsePlainKernelLoops(bool plain) noexcept {
  plain_kernel_loops.store(plain, std::memory_order_relaxed);
}

void ResampleInto(Bitmap32& dst, const IntRect& area, const IntRect& dst_rect, const Bitmap32& src,
                  const IntRect& src_rect, const DrawStyle& style) {
  constexpr Kernel kTriangle{1.0, Triangle};
  constexpr Kernel kMitchell{2.0, Mitchell};
  // The triangle kernel does not widen while magnifying, where it is bilinear interpolation.
  const bool magnifying =
      dst_rect.width() >= src_rect.width() && dst_rect.height() >= src_rect.height();
  const bool above_half =
      2 * dst_rect.width() >= src_rect.width() && 2 * dst_rect.height() >= src_rect.height();
  switch (style.filter) {
    case StretchFilter::kNearest:
      ResampleNearest(dst, area, dst_rect, src, src_rect, style);
      return;
    case StretchFilter::kLinear:
      if (above_half) {
        ResampleBilinear(dst, area, dst_rect, src, src_rect, style);
      } else {
        ResampleKernel(dst, area, dst_rect, src, src_rect, style, kTriangle);
      }
      return;
    case StretchFilter::kSmoothLinear:
      if (magnifying) {
        ResampleBilinear(dst, area, dst_rect, src, src_rect, style);
      } else {
        ResampleKernel(dst, area, dst_rect, src, src_rect, style, kTriangle);
      }
      return;
    case StretchFilter::kSpline:
      ResampleKernel(dst, area, dst_rect, src, src_rect, style, kMitchell);
      return;
  }
}

}  // namespace velmora
