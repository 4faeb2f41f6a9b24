#include "Lettering.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <mutex>

#include "graphics/Error.h"

namespace velmora::content {
namespace {

// Outlines are made at one size and scaled: the fonts are used unhinted, so an outline scales
// exactly and every size is the same shape.
constexpr int kReferenceSize = 256;

}  // namespace

QFont FontOf(Font font, int pixel_size) {
  static std::mutex mutex;
  static std::map<Font, QFont> fonts;
  const std::lock_guard lock(mutex);
  auto it = fonts.find(font);
  if (it == fonts.end()) {
    // The system may hold other fonts of the same family (EB Garamond's 08 sizes), so the style
    // is named, and the font Qt resolves is checked to be the very file's.
    const QString file = QString::fromStdString(FontFile(font).string());
    const QRawFont raw(file, kReferenceSize);
    QFont chosen(FontFamily(font));
    chosen.setStyleName(raw.styleName());
    chosen.setWeight(QFont::Weight(raw.weight()));
    chosen.setItalic(raw.style() != QFont::StyleNormal);
    chosen.setHintingPreference(QFont::PreferNoHinting);
    // Only the file's glyphs: no fallback to whatever else the system has installed.
    chosen.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    chosen.setKerning(true);
    chosen.setPixelSize(kReferenceSize);
    if (QRawFont::fromFont(chosen).fontTable("head") != raw.fontTable("head")) {
      throw Error(file.toStdString() + ": Qt resolves another font of its family");
    }
    it = fonts.emplace(font, chosen).first;
  }
  QFont sized = it->second;
  sized.setPixelSize(pixel_size);
  return sized;
}

namespace {

QFont ReferenceFont(const TextLook& look) {
  QFont font = FontOf(look.font, kReferenceSize);
  if (look.tracking != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, look.tracking * kReferenceSize);
  }
  return font;
}

}  // namespace

QPainterPath TextOutline(const QString& text, const TextLook& look, double pixel_size) {
  QPainterPath path;
  path.addText(0, 0, ReferenceFont(look), look.capitals ? text.toUpper() : text);
  const double scale = pixel_size / kReferenceSize;
  return QTransform::fromScale(scale, scale).map(path);
}

std::vector<SetLine> SetLines(std::span<const TextLine> lines, const QRectF& box,
                              double max_pixel_size, double gap_em) {
  // Measured at a pixel size of 1 for the stack, everything scales with the size chosen.
  std::vector<QPainterPath> unit;
  double widest = 0, height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    unit.push_back(TextOutline(lines[i].text, lines[i].look, lines[i].scale));
    const QRectF ink = unit.back().boundingRect();
    widest = std::max(widest, ink.width());
    height += ink.height();
    if (i > 0) height += lines[i].gap_before > 0 ? lines[i].gap_before : gap_em;
  }
  const double size = std::min({max_pixel_size, box.width() / std::max(widest, 1e-6),
                                box.height() / std::max(height, 1e-6)});
  std::vector<SetLine> set;
  double top = box.center().y() - height * size / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) top += (lines[i].gap_before > 0 ? lines[i].gap_before : gap_em) * size;
    QPainterPath path = QTransform::fromScale(size, size).map(unit[i]);
    const QRectF ink = path.boundingRect();
    path.translate(box.center().x() - ink.center().x(), top - ink.top());
    set.push_back({path, path.boundingRect(), lines[i].look, size * lines[i].scale});
    top += ink.height();
  }
  return set;
}

QRectF InkOf(std::span<const SetLine> lines) {
  QRectF ink;
  for (const SetLine& line : lines) ink = ink.united(line.ink);
  return ink;
}

void PaintLine(QPainter& painter, const SetLine& line) {
  const TextLook& look = line.look;
  painter.setRenderHint(QPainter::Antialiasing);
  if (look.outline.isValid() && look.outline_em > 0) {
    painter.strokePath(line.outline, QPen(look.outline, look.outline_em * line.pixel_size,
                                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  QLinearGradient fill(0, line.ink.top(), 0, line.ink.bottom());
  const QColor bottom = look.bottom.isValid() ? look.bottom : look.top;
  fill.setColorAt(0, look.top);
  if (look.shine.isValid()) {
    fill.setColorAt(0.45, look.shine);
    fill.setColorAt(0.6, Mix(look.top, bottom, 0.5));
  }
  fill.setColorAt(1, bottom);
  painter.fillPath(line.outline, fill);
}

Shadow ShadowOf(const SetLine& line) {
  const double offset = line.look.shadow_em * line.pixel_size;
  return {line.look.shadow, QPointF(offset, offset), line.look.blur_em * line.pixel_size};
}

}  // namespace velmora::content
