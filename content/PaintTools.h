#pragma once

// Small raster tools the designed pictures share: a soft blur, shadows cast by a layer, and the
// bounds of what a layer really covers.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

namespace velmora::content {

// Blurs in place with box passes of `radius` (three come close to a Gaussian of sigma about
// `radius`), edges clamped. Takes ARGB32 premultiplied (every channel) or Alpha8 / Grayscale8
// pictures.
void SoftBlur(QImage& image, int radius, int passes = 3);

// A blurred copy; large radii are blurred at a reduced size and scaled back, which looks the same
// for soft shadows and washes at a fraction of the time.
QImage SoftBlurred(const QImage& image, double radius);

// What a layer casts: its alpha, blurred and moved, in one colour.
struct Shadow {
  QColor colour;  // invalid: no shadow
  QPointF offset;
  double blur = 0;
};
// `layer` (ARGB32 premultiplied) with its shadow under it, same size.
QImage WithShadow(const QImage& layer, const Shadow& shadow);

// The bounds of the pixels whose alpha is at least `threshold`; empty when there are none.
QRect InkBounds(const QImage& layer, int threshold);
// The alpha of `layer` inside `rect` as an Alpha8 picture.
QImage AlphaOf(const QImage& layer, const QRect& rect);

// A colour between a and b (t = 0 gives a).
QColor Mix(const QColor& a, const QColor& b, double t);

}  // namespace velmora::content
