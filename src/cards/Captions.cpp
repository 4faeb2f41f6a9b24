#include "cards/Captions.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "document/LayerOperations.h"
#include "graphics/PixelFilters.h"
#include "graphics/PixelMath.h"

namespace velmora {
namespace {

constexpr int kTabIndent = 10;
constexpr int kTopMargin = 5;

QFont CaptionFont(const Caption& c) {
  QFont font(QString::fromStdString(c.font_family));
  font.setPixelSize(CaptionPixelSize(c.point_size));
  font.setBold(c.bold);
  font.setItalic(c.italic);
  font.setUnderline(c.underline);
  // Grey coverage only: it becomes the alpha, so colour fringes would tint the edges.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  return font;
}

struct Line {
  int tabs = 0;
  QString text;  // without the leading tabs
  CaptionAlign align = CaptionAlign::kLeft;
};

std::vector<Line> SplitTabs(const Caption& c) {
  std::vector<Line> lines;
  lines.reserve(c.paragraphs.size());
  for (const CaptionParagraph& p : c.paragraphs) {
    Line line;
    line.text = QString::fromStdString(p.text);
    while (line.tabs < line.text.size() && line.text[line.tabs] == u'\t') ++line.tabs;
    line.text.remove(0, line.tabs);
    line.align = p.align;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

int CaptionPixelSize(int point_size) {
  return std::max(1, RoundHalfEvenInt(point_size * 96.0 / 72.0));
}

uint8_t CaptionMasterAlpha(int transparency) {
  const int t = std::clamp(transparency, 0, 80);
  return static_cast<uint8_t>(255 - RoundHalfEvenInt(t / 100.0 * 255.0));
}

Bitmap32 RenderCaption(const Caption& caption, bool mask_pass) {
  // The font is set before anything is measured, so one pass gives the final size.
  const QFont font = CaptionFont(caption);
  const QFontMetrics fm(font);
  const std::vector<Line> lines = SplitTabs(caption);
  const int n = static_cast<int>(lines.size());
  const int line_height = n > 0 ? fm.height() : 0;
  // A leading tab counts as its indent, so an indented line still fits the bitmap.
  int widest = 0;
  for (const Line& l : lines) {
    widest = std::max(widest, kTabIndent * l.tabs + fm.horizontalAdvance(l.text));
  }
  // Where each line starts, by its alignment.
  std::vector<int> xs;
  xs.reserve(lines.size());
  const int blank = fm.horizontalAdvance(u' ');
  int64_t width = int64_t{widest} + fm.horizontalAdvance(QStringLiteral("  "));
  for (const Line& l : lines) {
    const int indent = kTabIndent * l.tabs;
    const int text_width = fm.horizontalAdvance(l.text);
    int x = indent + 1;
    if (l.align == CaptionAlign::kRight) {
      x = widest + indent - text_width;
    } else if (l.align == CaptionAlign::kCenter) {
      x = RoundHalfEvenInt((widest - text_width) / 2.0) + indent;
    }
    xs.push_back(x);
    // An indented line aligned right or centred would end past the margin: the bitmap grows so
    // that no text is cut off, keeping the blank that a right-aligned line has after it.
    if (l.align != CaptionAlign::kLeft) {
      width = std::max(width, int64_t{x} + 2 * blank + text_width);
    }
  }
  const int64_t height = int64_t{line_height} * n + 10;
  CheckPictureSize(width, height, "caption");

  const Color32 text_colour = mask_pass ? 0xFFFFFFFF : (caption.text_colour | 0xFF000000);
  Bitmap32 image(static_cast<int>(width), static_cast<int>(height),
                 mask_pass ? 0 : (caption.background | 0xFF000000));
  if (!mask_pass && caption.transparent_background) {
    image.Clear(text_colour);  // the mask pass supplies the glyphs
    return image;
  }
  // Premultiplied: on the mask pass's transparent black, white text of coverage a becomes
  // (a, a, a, a), whose intensity is a.
  QImage target(reinterpret_cast<uchar*>(image.Bits()), image.width(), image.height(),
                image.width() * 4, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&target);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(text_colour));
  int y = kTopMargin;
  for (size_t i = 0; i < lines.size(); ++i) {
    painter.drawText(xs[i], y + fm.ascent(), QStringLiteral(" ") + lines[i].text);
    y += line_height;
  }
  painter.end();
  return image;
}

Bitmap32 CaptionPixels(const Caption& caption) {
  Bitmap32 pixels = RenderCaption(caption, false);
  if (caption.transparent_background) {
    const Bitmap32 mask = RenderCaption(caption, true);
    IntensityToAlpha(pixels, mask);
  }
  pixels.set_draw_mode(DrawMode::kBlend);
  return pixels;
}

BitmapLayer& AddCaptionLayer(CardDocument& doc, const Caption& caption, FloatPoint view_centre,
                             int base_count) {
  if (doc.LayerCount() > base_count) DeleteSelected(doc);
  Bitmap32 pixels = CaptionPixels(caption);
  pixels.set_master_alpha(CaptionMasterAlpha(caption.transparency));
  pixels.set_stretch_filter(StretchFilter::kLinear);
  const double w = pixels.width();
  const double h = pixels.height();
  const double left = view_centre.x - w / 2;
  const double top = view_centre.y - h / 2;
  BitmapLayer& layer =
      doc.AppendBitmapLayer(std::move(pixels), Location::FromRect({left, top, left + w, top + h}));
  layer.set_scaled(true);
  doc.SelectLayer(&layer);
  doc.Changed();
  return layer;
}

}  // namespace velmora
