#pragma once

// Grounds for the designed pictures: gradients, the soft blotches of handmade paper,
// watercolour washes, bokeh lights, stripes, dots, star fields and rays. All are smooth or
// regular on purpose: fine noise would only make the JPEG files larger.

#include <QColor>
#include <QRectF>
#include <span>

#include "ContentSupport.h"

class QPainter;

namespace velmora::content {

// The textures a design's ground can have over its gradient.
enum class Texture : uint8_t {
  kPlain,
  kPaper,    // mottled, in the first colour
  kStripes,  // upright stripes in the first colour
  kDots,     // dots in the first colour
  kNight,    // a star field in the first colour
  kWash,     // watercolour in the colours
  kBokeh,    // out-of-focus lights in the colours
  kRays,     // rays from the middle in the first colour
  kSnow,     // snowdrifts along the bottom in the first colour, and falling snow
};
// Paints `texture` over `rect`; `unit` scales its features (1 for a greeting plate of 640 x 260).
void PaintTexture(QPainter& painter, const QRectF& rect, Texture texture,
                  std::span<const QColor> colours, double unit, Rng& rng);

// A gradient from `top` to `bottom` over `rect`.
void PaintGradient(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& bottom);
// Blotches of `colour` about `cell` pixels across, at most `strength` (0..1) of it, as on
// handmade paper.
void PaintMottle(QPainter& painter, const QRectF& rect, const QColor& colour, double cell,
                 double strength, Rng& rng);
// Watercolour: `blobs` irregular washes in the colours over `area`, with darker rims.
void PaintWash(QPainter& painter, const QRectF& area, std::span<const QColor> colours, int blobs,
               double size, Rng& rng);
// Out-of-focus lights: `count` discs from `min_radius` to `max_radius`, brighter at the rim, at
// most `strength` (0..1) opaque.
void PaintBokeh(QPainter& painter, const QRectF& area, std::span<const QColor> colours, int count,
                double min_radius, double max_radius, double strength, Rng& rng);
// Stripes of `colour`, `period` apart and `width` wide, turned by `angle` degrees.
void PaintStripes(QPainter& painter, const QRectF& rect, const QColor& colour, double period,
                  double width, double angle);
// Dots in staggered rows.
void PaintDots(QPainter& painter, const QRectF& rect, const QColor& colour, double spacing,
               double radius);
// A night sky's stars: small points of varied brightness, `sparkles` of them (0..1) four-pointed
// sparkles.
void PaintStarField(QPainter& painter, const QRectF& rect, const QColor& colour, int count,
                    double sparkles, Rng& rng);
// Rolling snowdrifts along the bottom of `rect`, `height` high, shaded blue in their hollows.
void PaintSnowdrifts(QPainter& painter, const QRectF& rect, const QColor& colour, double height,
                     Rng& rng);
// Rays from `centre`, alternating wedges of `colour`.
void PaintRays(QPainter& painter, const QRectF& rect, QPointF centre, int rays,
               const QColor& colour);

}  // namespace velmora::content
