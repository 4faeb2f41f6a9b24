/*
 * Blurs pictures in place with running box sums, casts soft shadows from a layer's alpha and finds
 * the bounds of a layer's visible pixels. SoftBlur runs a row pass into a scratch buffer and a
 * column pass back into the image, once per pass; SoftBlurred picks a full-size or reduced-size
 * blur by radius; WithShadow uses InkBounds to limit the work, then SoftBlurred to soften what it
 * casts.
 */
#include "PaintTools.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::content {
namespace {

// One box pass along the rows, edges clamped: `channels` interleaved bytes a pixel.
void BoxRows(const uint8_t* src, uint8_t* dst, int width, int height, qsizetype stride,
             int channels, int radius) {
  // The window is every pixel within `radius`, so radius 2 averages 5 pixels; adding window / 2
  // before dividing rounds to nearest rather than down.
  const int window = 2 * radius + 1;
  // Out-of-range positions read the edge pixel, so the image's border colour is repeated rather
  // than darkened by zeros.
  const auto at = [width](int x) { return std::clamp(x, 0, width - 1); };
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + y * stride;
    uint8_t* out = dst + y * stride;
    for (int c = 0; c < channels; ++c) {
      int sum = 0;
      for (int x = -radius; x <= radius; ++x) sum += in[at(x) * channels + c];
      for (int x = 0; x < width; ++x) {
        out[x * channels + c] = uint8_t((sum + window / 2) / window);
        // Sliding the window one pixel adds the entering sample and drops the leaving one, so each
        // output costs the same whatever the radius.
        sum += in[at(x + radius + 1) * channels + c] - in[at(x - radius) * channels + c];
      }
    }
  }
}

// One box pass down the columns, a whole row at a time so memory is read in order.
void BoxColumns(const uint8_t* src, uint8_t* dst, int width, int height, qsizetype stride,
                int channels, int radius) {
  const int window = 2 * radius + 1;
  const int bytes = width * channels;
  const auto row = [&](int y) { return src + std::clamp(y, 0, height - 1) * stride; };
  // One running sum per byte of a row; the first loop fills it with the window centred on row 0,
  // edge rows repeated.
  std::vector<int> sum(size_t(bytes), 0);
  for (int y = -radius; y <= radius; ++y) {
    const uint8_t* in = row(y);
    for (int i = 0; i < bytes; ++i) sum[size_t(i)] += in[i];
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* out = dst + y * stride;
    for (int i = 0; i < bytes; ++i) out[i] = uint8_t((sum[size_t(i)] + window / 2) / window);
    const uint8_t* add = row(y + radius + 1);
    const uint8_t* remove = row(y - radius);
    for (int i = 0; i < bytes; ++i) sum[size_t(i)] += add[i] - remove[i];
  }
}

}  // namespace

void SoftBlur(QImage& image, int radius, int passes) {
  if (radius < 1 || image.isNull()) return;
  // Bytes per pixel taken from the depth: 4 for 32-bit formats, 1 for 8-bit ones; every byte,
  // alpha included, is blurred alike.
  const int channels = image.depth() / 8;
  const int width = image.width(), height = image.height();
  const qsizetype stride = image.bytesPerLine();
  // Sized with the image's own stride so both passes can index rows the same way.
  std::vector<uint8_t> scratch(size_t(stride) * size_t(height));
  uint8_t* bits = image.bits();
  for (int pass = 0; pass < passes; ++pass) {
    BoxRows(bits, scratch.data(), width, height, stride, channels, radius);
    BoxColumns(scratch.data(), bits, width, height, stride, channels, radius);
  }
}

QImage SoftBlurred(const QImage& image, double radius) {
  constexpr double kSmallRadius = 6;
  if (radius <= kSmallRadius) {
    QImage copy = image.copy();
    SoftBlur(copy, int(std::lround(radius)));
    return copy;
  }
  // Example: radius 18 gives factor 3, so a 300 x 200 picture is blurred at 100 x 66 with radius 6
  // and scaled back up.
  const double factor = radius / kSmallRadius;
  const QSize reduced(std::max(1, int(image.width() / factor)),
                      std::max(1, int(image.height() / factor)));
  QImage small = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  SoftBlur(small, int(kSmallRadius));
  return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage WithShadow(const QImage& layer, const Shadow& shadow) {
  // The layer itself comes back, unchanged, when the shadow has no colour or the layer has no
  // visible pixel.
  if (!shadow.colour.isValid()) return layer;
  const QRect ink = InkBounds(layer, 1);
  if (ink.isEmpty()) return layer;
  // Only the part the shadow can reach is blurred: most layers hold one small motif.
  const int reach = int(std::ceil(3 * shadow.blur)) + 2;
  const QPoint offset(int(std::floor(shadow.offset.x())), int(std::floor(shadow.offset.y())));
  // Covers the ink and its moved copy (one pixel wider for a fractional offset), grown by the blur
  // margin and clipped to the layer.
  const QRect region = ink.united(ink.translated(offset).adjusted(0, 0, 1, 1))
                           .adjusted(-reach, -reach, reach, reach)
                           .intersected(layer.rect());
  QImage cast(region.size(), QImage::Format_ARGB32_Premultiplied);
  cast.fill(Qt::transparent);
  {
    QPainter p(&cast);
    p.drawImage(shadow.offset - QPointF(region.topLeft()), layer);
    // SourceIn keeps the drawn layer's alpha and replaces its colour, giving a one-colour
    // silhouette.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(cast.rect(), shadow.colour);
  }
  QImage result = layer.copy();
  QPainter p(&result);
  // DestinationOver puts the blurred silhouette beneath the pixels the layer already has.
  p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
  p.drawImage(region.topLeft(), SoftBlurred(cast, shadow.blur));
  return result;
}

QRect InkBounds(const QImage& layer, int threshold) {
  const int width = layer.width(), height = layer.height();
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    // Each scanline is read as 32-bit QRgb values, so the layer must be a 32-bit format.
    const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) >= threshold) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    // Rows are scanned top to bottom, so the last row with ink is the bottom edge.
    bottom = y;
  }
  // QRect from two points is inclusive: one visible pixel at (3, 5) gives a 1 x 1 rectangle.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage AlphaOf(const QImage& layer, const QRect& rect) {
  return layer.copy(rect).convertToFormat(QImage::Format_Alpha8);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  // Channels, alpha included, are mixed as floats; t is used as given.
  const auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                          lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

}  // namespace velmora::content
