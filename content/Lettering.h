#pragma once

// Lettering laid out by measuring it: each line of text becomes its outline in one of the open
// fonts, sized and placed from the outline's own bounds (swashes included), so a design knows
// exactly where its letters are before anything else is placed around them.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <span>
#include <vector>

#include "ContentSupport.h"
#include "PaintTools.h"

class QPainter;

namespace velmora::content {

// How a line of lettering looks. Sizes relative to the line's pixel size are in ems.
struct TextLook {
  Font font = Font::kGaramond;
  QColor top;               // fill at the top of the letters
  QColor bottom;            // at the bottom (invalid: the top colour throughout)
  QColor shine;             // a light band across the middle (metallic lettering; invalid: none)
  QColor outline;           // invalid: none
  double outline_em = 0;    // outline width
  QColor shadow;            // invalid: none
  double shadow_em = 0.04;  // shadow offset down and right
  double blur_em = 0.03;    // shadow blur
  double tracking = 0;      // extra space between letters, in ems
  bool capitals = false;    // set in capitals
};

// One line of a stack: its text, look and size relative to the stack's other lines.
struct TextLine {
  QString text;
  TextLook look;
  double scale = 1;       // pixel size relative to the stack's
  double gap_before = 0;  // space above it in ems of the stack's size (0: the stack's gap)
};

// A line laid out: its outline in picture pixels and its ink bounds.
struct SetLine {
  QPainterPath outline;
  QRectF ink;
  TextLook look;
  double pixel_size = 0;
};

// The font of `font`'s own file at `pixel_size`, unhinted and without fallback to other fonts.
// Throws Error when Qt would resolve another font of the family.
QFont FontOf(Font font, int pixel_size);

// The outline of `text` at `pixel_size` with its baseline's start at the origin.
QPainterPath TextOutline(const QString& text, const TextLook& look, double pixel_size);

// Lays a stack of lines out in `box`: the largest size, at most `max_pixel_size` for a line of
// scale 1, at which every line fits the box's width and the stack its height, lines centred
// horizontally and the stack vertically. `gap_em` is the space between lines' ink.
std::vector<SetLine> SetLines(std::span<const TextLine> lines, const QRectF& box,
                              double max_pixel_size, double gap_em = 0.12);

// The union of the lines' ink.
QRectF InkOf(std::span<const SetLine> lines);

// Paints a laid-out line: fill (gradient and shine), outline. Its shadow is the layer's
// (Composition::AddLettering with ShadowOf).
void PaintLine(QPainter& painter, const SetLine& line);
Shadow ShadowOf(const SetLine& line);

}  // namespace velmora::content
