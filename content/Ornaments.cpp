/*
 * Draws the designs' small ornaments. Path builders return outlines such as hearts, stars, leaves,
 * tapered strokes, crescents and fleurons cut from a font glyph, and painters fill such outlines
 * with gradients and gloss. ScatterPlaces picks spots by rejection sampling for PaintConfetti.
 * EmojiImage and ClipArt render each picture once per key into caches behind their own mutex.
 * Several painters leave the painter's pen and brush as they last set them.
 */
#include "Ornaments.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <map>
#include <mutex>
#include <set>

#include "Lettering.h"
#include "PaintTools.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

// 0 degrees points right and 90 points down, since y grows downwards; stars add -90 to start
// upward.
QPointF Polar(QPointF centre, double radius, double degrees) {
  const double a = qDegreesToRadians(degrees);
  return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

}  // namespace

// --- shapes ------------------------------------------------------------------------------------

QPainterPath OrnamentHeartPath(QPointF centre, double width) {
  // The unit heart runs from its notch at y = -0.22 to its tip at 0.46 and ends where it began; it
  // is scaled by width about the origin and centred on centre with no further shift.
  QPainterPath unit;
  unit.moveTo(0, -0.22);
  unit.cubicTo(0.02, -0.5, 0.5, -0.56, 0.5, -0.16);
  unit.cubicTo(0.5, 0.12, 0.18, 0.28, 0, 0.46);
  unit.cubicTo(-0.18, 0.28, -0.5, 0.12, -0.5, -0.16);
  unit.cubicTo(-0.5, -0.56, -0.02, -0.5, 0, -0.22);
  QTransform place;
  place.translate(centre.x(), centre.y());
  place.scale(width, width);
  return place.map(unit);
}

QPainterPath OrnamentStarPath(QPointF centre, double outer, double inner, int points, double turn) {
  QPainterPath path;
  for (int i = 0; i < 2 * points; ++i) {
    // Odd corners take the inner radius; with inner equal to outer and two points, the four
    // corners at -90, 0, 90 and 180 degrees make a diamond, as PaintDivider uses.
    const QPointF p = Polar(centre, i % 2 ? inner : outer, -90 + turn + 180.0 * i / points);
    i == 0 ? path.moveTo(p) : path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QPainterPath SparklePath(QPointF centre, double radius) {
  QPainterPath path;
  // Each side is a quadratic whose control point sits only 0.12 · radius from the centre, pulling
  // the edges in to give four thin points.
  const double pinch = 0.12 * radius;
  path.moveTo(centre + QPointF(0, -radius));
  path.quadTo(centre + QPointF(pinch, -pinch), centre + QPointF(radius, 0));
  path.quadTo(centre + QPointF(pinch, pinch), centre + QPointF(0, radius));
  path.quadTo(centre + QPointF(-pinch, pinch), centre + QPointF(-radius, 0));
  path.quadTo(centre + QPointF(-pinch, -pinch), centre + QPointF(0, -radius));
  return path;
}

QPainterPath LeafPath(QPointF base, double length, double width, double angle) {
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  // length and width are in pixels, not scaled; the two cubics meet at the tip (length, 0), and
  // the leaf is turned by angle degrees about base.
  leaf.cubicTo(length * 0.25, -width * 0.75, length * 0.7, -width * 0.55, length, 0);
  leaf.cubicTo(length * 0.7, width * 0.55, length * 0.25, width * 0.75, 0, 0);
  QTransform place;
  place.translate(base.x(), base.y());
  place.rotate(angle);
  return place.map(leaf);
}

QPainterPath TaperedLine(QPointF a, QPointF b, double thickness) {
  const QPointF d = b - a;
  const double length = std::hypot(d.x(), d.y());
  // A quadratic's middle lies halfway to its control point, so each side bulges thickness / 2 and
  // the lens is thickness wide at its middle, tapering to points at a and b.
  const QPointF normal = length > 0 ? QPointF(-d.y(), d.x()) / length * thickness : QPointF();
  const QPointF middle = (a + b) / 2;
  QPainterPath path;
  path.moveTo(a);
  path.quadTo(middle + normal, b);
  path.quadTo(middle - normal, a);
  return path;
}

QPainterPath CrescentPath(QPointF centre, double radius) {
  QPainterPath moon, bite;
  moon.addEllipse(centre, radius, radius);
  bite.addEllipse(centre + QPointF(radius * 0.42, -radius * 0.18), radius * 0.82, radius * 0.82);
  return moon.subtracted(bite);
}

QPainterPath FleuronPath(char32_t fleuron, const QRectF& box) {
  TextLook look;
  look.font = Font::kGaramond;
  const QPainterPath glyph = TextOutline(QString::fromUcs4(&fleuron, 1), look, 100);
  const QRectF ink = glyph.boundingRect();
  // The glyph is set at 100 pixels, then scaled uniformly by whichever of width or height is
  // tighter, and its ink centre is moved onto the box's centre.
  const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
  QTransform place;
  place.translate(box.center().x(), box.center().y());
  place.scale(scale, scale);
  place.translate(-ink.center().x(), -ink.center().y());
  return place.map(glyph);
}

// --- painters ----------------------------------------------------------------------------------

void PaintHeart(QPainter& painter, QPointF centre, double width, const QColor& colour) {
  const QPainterPath heart = OrnamentHeartPath(centre, width);
  QRadialGradient body(centre + QPointF(-0.15 * width, -0.2 * width), 0.75 * width);
  body.setColorAt(0, colour.lighter(125));
  body.setColorAt(0.55, colour);
  body.setColorAt(1, colour.darker(135));
  painter.fillPath(heart, body);
  QRadialGradient gloss(centre + QPointF(-0.24 * width, -0.22 * width), 0.16 * width);
  gloss.setColorAt(0, QColor(255, 255, 255, 150));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillPath(heart, gloss);
}

void PaintBalloon(QPainter& painter, QPointF centre, double width, const QColor& colour,
                  QPointF string_end) {
  // The balloon is 1.22 times as tall as wide, with its knot at the bottom centre; the string and
  // tie are painted first so the body covers where they meet.
  const double height = width * 1.22;
  const QPointF knot = centre + QPointF(0, height / 2);
  QPainterPath string;
  string.moveTo(knot);
  const QPointF span = string_end - knot;
  string.cubicTo(knot + QPointF(width * 0.25, span.y() * 0.3),
                 knot + QPointF(span.x() - width * 0.25, span.y() * 0.6), string_end);
  painter.strokePath(string, QPen(QColor(120, 110, 100, 200), std::max(1.0, width * 0.018)));
  QPainterPath tie;
  tie.moveTo(knot + QPointF(0, -width * 0.02));
  tie.lineTo(knot + QPointF(-width * 0.07, width * 0.08));
  tie.lineTo(knot + QPointF(width * 0.07, width * 0.08));
  tie.closeSubpath();
  painter.fillPath(tie, colour.darker(130));
  QPainterPath body;
  body.moveTo(knot);
  body.cubicTo(knot + QPointF(-width * 0.62, -height * 0.28),
               centre + QPointF(-width * 0.52, -height * 0.62), centre + QPointF(0, -height / 2));
  body.cubicTo(centre + QPointF(width * 0.52, -height * 0.62),
               knot + QPointF(width * 0.62, -height * 0.28), knot);
  QRadialGradient shade(centre + QPointF(-width * 0.18, -height * 0.22), width * 0.85);
  shade.setColorAt(0, colour.lighter(140));
  shade.setColorAt(0.5, colour);
  shade.setColorAt(1, colour.darker(150));
  painter.fillPath(body, shade);
  painter.save();
  // save() and restore() hold the transform, pen and brush; the gloss is rotated -30 degrees, then
  // squeezed to 0.6 width in that turned frame.
  painter.translate(centre + QPointF(-width * 0.2, -height * 0.2));
  painter.rotate(-30);
  QRadialGradient gloss(QPointF(0, 0), width * 0.16);
  gloss.setColorAt(0, QColor(255, 255, 255, 170));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gloss);
  painter.scale(0.6, 1.0);
  painter.drawEllipse(QPointF(0, 0), width * 0.16, width * 0.16);
  painter.restore();
}

void PaintSnowflake(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  QPainterPath arms;
  for (int k = 0; k < 6; ++k) {
    const double a = -90 + 60.0 * k;
    arms.moveTo(centre);
    arms.lineTo(Polar(centre, radius, a));
    // Two branch pairs per arm, at 0.42 and 0.7 of the radius and 0.3 and 0.2 of it long; each
    // pair is one V drawn through its joint, so the round join closes its point.
    for (const auto& [at, length] : {std::pair{0.42, 0.3}, std::pair{0.7, 0.2}}) {
      const QPointF joint = Polar(centre, radius * at, a);
      arms.moveTo(Polar(joint, radius * length, a - 45));
      arms.lineTo(joint);
      arms.lineTo(Polar(joint, radius * length, a + 45));
    }
  }
  painter.strokePath(arms,
                     QPen(colour, radius * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A dot covers the middle where the six arms meet; the pen stays off and the brush stays colour
  // afterwards.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius * 0.1, radius * 0.1);
}

void PaintDivider(QPainter& painter, QPointF centre, double width, const QColor& colour,
                  char32_t fleuron) {
  const double height = width * 0.11;
  // For width 200: height 22 and gap 24.2 with a fleuron (12.1 without), so the lines run from
  // ±100 to ±24.2 about centre.
  const double gap = fleuron ? height * 1.1 : height * 0.55;
  const double thickness = std::max(1.2, width * 0.012);
  QPainterPath divider;
  divider.addPath(TaperedLine(centre - QPointF(width / 2, 0), centre - QPointF(gap, 0), thickness));
  divider.addPath(TaperedLine(centre + QPointF(gap, 0), centre + QPointF(width / 2, 0), thickness));
  if (fleuron) {
    divider.addPath(
        FleuronPath(fleuron, QRectF(centre - QPointF(gap, height / 2), QSizeF(2 * gap, height))));
  } else {
    divider.addPath(OrnamentStarPath(centre, height * 0.32, height * 0.32, 2));
  }
  painter.fillPath(divider, colour);
}

void PaintSprig(QPainter& painter, const QPainterPath& stem, double leaf_length, const QColor& leaf,
                const QColor& berry, Rng& rng) {
  painter.strokePath(stem, QPen(leaf.darker(140), leaf_length * 0.07, Qt::SolidLine, Qt::RoundCap));
  const double length = stem.length();
  // One leaf per 0.45 leaf lengths of stem, at least two, from 8% of the stem onward on
  // alternating sides, shrinking from 1.05 towards 0.6 leaf lengths.
  const int leaves = std::max(2, int(length / (leaf_length * 0.45)));
  for (int i = 0; i < leaves; ++i) {
    const double t = 0.08 + 0.9 * i / leaves;
    const double at = stem.percentAtLength(t * length);
    const QPointF base = stem.pointAtPercent(at);
    const double along = -stem.angleAtPercent(at);  // Qt's angles turn counter-clockwise
    const double side = i % 2 ? 1 : -1;
    const double size = leaf_length * (1.05 - 0.45 * t) * rng.Range(0.85, 1.1);
    const QColor shade = Mix(leaf, leaf.lighter(125), rng.Uniform());
    // The leaf turns 50 degrees off the stem's direction towards its side, and its gradient runs
    // along it from the darker base to the lighter tip.
    QLinearGradient fill(base, Polar(base, size, along + side * 50));
    fill.setColorAt(0, shade.darker(115));
    fill.setColorAt(1, shade.lighter(110));
    painter.fillPath(LeafPath(base, size, size * 0.42, along + side * 50), fill);
    // Berries hang at leaves 1, 4, 7 and so on: three at 0.2 of the leaf's size from its base, at
    // 70, 115 and 160 degrees, turned the other way from the leaf.
    if (berry.isValid() && i % 3 == 1) {
      for (int b = 0; b < 3; ++b) {
        const QPointF p = Polar(base, size * 0.2, along - side * (70 + 45 * b));
        QRadialGradient round(p - QPointF(size * 0.03, size * 0.03), size * 0.12);
        round.setColorAt(0, berry.lighter(150));
        round.setColorAt(1, berry.darker(120));
        painter.setPen(Qt::NoPen);
        painter.setBrush(round);
        painter.drawEllipse(p, size * 0.1, size * 0.1);
      }
    }
  }
  // The tip: one leaf along the stem's end.
  const double end = -stem.angleAtPercent(1);
  painter.fillPath(LeafPath(stem.pointAtPercent(1), leaf_length * 0.6, leaf_length * 0.25, end),
                   leaf);
}

void PaintBunting(QPainter& painter, QPointF left, QPointF right, double sag, int flags,
                  std::span<const QColor> colours) {
  QPainterPath cord;
  cord.moveTo(left);
  // A quadratic's middle lies halfway between the chord's middle and the control point, so a
  // control 2 · sag below makes the cord dip exactly sag.
  cord.quadTo((left + right) / 2 + QPointF(0, 2 * sag), right);
  const double spacing = cord.length() / flags;
  for (int i = 0; i < flags; ++i) {
    const double at = cord.percentAtLength((i + 0.5) * spacing);
    const QPointF top = cord.pointAtPercent(at);
    painter.save();
    painter.translate(top);
    painter.rotate(-cord.angleAtPercent(at));
    // Each flag hangs from the cord's tangent, 0.82 of its share wide and 1.15 times that deep;
    // the cord is stroked last, over the flags' tops.
    const double w = spacing * 0.82, h = w * 1.15;
    QPainterPath flag;
    flag.moveTo(-w / 2, 0);
    flag.lineTo(w / 2, 0);
    flag.lineTo(0, h);
    flag.closeSubpath();
    const QColor c = colours[size_t(i) % colours.size()];
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, c.darker(112));
    fill.setColorAt(1, c.lighter(108));
    painter.fillPath(flag, fill);
    painter.restore();
  }
  painter.strokePath(cord, QPen(QColor(110, 95, 80), std::max(1.5, spacing * 0.03)));
}

void PaintDoubleBorder(QPainter& painter, const QRectF& rect, const QColor& colour, double width,
                       double gap, double radius) {
  painter.setBrush(Qt::NoBrush);
  // The outer pen is twice as wide and centred on rect, so half of it lies outside. The inner line
  // sits gap inside, with its radius reduced by gap and floored at 0, keeping the corners
  // concentric.
  painter.setPen(QPen(colour, width * 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRoundedRect(rect, radius, radius);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  const double inner = std::max(0.0, radius - gap);
  painter.drawRoundedRect(rect.adjusted(gap, gap, -gap, -gap), inner, inner);
}

// --- scattering --------------------------------------------------------------------------------

std::vector<QPointF> ScatterPlaces(const QRectF& area, std::span<const QRectF> keep_out,
                                   double size, double clearance, int count, Rng& rng) {
  std::vector<QPointF> places;
  const QRectF inside = area.adjusted(size / 2, size / 2, -size / 2, -size / 2);
  // Up to 200 tries a place: a candidate is kept only if its square clears every keep-out grown by
  // clearance and lies over 1.3 · size from every kept place, so fewer than count may come back.
  for (int attempt = 0; attempt < count * 200 && int(places.size()) < count; ++attempt) {
    const QPointF p(rng.Range(inside.left(), inside.right()),
                    rng.Range(inside.top(), inside.bottom()));
    const QRectF spot(p - QPointF(size / 2, size / 2), QSizeF(size, size));
    bool free = true;
    for (const QRectF& k : keep_out) {
      free = free && !spot.intersects(k.adjusted(-clearance, -clearance, clearance, clearance));
    }
    for (const QPointF& q : places) {
      free = free && std::hypot(p.x() - q.x(), p.y() - q.y()) > size * 1.3;
    }
    if (free) places.push_back(p);
  }
  return places;
}

void PaintConfetti(QPainter& painter, std::span<const QPointF> places, double size,
                   std::span<const QColor> colours, Rng& rng) {
  for (const QPointF& p : places) {
    const QColor c = colours[size_t(rng.Below(int(colours.size())))];
    painter.save();
    painter.translate(p);
    painter.rotate(rng.Range(0, 360));
    const double s = size * rng.Range(0.6, 1.0);
    // Each piece draws its colour, turn, size and kind from rng in that order: a dot, a curl
    // stroke, a small star or a strip.
    switch (rng.Below(4)) {
      case 0:
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(QPointF(0, 0), s * 0.22, s * 0.22);
        break;
      case 1: {
        QPainterPath curl;
        curl.moveTo(-s / 2, 0);
        curl.cubicTo(-s / 4, -s / 2, s / 4, s / 2, s / 2, 0);
        painter.strokePath(curl, QPen(c, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        break;
      }
      case 2:
        painter.fillPath(OrnamentStarPath(QPointF(0, 0), s * 0.42, s * 0.18), c);
        break;
      default:
        painter.fillRect(QRectF(-s * 0.4, -s * 0.17, s * 0.8, s * 0.34), c);
        break;
    }
    painter.restore();
  }
}

// --- pictures ----------------------------------------------------------------------------------

QImage EmojiImage(const QString& emoji, int longest_side) {
  static std::mutex mutex;
  static std::map<QString, QImage> drawn;
  const std::lock_guard lock(mutex);
  // Looked up and filled under the lock, so each emoji is drawn once; a null image marks one not
  // yet drawn.
  QImage& glyph = drawn[emoji];
  if (glyph.isNull()) {
    // Noto Color Emoji holds bitmaps of 136 pixels; drawn at their own size, then scaled.
    constexpr int kStrike = 109, kCanvas = 200;
    QImage canvas = NewCanvas(kCanvas, kCanvas, Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(FontOf(Font::kEmoji, kStrike));
    painter.drawText(canvas.rect(), Qt::AlignCenter, emoji);
    painter.end();
    const QRect ink = InkBounds(canvas, 1);
    if (ink.isEmpty()) throw Error("the emoji font has no picture for " + emoji.toStdString());
    // Only the ink is kept, so scaling fits the picture itself rather than the canvas; each call
    // returns a copy scaled to keep its aspect ratio.
    glyph = canvas.copy(ink);
  }
  return glyph.scaled(longest_side, longest_side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage ClipArt(const Context& context, std::string_view drawing, int longest_side) {
  static std::mutex mutex;
  static std::set<fs::path> listed;
  static std::map<std::pair<fs::path, int>, QImage> drawn;
  const std::lock_guard lock(mutex);
  // The lists are read on the first call, and the lock is held throughout, rasterising included,
  // so concurrent callers wait.
  if (listed.empty()) {
    for (const char* list : {"openclipart-decor.txt", "openclipart-ornaments.txt"}) {
      for (const fs::path& svg : ClipArtList(context, list)) listed.insert(svg);
    }
  }
  const fs::path svg = context.clip_art / drawing;
  if (!listed.count(svg)) {
    throw Error(svg.string() + ": not in the lists of open clip art (content/lists)");
  }
  QImage& picture = drawn[{svg, longest_side}];
  if (picture.isNull()) {
    // rsvg-convert fits the drawing's page; the drawing itself is trimmed out of it.
    const QImage page = RasteriseSvg(context, svg, longest_side);
    const QRect ink = InkBounds(page, 1);
    picture = page.copy(ink.isEmpty() ? page.rect() : ink);
  }
  return picture;
}

QImage Tinted(const QImage& picture, const QColor& colour) {
  QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  // SourceIn keeps each pixel's alpha and replaces its colour, so the picture becomes a silhouette
  // in colour with its edges' coverage intact.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(tinted.rect(), colour);
  return tinted;
}

QRectF PaintFitted(QPainter& painter, const QImage& picture, const QRectF& box) {
  // Uniform fit, centred: a 400 by 200 picture in a 100 by 100 box scales by 0.25 to 100 by 50 and
  // sits 25 pixels down; the rectangle painted is returned.
  const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
  const QSizeF size(picture.width() * scale, picture.height() * scale);
  const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
  if (scale < 0.9) {
    // Reduced first with area averaging, which the painter's bilinear filter does not do.
    const QImage reduced = picture.scaled(size.toSize().expandedTo(QSize(1, 1)),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, reduced);
  } else {
    painter.drawImage(target, picture);
  }
  return target;
}

}  // namespace velmora::content
