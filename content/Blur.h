#pragma once

// Soft edges for the decorative material: a Gaussian blur, approximated by three box blurs.

#include <QImage>

namespace velmora::content {

// Blurs every channel of `image` (made ARGB32_Premultiplied, so transparent pixels lend no
// colour) with a Gaussian of standard deviation `sigma` pixels; beyond the edges the edge pixels
// repeat. Exact integer arithmetic, so the result is the same on every machine.
void GaussianBlur(QImage& image, double sigma);

}  // namespace velmora::content
