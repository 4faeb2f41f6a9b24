/*
 * Paints the background textures of the designs onto a caller's QPainter: gradients, mottled
 * paper, watercolour washes, bokeh discs, stripes, dot grids, star fields, rays and snowdrifts.
 * PaintTexture picks one by its Texture value and scales sizes and counts by `unit`. Every random
 * choice comes from the Rng passed in, drawn in a fixed order, so the same seed and call sequence
 * repeat the same ground, and any added or reordered draw shifts all later ones. Several painters
 * render into an offscreen layer and draw it in one call. PaintBokeh, PaintDots and PaintStarField
 * leave the painter's pen and brush changed.
 */
#include "Grounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "Ornaments.h"
#include "PaintTools.h"

namespace velmora::content {
namespace {

// Clamping keeps computed alphas legal, e.g. the bokeh ring's alpha × 1.2 could exceed 1.
QColor WithAlpha(QColor colour, double alpha) {
  colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return colour;
}

}  // namespace

// The gradient runs from the rect's top edge to its bottom edge, so it is vertical whatever the
// rect's width.
void PaintGradient(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& bottom) {
  QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.fillRect(rect, fill);
}

void PaintMottle(QPainter& painter, const QRectF& rect, const QColor& colour, double cell,
                 double strength, Rng& rng) {
  // Random values on a coarse grid, smoothed there and enlarged: soft blotches without creases.
  const int columns = std::max(2, int(rect.width() / cell) + 2);
  // The grid has two more cells than fit, and at least 2 each way, e.g. 640 px at a cell of 60
  // gives 12 columns, so smoothing still has neighbours at the edges.
  const int rows = std::max(2, int(rect.height() / cell) + 2);
  QImage grid(columns, rows, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < rows; ++y) {
    auto* row = reinterpret_cast<QRgb*>(grid.scanLine(y));
    for (int x = 0; x < columns; ++x) {
      // Each cell gets a random alpha up to `strength`, premultiplied because the grid's format
      // expects it.
      row[x] = qPremultiply(WithAlpha(colour, strength * rng.Uniform()).rgba());
    }
  }
  QImage smooth =
      grid.scaled(columns * 4, rows * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  SoftBlur(smooth, 2);
  // The enlarged, softened grid is stretched over the whole rect, so each cell becomes one broad
  // blotch.
  painter.drawImage(rect, smooth);
}

void PaintWash(QPainter& painter, const QRectF& area, std::span<const QColor> colours, int blobs,
               double size, Rng& rng) {
  QImage layer =
      NewCanvas(int(std::ceil(area.width())), int(std::ceil(area.height())), Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    for (int b = 0; b < blobs; ++b) {
      // Colours cycle by blob index, e.g. with three colours blob 5 takes colours[2].
      const QColor c = colours[size_t(b) % colours.size()];
      // Centres are in layer coordinates, since the layer is drawn at area.topLeft().
      const QPointF centre(rng.Range(0, area.width()), rng.Range(0, area.height()));
      const double radius = size * rng.Range(0.6, 1.2);
      // Pigment pools in a few thin glazes, each outline wandering with a few harmonics; the
      // rims, where pigment gathers as a wash dries, are a little darker.
      for (int glaze = 0; glaze < 3; ++glaze) {
        double phase[3], amount[3];
        for (int h = 0; h < 3; ++h) {
          phase[h] = rng.Range(0, 2 * M_PI);
          amount[h] = rng.Range(0.03, 0.12);
        }
        // Each glaze is 18 % smaller than the last: radii of 1, 0.82 and 0.64 of the blob's.
        const double r0 = radius * (1 - 0.18 * glaze);
        const QPointF shift(rng.Range(-0.1, 0.1) * radius, rng.Range(-0.1, 0.1) * radius);
        QPainterPath blob;
        // 91 points from angle 0 to 2π, so the last point meets the first and the outline closes.
        for (int i = 0; i <= 90; ++i) {
          const double a = 2 * M_PI * i / 90;
          double r = r0;
          // Harmonics 2, 3 and 4 each scale the radius by up to ±12 %, making a wandering rim
          // rather than a circle.
          for (int h = 0; h < 3; ++h) r *= 1 + amount[h] * std::sin((h + 2) * a + phase[h]);
          const QPointF q = centre + shift + QPointF(r * std::cos(a), r * std::sin(a));
          i == 0 ? blob.moveTo(q) : blob.lineTo(q);
        }
        // Each glaze is faint (alpha 0.07), so the centre, covered by all three, comes out
        // deepest.
        p.fillPath(blob, WithAlpha(c, 0.07));
        p.strokePath(blob, QPen(WithAlpha(c.darker(115), 0.12), size * 0.012));
      }
    }
  }
  painter.drawImage(area.topLeft(), SoftBlurred(layer, size * 0.012));
}

void PaintBokeh(QPainter& painter, const QRectF& area, std::span<const QColor> colours, int count,
                double min_radius, double max_radius, double strength, Rng& rng) {
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    // Draw order per disc is colour, centre x, centre y, radius, then alpha.
    const QColor c = colours[size_t(rng.Below(int(colours.size())))];
    const QPointF centre(rng.Range(area.left(), area.right()),
                         rng.Range(area.top(), area.bottom()));
    const double radius = rng.Range(min_radius, max_radius);
    const double alpha = strength * rng.Range(0.3, 1.0);
    QRadialGradient disc(centre, radius);
    disc.setColorAt(0, WithAlpha(c, alpha * 0.75));
    // Alpha rises from 0.75 at the centre to a brighter ring at 0.93 of the radius, then falls to
    // nothing at the rim.
    disc.setColorAt(0.82, WithAlpha(c, alpha));
    disc.setColorAt(0.93, WithAlpha(c, alpha * 1.2));
    disc.setColorAt(1, WithAlpha(c, 0));
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
  }
}

void PaintStripes(QPainter& painter, const QRectF& rect, const QColor& colour, double period,
                  double width, double angle) {
  painter.save();
  painter.setClipRect(rect);
  painter.translate(rect.center());
  painter.rotate(angle);
  // Half the diagonal plus one period reaches every corner after rotation, so the stripes cover
  // the rect at any angle.
  const double reach = std::hypot(rect.width(), rect.height()) / 2 + period;
  for (double x = -reach; x < reach; x += period) {
    painter.fillRect(QRectF(x, -reach, width, 2 * reach), colour);
  }
  painter.restore();
}

void PaintDots(QPainter& painter, const QRectF& rect, const QColor& colour, double spacing,
               double radius) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  int row = 0;
  // Rows are spacing × 0.866 apart, with every other row shifted by half a spacing, so the dots
  // lie on a triangular lattice with equal distances; the loops run a radius past the edges so
  // clipped dots fill the border.
  for (double y = rect.top() + spacing / 2; y < rect.bottom() + radius; y += spacing * 0.866) {
    const double shift = row++ % 2 ? spacing / 2 : 0;
    for (double x = rect.left() + shift; x < rect.right() + radius; x += spacing) {
      painter.drawEllipse(QPointF(x, y), radius, radius);
    }
  }
}

void PaintStarField(QPainter& painter, const QRectF& rect, const QColor& colour, int count,
                    double sparkles, Rng& rng) {
  painter.setPen(Qt::NoPen);
  // One unit is a thousandth of the longer side, so star sizes follow the picture's size.
  const double unit = std::max(rect.width(), rect.height()) / 1000;
  for (int i = 0; i < count; ++i) {
    const QPointF p(rng.Range(rect.left(), rect.right()), rng.Range(rect.top(), rect.bottom()));
    const double brightness = rng.Uniform();
    // A fraction `sparkles` of stars become sparkle shapes; with 0 none do, since Uniform never
    // reaches 1.
    if (brightness > 1 - sparkles) {
      painter.fillPath(SparklePath(p, unit * rng.Range(4, 7)), WithAlpha(colour, 0.9));
    } else {
      painter.setBrush(WithAlpha(colour, 0.25 + 0.6 * brightness));
      // Radius grows with brightness squared, from 0.6 to 2.0 units, so most stars stay small.
      const double r = unit * (0.6 + 1.4 * brightness * brightness);
      painter.drawEllipse(p, r, r);
    }
  }
}

void PaintRays(QPainter& painter, const QRectF& rect, QPointF centre, int rays,
               const QColor& colour) {
  // Drawn at a quarter of the size and enlarged: the rasteriser is slow with long, thin,
  // antialiased wedges, and soft rays lose nothing.
  constexpr double kReduction = 4;
  // The small canvas is rounded up so enlarging it still covers the whole rect.
  QImage small = NewCanvas(int(std::ceil(rect.width() / kReduction)),
                           int(std::ceil(rect.height() / kReduction)), Qt::transparent);
  {
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF middle = (centre - rect.topLeft()) / kReduction;
    // The small canvas's full diagonal plus 2 pixels, so every wedge reaches past every corner
    // from any centre inside it.
    const double reach = std::hypot(small.width(), small.height()) + 2;
    QPainterPath wedges;
    for (int i = 0; i < rays; ++i) {
      // Each wedge fills half its sector, e.g. 36 rays give 10° sectors with 5° wedges and 5°
      // gaps.
      const double a0 = 2 * M_PI * i / rays, a1 = 2 * M_PI * (i + 0.5) / rays;
      wedges.moveTo(middle);
      wedges.lineTo(middle + QPointF(reach * std::cos(a0), reach * std::sin(a0)));
      wedges.lineTo(middle + QPointF(reach * std::cos(a1), reach * std::sin(a1)));
      wedges.closeSubpath();
    }
    // The rays fade towards the edges, as light does.
    QRadialGradient fade(middle, reach / 2);
    // The fade ends at half the reach; beyond that the gradient's last colour, 15 % of the alpha,
    // continues to the edge.
    fade.setColorAt(0, colour);
    fade.setColorAt(1, WithAlpha(colour, colour.alphaF() * 0.15));
    p.fillPath(wedges, fade);
  }
  painter.drawImage(
      rect, small.scaled(rect.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PaintSnowdrifts(QPainter& painter, const QRectF& rect, const QColor& colour, double height,
                     Rng& rng) {
  // Two rows of drifts, the far one paler; each a sum of two slow waves.
  for (int row = 0; row < 2; ++row) {
    // Row 0 reaches the full `height` above the bottom and is painted first; row 1 rises to 0.6 of
    // it and is painted over it.
    const double top = rect.bottom() - height * (row == 0 ? 1.0 : 0.6);
    const double amplitude = height * 0.22, phase = rng.Range(0, 2 * M_PI);
    const double waves = rng.Range(1.2, 2.0);
    QPainterPath drift;
    drift.moveTo(rect.left(), rect.bottom());
    for (int i = 0; i <= 60; ++i) {
      const double x = rect.left() + rect.width() * i / 60;
      const double t = 2 * M_PI * i / 60;
      // Crests vary by up to 1.5 × amplitude, i.e. about a third of `height`, around each row's
      // top.
      drift.lineTo(x, top + amplitude * (std::sin(waves * t + phase) +
                                         0.5 * std::sin(2.3 * waves * t + 2 * phase)));
    }
    drift.lineTo(rect.right(), rect.bottom());
    drift.closeSubpath();
    // The shade starts at the highest possible crest, so every drift runs from `colour` down
    // towards the blue-grey mix.
    QLinearGradient shade(0, top - amplitude, 0, rect.bottom());
    shade.setColorAt(0, colour);
    shade.setColorAt(1, Mix(colour, QColor(150, 180, 220), row == 0 ? 0.35 : 0.2));
    painter.fillPath(drift, shade);
  }
}

void PaintTexture(QPainter& painter, const QRectF& rect, Texture texture,
                  std::span<const QColor> colours, double unit, Rng& rng) {
  // With no colours, the textures that use one get a default-constructed QColor.
  const QColor first = colours.empty() ? QColor() : colours[0];
  // Area is measured in 640 × 260 blocks at the given unit, e.g. 1280 × 520 at unit 1 gives 4, and
  // counts scale by it.
  const double area = rect.width() * rect.height() / (640.0 * 260.0 * unit * unit);
  switch (texture) {
    case Texture::kPlain:
      break;
    case Texture::kPaper:
      PaintMottle(painter, rect, first, 60 * unit, 0.5, rng);
      break;
    case Texture::kStripes:
      PaintStripes(painter, rect, first, 28 * unit, 12 * unit, 0);
      break;
    case Texture::kDots:
      PaintDots(painter, rect, first, 26 * unit, 3 * unit);
      break;
    case Texture::kNight:
      PaintStarField(painter, rect, first, int(160 * area * unit), 0, rng);
      break;
    case Texture::kWash:
      PaintWash(painter, rect, colours, int(7 * area), 110 * unit, rng);
      break;
    case Texture::kBokeh:
      PaintBokeh(painter, rect, colours, int(22 * area), 10 * unit, 30 * unit, 0.18, rng);
      break;
    case Texture::kRays:
      // Rays always come from the rect's centre, 36 of them.
      PaintRays(painter, rect, rect.center(), 36, first);
      break;
    case Texture::kSnow:
      PaintStarField(painter, rect, first, int(120 * area), 0, rng);
      PaintSnowdrifts(painter, rect, first, rect.height() * 0.16, rng);
      break;
  }
}

}  // namespace velmora::content
