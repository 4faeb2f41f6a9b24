#include "ClipArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/Error.h"

namespace velmora::content {
namespace {

constexpr int kHalfOpaque = 128;

// A premultiplied pixel as it looks over white, opaque.
QRgb OverWhite(QRgb p) noexcept {
  const int clear = 255 - qAlpha(p);
  return qRgb(qRed(p) + clear, qGreen(p) + clear, qBlue(p) + clear);
}

QRgb AvoidKey(QRgb c) noexcept { return (c | 0xFF000000u) == kClipArtKey ? kClipArtKeyStandIn : c; }

QRgb* Pixels(QImage& image) { return reinterpret_cast<QRgb*>(image.bits()); }

// Paints every enclosed background pocket smaller than kMinEnclosedBackground with the mean
// colour of the drawing pixels next to it. `drawing` marks the drawing's pixels; the picture's
// border is background, so the background outside the drawing is one region touching it.
void FillPinholes(QImage& image, const std::vector<uint8_t>& drawing) {
  const int w = image.width(), h = image.height();
  QRgb* pixels = Pixels(image);
  std::vector<uint8_t> seen(drawing);
  std::vector<int> region, stack;
  for (int start = 0; start < w * h; ++start) {
    if (seen[size_t(start)]) continue;
    region.clear();
    stack.assign(1, start);
    seen[size_t(start)] = 1;
    bool touches_border = false;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      region.push_back(i);
      const int x = i % w, y = i / w;
      touches_border = touches_border || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      for (const int n : {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                          y < h - 1 ? i + w : -1}) {
        if (n >= 0 && !seen[size_t(n)]) {
          seen[size_t(n)] = 1;
          stack.push_back(n);
        }
      }
    }
    if (touches_border || int(region.size()) >= kMinEnclosedBackground) continue;
    int64_t red = 0, green = 0, blue = 0, count = 0;
    for (const int i : region) {
      const int x = i % w, y = i / w;
      for (const int n : {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                          y < h - 1 ? i + w : -1}) {
        if (n < 0 || !drawing[size_t(n)]) continue;
        red += qRed(pixels[n]);
        green += qGreen(pixels[n]);
        blue += qBlue(pixels[n]);
        ++count;
      }
    }
    const auto mean = [count](int64_t sum) { return int((2 * sum + count) / (2 * count)); };
    const QRgb fill = AvoidKey(qRgb(mean(red), mean(green), mean(blue)));
    for (const int i : region) pixels[i] = fill;
  }
}

}  // namespace

QRect DrawingBounds(const QImage& image) {
  const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int left = source.width(), top = source.height(), right = -1, bottom = -1;
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      if (qAlpha(row[x]) < kHalfOpaque) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage RasteriseDrawing(const Context& context, const fs::path& svg, int drawing_side) {
  // A first rendering finds how much of its page the drawing fills.
  constexpr int kProbeSide = 400;
  const QImage probe = RasteriseSvg(context, svg, kProbeSide);
  const QRect bounds = DrawingBounds(probe);
  if (bounds.isEmpty()) throw Error(svg.string() + ": the drawing is empty");
  // The page's side is the one asked for: rsvg-convert may round the picture up a pixel.
  const int drawn = std::max(bounds.width(), bounds.height());
  // A speck on a large page must not ask for a huge rendering.
  const int side =
      std::clamp(int(std::lround(double(kProbeSide) * drawing_side / drawn)), 1, 8 * drawing_side);
  return RasteriseSvg(context, svg, side);
}

QImage KeyClipArt(const QImage& rendered) {
  const QImage source = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect bounds = DrawingBounds(source);
  if (bounds.isEmpty()) throw Error("clip art without a drawing");
  const int w = bounds.width() + 2 * kClipArtPadding, h = bounds.height() + 2 * kClipArtPadding;
  QImage keyed(w, h, QImage::Format_RGB32);
  keyed.fill(kClipArtKey);
  std::vector<uint8_t> drawing(size_t(w) * size_t(h), 0);
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const int out_y = y - bounds.top() + kClipArtPadding;
    auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(out_y));
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
      if (qAlpha(row[x]) < kHalfOpaque) continue;
      const int out_x = x - bounds.left() + kClipArtPadding;
      out[out_x] = AvoidKey(OverWhite(row[x]));
      drawing[size_t(out_y) * size_t(w) + size_t(out_x)] = 1;
    }
  }
  FillPinholes(keyed, drawing);
  return keyed;
}

}  // namespace velmora::content
