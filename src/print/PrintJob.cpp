#include "print/PrintJob.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"

namespace velmora::print {

namespace {

bool IsOpaque(const Bitmap32& b) noexcept {
  for (int y = 0; y < b.height(); ++y) {
    const Color32* row = b.Row(y);
    Color32 all = 0xFFFFFFFF;
    for (int x = 0; x < b.width(); ++x) all &= row[x];
    if ((all >> 24) != 0xFF) return false;
  }
  return true;
}

// Blending an opaque picture at full master alpha gives its pixels whatever lies below.
bool BlendsAsCopy(const Bitmap32& picture) noexcept {
  return !picture.empty() && picture.master_alpha() == 255 && IsOpaque(picture);
}

// A view of the pixels without a copy: 0xAARRGGBB words are QImage's ARGB32 layout. Opaque
// pixels are shown as RGB32, which spares the PDF writer its scan for a transparency mask.
QImage ImageView(const Bitmap32& b, bool opaque) {
  return QImage(reinterpret_cast<const uchar*>(b.Bits()), b.width(), b.height(),
                qsizetype(b.width()) * 4, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

struct PrintedSize {
  int width, height;
};
PrintedSize SizeOf(const PlacedPicture& placed) {
  const FloatRect& r = placed.rect;
  return {int(std::abs(RoundHalfEven(r.right - r.left))),
          int(std::abs(RoundHalfEven(r.bottom - r.top)))};
}

// `copy`: the picture blends as a copy (BlendsAsCopy).
PrintBuffer MakeBuffer(const Bitmap32& picture, const PlacedPicture& placed, bool copy) {
  const auto [width, height] = SizeOf(placed);
  PrintBuffer buffer;
  buffer.x = RoundHalfEvenInt(placed.rect.left);
  buffer.y = RoundHalfEvenInt(placed.rect.top);
  CheckPictureSize(width, height, "Print");
  // Nearest sampling writes every pixel, so a copy needs no cleared buffer first.
  if (copy) {
    buffer.pixels.SetSizeForOverwrite(width, height);
  } else {
    buffer.pixels.SetSize(width, height);
  }
  if (buffer.pixels.empty() || picture.empty()) return buffer;
  const IntRect whole{0, 0, width, height};
  StretchDraw(buffer.pixels, whole, whole, picture, picture.BoundsRect(),
              {copy ? DrawMode::kOpaque : DrawMode::kBlend, picture.master_alpha(),
               StretchFilter::kNearest});
  if (placed.upside_down) {
    // Half a turn: the pixel order of the whole buffer reversed.
    Color32* first = buffer.pixels.Bits();
    std::reverse(first, first + buffer.pixels.PixelCount());
  }
  return buffer;
}

// The card ready to draw: its pixels at printed size (its own when it prints as it is) as one
// QImage, so every page drawing it refers to the same picture.
struct PreparedPicture {
  PrintBuffer buffer;
  QImage image;
};
PreparedPicture Prepare(const Bitmap32& picture, const PlacedPicture& placed) {
  const bool opaque = BlendsAsCopy(picture);
  const auto [width, height] = SizeOf(placed);
  PreparedPicture prepared;
  PrintBuffer& buffer = prepared.buffer;
  // A card printed at its own size, upright and opaque is its own print buffer.
  if (opaque && !placed.upside_down && width == picture.width() && height == picture.height()) {
    buffer.x = RoundHalfEvenInt(placed.rect.left);
    buffer.y = RoundHalfEvenInt(placed.rect.top);
    prepared.image = ImageView(picture, true);
  } else {
    buffer = MakeBuffer(picture, placed, opaque);
    if (!buffer.pixels.empty()) prepared.image = ImageView(buffer.pixels, opaque);
  }
  return prepared;
}

void DrawPrepared(QPainter& painter, const PreparedPicture& prepared) {
  if (!prepared.image.isNull())
    painter.drawImage(QPoint(prepared.buffer.x, prepared.buffer.y), prepared.image);
}

}  // namespace

PrintBuffer MakePrintBuffer(const Bitmap32& picture, const PlacedPicture& placed) {
  return MakeBuffer(picture, placed, BlendsAsCopy(picture));
}

void DrawPrintBuffer(QPainter& painter, const PrintBuffer& buffer) {
  if (buffer.pixels.empty()) return;
  painter.drawImage(QPoint(buffer.x, buffer.y), ImageView(buffer.pixels, IsOpaque(buffer.pixels)));
}

void DrawPlacedPicture(QPainter& painter, const Bitmap32& picture, const PlacedPicture& placed) {
  DrawPrepared(painter, Prepare(picture, placed));
}

void PrintToPdf(const PdfJob& job, const Bitmap32& picture, const PlacedPicture& placed,
                const PrintProgress& progress) {
  const auto step = [&](int n) {
    if (progress) progress(n);
  };
  if (!(job.dpi > 0) || job.page.width <= 0 || job.page.height <= 0)
    throw Error("Print: invalid page");
  step(1);
  const PreparedPicture prepared = Prepare(picture, placed);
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
  // One image for every page: the writer stores it once and each copy refers to it.
  for (int copy = 0; copy < std::max(1, job.copies); ++copy) {
    if (copy > 0) writer.newPage();
    DrawPrepared(painter, prepared);
  }
  if (!painter.end()) throw Error("Print: cannot write \"" + job.path + "\"");
  step(5);
}

}  // namespace velmora::print
