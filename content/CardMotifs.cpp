/*
 * Paints the decorative motifs and scatters that fill a design's boxes. PaintMotif saves the
 * painter, mirrors or flips it about the box's centre, then hands each Motif kind to its own
 * painter here or to the clip-art, emoji and fleuron helpers, and restores the painter afterwards.
 * The painters take their colours through ColourOf, which cycles through the motif's colours or
 * uses a default when there are none. PaintScatter paints one small motif at each given place,
 * with sizes, angles and colours drawn from the Rng it is given.
 */
#include "CardMotifs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Ornaments.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

// Indexes past the end wrap around: with three colours, index 4 gives colours[1]. An empty list
// always gives `fallback`, so every painter works on a motif without colours.
QColor ColourOf(const Motif& motif, size_t index, QColor fallback) {
  return motif.colours.empty() ? fallback : motif.colours[index % motif.colours.size()];
}

// The largest square of `box`, centred.
QRectF SquareIn(const QRectF& box) {
  // For a 200 x 100 box at the origin: side 100, centre (100, 50), so the square spans x 50 to 150
  // and y 0 to 100.
  const double side = std::min(box.width(), box.height());
  return QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

void PaintBalloons(QPainter& painter, const Motif& motif, const QRectF& box) {
  // Balloons' centres in the cluster's room, back ones first, and their width from both sides
  // of the box, so the cluster fills it either way.
  static constexpr QPointF kThree[] = {{0.3, 0.3}, {0.72, 0.24}, {0.5, 0.48}};
  static constexpr QPointF kFive[] = {
      {0.22, 0.28}, {0.5, 0.1}, {0.8, 0.26}, {0.36, 0.55}, {0.66, 0.5}};
  // Five balloons need five colours or more; with fewer, three are drawn and ColourOf wraps, so
  // one or two colours repeat across them.
  const bool five = motif.colours.size() >= 5;
  const std::span<const QPointF> places =
      five ? std::span<const QPointF>(kFive) : std::span<const QPointF>(kThree);
  // For a 100 x 200 box with three balloons, w = min(46, 68) = 46.
  const double w = five ? std::min(box.width() * 0.34, box.height() * 0.26)
                        : std::min(box.width() * 0.46, box.height() * 0.34);
  const QPointF tie(box.center().x(), box.bottom() - w * 0.05);
  for (size_t i = 0; i < places.size(); ++i) {
    // A place's fractions run across the room left once the balloon's size is taken off: x = 0
    // puts the balloon's left edge at the box's left, and x = 1 puts its right edge at the right.
    // In the 100 x 200 example, place 0.3 gives x = 23 + 54 * 0.3 = 39.2.
    const QPointF centre(box.left() + w / 2 + (box.width() - w) * places[i].x(),
                         box.top() + w * 0.62 + (box.height() - w * 1.6) * places[i].y());
    PaintBalloon(painter, centre, w, ColourOf(motif, i, QColor(230, 80, 90)), tie);
  }
}

void PaintFirework(QPainter& painter, const Motif& motif, const QRectF& box, Rng& rng) {
  const QRectF square = SquareIn(box);
  const QPointF c = square.center();
  const double r = square.width() / 2;
  // Sparks are spaced evenly around the circle, each angle shifted by up to a fifth of a step, and
  // each reaches 72 to 98 percent of the radius.
  constexpr int kSparks = 28;
  for (int i = 0; i < kSparks; ++i) {
    // Sparks alternate between the first two colours. With one colour, ColourOf wraps and every
    // spark takes it.
    const QColor colour = ColourOf(motif, size_t(i) % 2, QColor(255, 214, 120));
    const double a = 2 * M_PI * (i + rng.Range(-0.2, 0.2)) / kSparks;
    const double reach = r * rng.Range(0.72, 0.98);
    const QPointF dir(std::cos(a), std::sin(a));
    // A trail fading in towards the centre, a bright head at its end.
    QLinearGradient trail(c + dir * reach * 0.3, c + dir * reach);
    // The trail runs from 30 percent of the reach out to the head, fully transparent at its inner
    // end.
    QColor faint = colour;
    faint.setAlpha(0);
    trail.setColorAt(0, faint);
    trail.setColorAt(1, colour);
    painter.setPen(QPen(QBrush(trail), r * 0.028, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + dir * reach * 0.3, c + dir * reach);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.lighter(120));
    painter.drawEllipse(c + dir * reach, r * 0.03, r * 0.03);
    // Every other spark gets a small dot partway along, in the third colour. With no colours it
    // keeps the spark's own colour.
    if (i % 2 == 0) {
      painter.setBrush(ColourOf(motif, 2, colour));
      painter.drawEllipse(c + dir * reach * 0.58, r * 0.018, r * 0.018);
    }
  }
  painter.fillPath(SparklePath(c, r * 0.12), ColourOf(motif, 2, QColor(255, 255, 255)));
}

void PaintMoon(QPainter& painter, const Motif& motif, const QRectF& box) {
  const QRectF square = SquareIn(box);
  const double s = square.width();
  const QColor colour = ColourOf(motif, 0, QColor(250, 226, 150));
  // The crescent sits a little left of and below the square's centre, leaving room on the right
  // for the star and the sparkle.
  const QPointF c = square.center() + QPointF(-0.08 * s, 0.04 * s);
  QRadialGradient glow(c - QPointF(0.12 * s, 0.1 * s), 0.5 * s);
  glow.setColorAt(0, colour.lighter(115));
  glow.setColorAt(1, colour.darker(112));
  painter.fillPath(CrescentPath(c, 0.4 * s), glow);
  painter.fillPath(OrnamentStarPath(square.center() + QPointF(0.3 * s, -0.12 * s), 0.1 * s, 0.045 * s),
                   colour);
  painter.fillPath(SparklePath(square.center() + QPointF(0.36 * s, 0.22 * s), 0.07 * s), colour);
}

void PaintHearts(QPainter& painter, const Motif& motif, const QRectF& box) {
  const QRectF square = SquareIn(box);
  const double s = square.width();
  const QPointF c = square.center();
  // The large heart takes the first colour and the two small ones the second and third. A single
  // colour, by wrapping, paints all three alike.
  PaintHeart(painter, c + QPointF(-0.3 * s, -0.28 * s), s * 0.3, ColourOf(motif, 1, Qt::red));
  PaintHeart(painter, c + QPointF(0.05 * s, 0.08 * s), s * 0.68, ColourOf(motif, 0, Qt::red));
  PaintHeart(painter, c + QPointF(0.3 * s, -0.36 * s), s * 0.2, ColourOf(motif, 2, Qt::red));
}

void PaintStarMotif(QPainter& painter, const Motif& motif, const QRectF& box) {
  const QRectF square = SquareIn(box);
  const double s = square.width();
  const QColor colour = ColourOf(motif, 0, QColor(240, 200, 80));
  const QPointF c = square.center() + QPointF(0, s * 0.05);
  QRadialGradient shine(c - QPointF(s * 0.1, s * 0.12), s * 0.5);
  shine.setColorAt(0, colour.lighter(135));
  shine.setColorAt(1, colour.darker(115));
  painter.fillPath(OrnamentStarPath(c, s * 0.42, s * 0.18), shine);
  painter.fillPath(SparklePath(c + QPointF(s * 0.36, -s * 0.36), s * 0.12),
                   ColourOf(motif, 1, colour));
}

void PaintSprigMotif(QPainter& painter, const Motif& motif, const QRectF& box, Rng& rng) {
  // A stem curving up from the bottom corner towards the lettering.
  QPainterPath stem;
  stem.moveTo(box.left() + box.width() * 0.2, box.bottom() - box.height() * 0.05);
  stem.cubicTo(box.left() + box.width() * 0.1, box.top() + box.height() * 0.5,
               box.left() + box.width() * 0.55, box.top() + box.height() * 0.25,
               box.left() + box.width() * 0.75, box.top() + box.height() * 0.08);
  const double leaf = std::min(box.width(), box.height()) * 0.3;
  // Without a second colour, PaintSprig is given an invalid QColor for the berries.
  PaintSprig(painter, stem, leaf, ColourOf(motif, 0, QColor(90, 130, 80)),
             motif.colours.size() > 1 ? motif.colours[1] : QColor(), rng);
}

}  // namespace

Motif ClipArtMotif(const char* drawing, QColor tint) {
  Motif motif;
  motif.kind = Motif::Kind::kClipArt;
  motif.what = drawing;
  motif.tint = tint;
  return motif;
}

Motif EmojiMotif(const char* emoji) {
  Motif motif;
  motif.kind = Motif::Kind::kEmoji;
  motif.what = emoji;
  return motif;
}

Motif DrawnMotif(Motif::Kind kind, std::vector<QColor> colours) {
  Motif motif;
  motif.kind = kind;
  motif.colours = std::move(colours);
  return motif;
}

Motif FleuronMotif(const char* fleuron, QColor colour) {
  // The fleuron's colour is the single entry in `colours`, read back by ColourOf at index 0.
  Motif motif = DrawnMotif(Motif::Kind::kFleuron, {colour});
  motif.what = fleuron;
  return motif;
}

void PaintMotif(QPainter& painter, const Context& context, const Motif& motif, const QRectF& box,
                bool mirrored, Rng& rng, bool flipped) {
  // The helpers change the pen, brush and transform. save and restore keep those changes from
  // reaching the caller.
  painter.save();
  // Moving the origin to the box's centre before scaling makes a -1 scale mirror the drawing in
  // place rather than throwing it outside the box.
  painter.translate(box.center());
  painter.scale(mirrored ? -1 : 1, flipped ? -1 : 1);
  painter.translate(-box.center());
  switch (motif.kind) {
    case Motif::Kind::kNone:
      break;
    case Motif::Kind::kClipArt: {
      // The drawing is rendered at the box's larger side, rounded up, so fitting it into either
      // side never enlarges it.
      const int side = int(std::ceil(std::max(box.width(), box.height())));
      QImage art = ClipArt(context, motif.what, side);
      if (motif.tint.isValid()) art = Tinted(art, motif.tint);
      PaintFitted(painter, art, box);
      break;
    }
    case Motif::Kind::kEmoji: {
      // The emoji's bitmaps are 136 pixels: larger, they blur.
      constexpr double kLargest = 184;
      // A 300 x 100 box gives a 184 x 100 area, centred in the box.
      const QSizeF size(std::min(box.width(), kLargest), std::min(box.height(), kLargest));
      PaintFitted(painter, EmojiImage(QString::fromUtf8(motif.what), 136),
                  QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size));
      break;
    }
    case Motif::Kind::kBalloons:
      PaintBalloons(painter, motif, box);
      break;
    case Motif::Kind::kHearts:
      PaintHearts(painter, motif, box);
      break;
    case Motif::Kind::kSnowflake: {
      const QRectF square = SquareIn(box);
      PaintSnowflake(painter, square.center(), square.width() * 0.48,
                     ColourOf(motif, 0, Qt::white));
      break;
    }
    case Motif::Kind::kSprig:
      PaintSprigMotif(painter, motif, box, rng);
      break;
    case Motif::Kind::kStar:
      PaintStarMotif(painter, motif, box);
      break;
    case Motif::Kind::kBunting: {
      // The cord sags 22 percent of the box's height. For a 400 x 100 box, spacing = 78 / 0.94 ≈
      // 83, and 400 / 83 ≈ 4.8 gives four flags. Narrower boxes still get at least four.
      const double sag = box.height() * 0.22;
      const double spacing = (box.height() - sag) / 0.94;
      const std::vector<QColor> colours =
          motif.colours.empty() ? std::vector<QColor>{QColor(230, 80, 90)} : motif.colours;
      PaintBunting(painter, box.topLeft(), box.topRight(), sag,
                   std::max(4, int(box.width() / spacing)), colours);
      break;
    }
    case Motif::Kind::kMoon:
      PaintMoon(painter, motif, box);
      break;
    case Motif::Kind::kFirework:
      PaintFirework(painter, motif, box, rng);
      break;
    case Motif::Kind::kFleuron: {
      const QString text = QString::fromUtf8(motif.what);
      // Only the first code point of the text is used. QList::value returns 0 when the text is
      // empty.
      const QPainterPath fleuron = FleuronPath(text.toUcs4().value(0), box);
      painter.fillPath(fleuron, ColourOf(motif, 0, Qt::black));
      break;
    }
  }
  painter.restore();
}

void PaintScatter(QPainter& painter, const Scatter& scatter, std::span<const QPointF> places,
                  double size, Rng& rng) {
  // Each call draws a new random colour, so neighbouring motifs can differ.
  const auto colour = [&] {
    return scatter.colours[size_t(rng.Below(int(scatter.colours.size())))];
  };
  for (const QPointF& at : places) {
    switch (scatter.kind) {
      case Scatter::Kind::kNone:
        break;
      case Scatter::Kind::kConfetti:
        // Confetti is given one place at a time, so each place is painted in its own turn, as the
        // other kinds are.
        PaintConfetti(painter, std::span(&at, 1), size, scatter.colours, rng);
        break;
      case Scatter::Kind::kHearts:
        PaintHeart(painter, at, size * rng.Range(0.6, 1.0), colour());
        break;
      case Scatter::Kind::kStars: {
        const double r = size * rng.Range(0.3, 0.5);
        painter.fillPath(OrnamentStarPath(at, r, r * 0.45, 5, rng.Range(-20, 20)), colour());
        break;
      }
      case Scatter::Kind::kSnow:
        PaintSnowflake(painter, at, size * rng.Range(0.3, 0.5), colour());
        break;
      case Scatter::Kind::kSparkles:
        painter.fillPath(SparklePath(at, size * rng.Range(0.25, 0.5)), colour());
        break;
    }
  }
}

}  // namespace velmora::content
