#include "print/PrintJob.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdlib>

#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"

namespace velmora::print {

PrintBuffer MakePrintBuffer(const Bitmap32& picture, const PlacedPicture& placed) {
  const FloatRect& r = placed.rect;
  const int width = int(std::abs(RoundHalfEven(r.right - r.left)));
  const int height = int(std::abs(RoundHalfEven(r.bottom - r.top)));
  PrintBuffer buffer;
  buffer.x = RoundHalfEvenInt(r.left);
  buffer.y = RoundHalfEvenInt(r.top);
  CheckPictureSize(width, height, "Print");
  buffer.pixels.SetSize(width, height);
  if (buffer.pixels.empty() || picture.empty()) return buffer;
  Bitmap32 source = picture;
  source.set_stretch_filter(StretchFilter::kNearest);
  source.set_draw_mode(DrawMode::kBlend);
  StretchDraw(buffer.pixels, IntRect{0, 0, width, height}, source);
  if (placed.upside_down) {
    // Half a turn: the pixel order of the whole buffer reversed.
    Color32* first = buffer.pixels.Bits();
    std::reverse(first, first + buffer.pixels.PixelCount());
  }
  return buffer;
}

void DrawPrintBuffer(QPainter& painter, const PrintBuffer& buffer) {
  if (buffer.pixels.empty()) return;
  const Bitmap32& b = buffer.pixels;
  // A view of the buffer: 0xAARRGGBB words are QImage's ARGB32 layout.
  const QImage image(reinterpret_cast<const uchar*>(b.Bits()), b.width(), b.height(),
                     qsizetype(b.width()) * 4, QImage::Format_ARGB32);
  painter.drawImage(QPoint(buffer.x, buffer.y), image);
}

void PrintToPdf(const PdfJob& job, const Bitmap32& picture, const PlacedPicture& placed,
                const PrintProgress& progress) {
  const auto step = [&](int n) {
    if (progress) progress(n);
  };
  if (!(job.dpi > 0) || job.page.width <= 0 || job.page.height <= 0)
    throw Error("Print: invalid page");
  step(1);
  PrintBuffer buffer = MakePrintBuffer(picture, placed);
  step(2);
  step(3);
  QPdfWriter writer(QString::fromStdString(job.path));
  // The writer takes whole dots per inch: draw at the next whole resolution, scaled back.
  const int resolution = int(std::ceil(job.dpi));
  writer.setResolution(resolution);
  writer.setPageSize(QPageSize(QSizeF(job.page.width / job.dpi, job.page.height / job.dpi),
                               QPageSize::Inch, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator("Velmora");
  step(4);
  QPainter painter;
  if (!painter.begin(&writer)) throw Error("Print: cannot write \"" + job.path + "\"");
  painter.scale(resolution / job.dpi, resolution / job.dpi);
  for (int copy = 0; copy < std::max(1, job.copies); ++copy) {
    if (copy > 0) writer.newPage();
    DrawPrintBuffer(painter, buffer);
  }
  if (!painter.end()) throw Error("Print: cannot write \"" + job.path + "\"");
  step(5);
}

}  // namespace velmora::print
