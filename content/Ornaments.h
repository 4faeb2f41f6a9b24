#pragma once

// The motifs the designed pictures are decorated with: shapes drawn here (hearts, stars,
// sparkles, snowflakes, leaves, balloons, bunting, dividers), EB Garamond's fleurons, colour emoji
// for the motifs the clip art lacks, and the open clip art itself. Painters draw in picture
// coordinates on an antialiased QPainter; a design calls them inside a Composition's parts.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <span>
#include <string_view>
#include <vector>

#include "ContentSupport.h"

class QPainter;

namespace velmora::content {

// --- shapes ------------------------------------------------------------------------------------

// A heart `width` wide centred on `centre` (its height is about 0.9 of the width).
QPainterPath OrnamentHeartPath(QPointF centre, double width);
// A star of `points` points, the first pointing up when `turn` is 0 (degrees clockwise).
QPainterPath OrnamentStarPath(QPointF centre, double outer, double inner, int points = 5, double turn = 0);
// A four-pointed sparkle with concave sides.
QPainterPath SparklePath(QPointF centre, double radius);
// A leaf from `base` along `angle` (degrees, 0 to the right, clockwise).
QPainterPath LeafPath(QPointF base, double length, double width, double angle);
// A line thickest in its middle and pointed at both ends.
QPainterPath TaperedLine(QPointF a, QPointF b, double thickness);
// A crescent moon in a circle of `radius`, open to the right.
QPainterPath CrescentPath(QPointF centre, double radius);
// One of EB Garamond's fleurons (U+2766 ❦, U+2767 ❧, U+2619 ☙) fitted into `box`, centred.
QPainterPath FleuronPath(char32_t fleuron, const QRectF& box);

// --- painters ----------------------------------------------------------------------------------

// A glossy heart: a gradient from `colour` to a deeper shade and a soft highlight.
void PaintHeart(QPainter& painter, QPointF centre, double width, const QColor& colour);
// A balloon `width` wide hanging at `centre`, its string curling down to `string_end`.
void PaintBalloon(QPainter& painter, QPointF centre, double width, const QColor& colour,
                  QPointF string_end);
// A six-armed snowflake.
void PaintSnowflake(QPainter& painter, QPointF centre, double radius, const QColor& colour);
// A divider centred on `centre`: two tapered rules with a fleuron (or a diamond for 0) between.
void PaintDivider(QPainter& painter, QPointF centre, double width, const QColor& colour,
                  char32_t fleuron);
// A sprig: leaves alternating along `stem`, with berries at some joints when `berry` is valid.
void PaintSprig(QPainter& painter, const QPainterPath& stem, double leaf_length, const QColor& leaf,
                const QColor& berry, Rng& rng);
// Bunting: triangular flags on a sagging cord from `left` to `right`.
void PaintBunting(QPainter& painter, QPointF left, QPointF right, double sag, int flags,
                  std::span<const QColor> colours);
// A thin border of two lines inside `rect`, `gap` apart.
void PaintDoubleBorder(QPainter& painter, const QRectF& rect, const QColor& colour, double width,
                       double gap, double radius = 0);

// --- scattering --------------------------------------------------------------------------------

// Where small motifs go: places in `area` for motifs of about `size`, none within `clearance` of
// the keep-out rectangles (the lettering) nor of each other.
std::vector<QPointF> ScatterPlaces(const QRectF& area, std::span<const QRectF> keep_out,
                                   double size, double clearance, int count, Rng& rng);
// Confetti: small rectangles, dots and curls in the colours, at the given places.
void PaintConfetti(QPainter& painter, std::span<const QPointF> places, double size,
                   std::span<const QColor> colours, Rng& rng);

// --- pictures ----------------------------------------------------------------------------------

// A colour emoji from Noto Color Emoji, trimmed, its longer side about `longest_side`.
QImage EmojiImage(const QString& emoji, int longest_side);
// A drawing of the open clip art (its path in the clip-art folder, as the lists name it), with its
// transparency, the longer side `longest_side`. Only drawings of the lists are used, checked for
// the public-domain licence; throws Error for any other.
QImage ClipArt(const Context& context, std::string_view drawing, int longest_side);
// The picture in one colour, its alpha kept (line-art flourishes in gold).
QImage Tinted(const QImage& picture, const QColor& colour);
// Draws `picture` fitted into `box` (proportions kept, centred); returns the rectangle used.
QRectF PaintFitted(QPainter& painter, const QImage& picture, const QRectF& box);

}  // namespace velmora::content
