#include "Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora::content {
namespace {

// Radii of three box blurs whose succession approximates a Gaussian of `sigma` (the widths of
// W. Jarosz's "boxes for Gauss": some boxes one size, the rest the next odd size up).
std::array<int, 3> BoxRadii(double sigma) {
  constexpr int kBoxes = 3;
  const double ideal = std::sqrt(12.0 * sigma * sigma / kBoxes + 1.0);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m =
      (12.0 * sigma * sigma - kBoxes * lower * lower - 4.0 * kBoxes * lower - 3.0 * kBoxes) /
      (-4.0 * lower - 4.0);
  const int lower_count = int(std::lround(m));
  std::array<int, 3> radii{};
  for (int i = 0; i < kBoxes; ++i) radii[size_t(i)] = ((i < lower_count ? lower : upper) - 1) / 2;
  return radii;
}

// One box blur of radius r along a line of n values (with stride `step`), edges repeated; the
// mean is rounded to nearest.
void BoxLine(uint32_t* line, int n, int step, int r, std::vector<uint32_t>& copy) {
  copy.resize(size_t(n));
  for (int i = 0; i < n; ++i) copy[size_t(i)] = line[size_t(i) * size_t(step)];
  const auto at = [&](int i) { return copy[size_t(std::clamp(i, 0, n - 1))]; };
  const uint32_t width = uint32_t(2 * r + 1);
  uint32_t sum = 0;
  for (int i = -r; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    line[size_t(i) * size_t(step)] = (sum + width / 2) / width;
    sum += at(i + r + 1);
    sum -= at(i - r);
  }
}

}  // namespace

void GaussianBlur(QImage& image, double sigma) {
  if (sigma <= 0 || image.isNull()) return;
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width(), h = image.height();
  // One channel at a time, widened to 32 bits so the sums of a line cannot overflow.
  std::vector<uint32_t> channel(size_t(w) * size_t(h)), copy;
  const std::array<int, 3> radii = BoxRadii(sigma);
  for (const int shift : {0, 8, 16, 24}) {
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < w; ++x)
        channel[size_t(y) * size_t(w) + size_t(x)] = (row[x] >> shift) & 0xFF;
    }
    for (const int r : radii) {
      if (r == 0) continue;
      for (int y = 0; y < h; ++y) BoxLine(channel.data() + size_t(y) * size_t(w), w, 1, r, copy);
      for (int x = 0; x < w; ++x) BoxLine(channel.data() + x, h, w, r, copy);
    }
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) {
        row[x] =
            (row[x] & ~(0xFFu << shift)) | (channel[size_t(y) * size_t(w) + size_t(x)] << shift);
      }
    }
  }
}

}  // namespace velmora::content
