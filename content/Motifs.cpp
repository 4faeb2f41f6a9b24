/*
 * Builds small motifs as painter paths. The heart and holly leaf are drawn once on a unit box and
 * mapped into place, while stars, flowers and the snowflake are laid out point by point with
 * Polar. The snowflake alone paints directly, stroking lines with whatever pen the painter holds.
 * No function keeps state.
 */
#include "Motifs.h"

#include <QTransform>
#include <cmath>
#include <numbers>

namespace velmora::content {
namespace {

// Angle 0 is straight up and angles turn clockwise on screen, since y grows downwards: 90 degrees
// gives centre + (radius, 0).
QPointF Polar(QPointF centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

}  // namespace

QPainterPath HeartPath(QPointF centre, double width) {
  // Drawn on a unit box, then scaled; the lobes reach y = -0.43 and the tip y = 0.5, so it is
  // moved up a little to sit in the middle.
  QPainterPath unit;
  unit.moveTo(0, -0.25);
  unit.cubicTo(0, -0.5, -0.5, -0.5, -0.5, -0.15);
  unit.cubicTo(-0.5, 0.15, -0.15, 0.3, 0, 0.5);
  unit.cubicTo(0.15, 0.3, 0.5, 0.15, 0.5, -0.15);
  unit.cubicTo(0.5, -0.5, 0, -0.5, 0, -0.25);
  unit.closeSubpath();
  QTransform t;
  // The unit heart spans y from -0.43 to 0.5, whose middle is (-0.43 + 0.5) / 2 = 0.035, hence the
  // shift of 0.035 widths.
  t.translate(centre.x(), centre.y() - 0.035 * width);
  t.scale(width, width);
  return t.map(unit);
}

QPainterPath StarPath(QPointF centre, double radius, int points, double inner,
                      double turn_degrees) {
  QPainterPath path;
  // Corners alternate outer and inner, 180 / points degrees apart: five points give ten corners
  // every 36 degrees, the outer ones at 0, 72, 144 and so on.
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? radius : radius * inner;
    const QPointF p = Polar(centre, r, turn_degrees + i * 180.0 / points);
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

QPainterPath FlowerPath(QPointF centre, double radius, int petals, double turn_degrees) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  // Each petal circle's centre sits radius - petal out, so its far edge touches exactly radius.
  // The centre disc has that same radius, 0.58 of the whole, and overlaps every petal, and
  // simplified() merges them into one outline.
  const double petal = radius * 0.42;
  for (int i = 0; i < petals; ++i) {
    const QPointF at = Polar(centre, radius - petal, turn_degrees + i * 360.0 / petals);
    path.addEllipse(at, petal, petal);
  }
  path.addEllipse(centre, radius - petal, radius - petal);
  return path.simplified();
}

QPainterPath HollyLeafPath(QPointF base, double length, double angle_degrees) {
  // Along the x axis from 0 to 1: three spikes a side, the edge curving in between them; out
  // along one side to the tip and back along the other.
  constexpr int kSpikes = 3;
  const auto spike = [](int i, int side) {
    const double x = double(i) / (kSpikes + 1);
    return QPointF(x, side * (0.24 * std::sin(std::numbers::pi * x) + 0.05));
  };
  QPainterPath unit;
  unit.moveTo(0, 0);
  QPointF previous(0, 0);
  for (int i = 1; i <= kSpikes + 1; ++i) {
    const QPointF next = i > kSpikes ? QPointF(1, 0) : spike(i, -1);
    unit.quadTo(QPointF((previous.x() + next.x()) / 2,
                        -0.1 * std::sin(std::numbers::pi * (i - 0.5) / (kSpikes + 1))),
                next);
    previous = next;
  }
  for (int i = kSpikes; i >= 0; --i) {
    const QPointF next = i == 0 ? QPointF(0, 0) : spike(i, 1);
    unit.quadTo(QPointF((previous.x() + next.x()) / 2,
                        0.1 * std::sin(std::numbers::pi * (i + 0.5) / (kSpikes + 1))),
                next);
    previous = next;
  }
  unit.closeSubpath();
  QTransform t;
  t.translate(base.x(), base.y());
  t.rotate(angle_degrees);
  // Qt applies the last transform first: the unit leaf is scaled to length, turned by
  // angle_degrees, then moved to base.
  t.scale(length, length);
  return t.map(unit);
}

void DrawSnowflake(QPainter& painter, QPointF centre, double radius, double turn_degrees) {
  for (int arm = 0; arm < 6; ++arm) {
    const double a = turn_degrees + arm * 60;
    painter.drawLine(centre, Polar(centre, radius, a));
    for (const double along : {0.45, 0.7}) {
      const QPointF root = Polar(centre, radius * along, a);
      const double branch = radius * (along < 0.5 ? 0.32 : 0.22);
      painter.drawLine(root, Polar(root, branch, a - 45));
      painter.drawLine(root, Polar(root, branch, a + 45));
    }
  }
}

}  // namespace velmora::content
