/*
 * Builds a picture from a painted ground and separately rendered parts. PaintGround paints
 * straight onto image_. Each Add call instead runs its painter callback on a fresh transparent
 * layer the size of the picture, adds the shadow, measures the covered bounds and lays on only
 * that rectangle. Every part keeps its bounds and alpha, so layout checks and Mask read what was
 * really drawn. Mask uses whatever window SetWindow last set; with none, the mask is white apart
 * from what the blur does at the border.
 */
#include "Composition.h"

#include <QPainter>
#include <algorithm>

namespace velmora::content {

Composition::Composition(int width, int height, QColor fill)
    : image_(NewCanvas(width, height, fill)) {}

void Composition::PaintGround(const Paint& paint) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paint(painter);
}

QRect Composition::AddOrnament(std::string name, const Paint& paint, const Shadow& shadow) {
  return Add(Kind::kOrnament, std::move(name), paint, shadow, false);
}

QRect Composition::AddOverWindow(std::string name, const Paint& paint, const Shadow& shadow) {
  return Add(Kind::kOrnament, std::move(name), paint, shadow, true);
}

QRect Composition::AddLettering(std::string name, const SetLine& line) {
  return Add(
      Kind::kLettering, std::move(name), [&line](QPainter& p) { PaintLine(p, line); },
      ShadowOf(line), false);
}

// Parts are numbered from 1, so a two-line stack gives "<name> 1" and "<name> 2".
QRectF Composition::AddLettering(const std::string& name, std::span<const SetLine> lines) {
  QRectF ink;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Uniting with an empty QRectF yields the other rectangle, so the first line's bounds seed the
    // sum and an empty span returns an empty rect.
    ink = ink.united(AddLettering(name + " " + std::to_string(i + 1), lines[i]));
  }
  return ink;
}

QRect Composition::Add(Kind kind, std::string name, const Paint& paint, const Shadow& shadow,
                       bool over_window) {
  // The layer is as large as the picture, so callbacks paint in picture coordinates and the
  // measured bounds can be used directly as picture positions.
  QImage layer = NewCanvas(width(), height(), Qt::transparent);
  {
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(painter);
  }
  layer = WithShadow(layer, shadow);
  const QRect ink = InkBounds(layer, kCoverThreshold);
  // Only what counts as covered is laid on; fainter shadow tails beyond it are dropped.
  if (!ink.isEmpty()) {
    // The source rectangle and its destination coincide, so only the covered area is composited,
    // at the same place it was painted.
    QPainter painter(&image_);
    painter.drawImage(ink.topLeft(), layer, ink);
  }
  parts_.push_back(
      {kind, std::move(name), ink, ink.isEmpty() ? QImage() : AlphaOf(layer, ink), over_window});
  return ink;
}

void Composition::SetWindow(const QPainterPath& window, int feather) {
  window_ = window;
  feather_ = feather;
}

QImage Composition::Mask() const {
  QImage mask(image_.size(), QImage::Format_Grayscale8);
  mask.fill(Qt::white);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(window_, Qt::black);
  }
  // One box pass: the antialiased edge softened over `feather_` pixels on each side.
  SoftBlur(mask, feather_, 1);
  // Taking the brighter of mask and part alpha turns the window white where an over-window
  // ornament covers it, and leaves the feathered edge elsewhere.
  for (const Part& part : parts_) {
    if (!part.over_window || part.ink.isEmpty()) continue;
    for (int y = 0; y < part.ink.height(); ++y) {
      const uchar* alpha = part.coverage.constScanLine(y);
      // Safe to index because `ink` was measured on a layer of the picture's own size, so it never
      // leaves the mask.
      uchar* row = mask.scanLine(part.ink.top() + y) + part.ink.left();
      for (int x = 0; x < part.ink.width(); ++x) row[x] = std::max(row[x], alpha[x]);
    }
  }
  return mask;
}

}  // namespace velmora::content
