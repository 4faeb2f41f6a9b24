#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <memory>

#include "TempFolder.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "print/PrintJob.h"

namespace velmora::print {
namespace {

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A 200 x 100 card: red left half, blue right half.
Bitmap32 TwoColourCard() {
  Bitmap32 card(200, 100, kRed);
  card.FillRect({100, 0, 200, 100}, kBlue);
  return card;
}

// The first page of a PDF rasterised at `dpi`.
QImage Rasterise(const std::string& pdf, double dpi, const std::string& prefix) {
  QProcess pdftoppm;
  pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile",
                              QString::fromStdString(pdf), QString::fromStdString(prefix)});
  if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
  return QImage(QString::fromStdString(prefix + ".png"));
}

bool Near(QRgb actual, Color32 expected) {
  return std::abs(qRed(actual) - int((expected >> 16) & 255)) < 8 &&
         std::abs(qGreen(actual) - int((expected >> 8) & 255)) < 8 &&
         std::abs(qBlue(actual) - int(expected & 255)) < 8;
}

// QPdfWriter needs a GUI application; one lives around the whole run.
class GuiApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[12] = "print_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

class PrintJobTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
};

// The picture arrives at the place and size the layout gave, upright or turned.
TEST_F(PrintJobTest, PdfHoldsThePictureWhereItWasPlaced) {
  struct Case {
    double dpi;
    PlacedPicture placed;
  };
  const Case cases[] = {
      {100, {{150, 250, 350, 350}, false}},
      {100, {{150, 250, 350, 350}, true}},
      // Stretched to twice the size at a resolution the PDF writer cannot take whole.
      {72.5, {{100, 40, 500, 240}, false}},
  };
  const Bitmap32 card = TwoColourCard();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    const std::string pdf = (folder_ / ("card" + std::to_string(n)) + ".pdf");
    int last_step = 0;
    PrintToPdf({pdf, {700, 500}, c.dpi, 1}, card, c.placed, [&](int s) { last_step = s; });
    EXPECT_EQ(5, last_step);
    const QImage page = Rasterise(pdf, c.dpi, (folder_ / ("page" + std::to_string(n++))));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(700, page.width(), 2);
    EXPECT_NEAR(500, page.height(), 2);
    const FloatRect& r = c.placed.rect;
    const Color32 left = c.placed.upside_down ? kBlue : kRed;
    const Color32 right = c.placed.upside_down ? kRed : kBlue;
    const int x0 = int(r.left), x1 = int(r.right), y0 = int(r.top), y1 = int(r.bottom);
    const int mid = (y0 + y1) / 2;
    EXPECT_TRUE(Near(page.pixel(x0 + 3, y0 + 3), left));
    EXPECT_TRUE(Near(page.pixel(x1 - 4, y1 - 4), right));
    EXPECT_TRUE(Near(page.pixel((x0 + x1) / 2 - 4, mid), left));
    EXPECT_TRUE(Near(page.pixel((x0 + x1) / 2 + 3, mid), right));
    for (auto [x, y] :
         {std::pair{x0 - 4, mid}, {x1 + 3, mid}, {x0 + 10, y0 - 4}, {x0 + 10, y1 + 3}})
      EXPECT_TRUE(Near(page.pixel(x, y), 0xFFFFFFFF)) << x << "," << y;
  }
}

// The buffer is the card sampled nearest and blended onto transparent black, whatever shortcut
// an opaque card takes: translucent pixels and a master alpha must not be copied as they are.
TEST(PrintBufferTest, BlendsTheCardOntoTransparentBlack) {
  Bitmap32 opaque = TwoColourCard();
  Bitmap32 translucent = TwoColourCard();
  translucent.FillRect({40, 20, 60, 80}, 0x80FF8000);
  Bitmap32 faded = TwoColourCard();
  faded.set_master_alpha(128);
  struct Case {
    const Bitmap32* card;
    PlacedPicture placed;
  };
  const Case cases[] = {
      {&opaque, {{10, 20, 210, 120}, false}},  {&opaque, {{10, 20, 410, 170}, false}},
      {&opaque, {{10, 20, 73, 51}, true}},     {&translucent, {{0, 0, 200, 100}, false}},
      {&translucent, {{0, 0, 350, 90}, true}}, {&faded, {{0, 0, 200, 100}, false}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n++);
    const PrintBuffer buffer = MakePrintBuffer(*c.card, c.placed);
    const int w = int(c.placed.rect.width()), h = int(c.placed.rect.height());
    ASSERT_EQ(w, buffer.pixels.width());
    ASSERT_EQ(h, buffer.pixels.height());
    EXPECT_EQ(int(c.placed.rect.left), buffer.x);
    EXPECT_EQ(int(c.placed.rect.top), buffer.y);
    Bitmap32 expected = Resized(*c.card, w, h, StretchFilter::kNearest);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        expected.SetPixel(x, y, BlendPixelMaster(0, expected.Pixel(x, y), c.card->master_alpha()));
    if (c.placed.upside_down)
      std::reverse(expected.Bits(), expected.Bits() + expected.PixelCount());
    EXPECT_TRUE(SamePixels(expected, buffer.pixels));
  }
}

// Drawing the card straight (no buffer when it prints as it is) paints what drawing its print
// buffer paints.
TEST(PrintBufferTest, DrawingThePlacedCardPaintsItsBuffer) {
  Bitmap32 translucent = TwoColourCard();
  translucent.FillRect({40, 20, 60, 80}, 0x80FF8000);
  struct Case {
    Bitmap32 card;
    PlacedPicture placed;
  };
  const Case cases[] = {
      {TwoColourCard(), {{30, 40, 230, 140}, false}},  // drawn from the card's own pixels
      {TwoColourCard(), {{30, 40, 230, 140}, true}},
      {TwoColourCard(), {{5, 6, 405, 206}, false}},
      {translucent, {{30, 40, 230, 140}, false}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n++);
    QImage straight(450, 250, QImage::Format_ARGB32);
    straight.fill(0xFF336699);
    QImage buffered = straight;
    QPainter painter(&straight);
    DrawPlacedPicture(painter, c.card, c.placed);
    painter.end();
    painter.begin(&buffered);
    DrawPrintBuffer(painter, MakePrintBuffer(c.card, c.placed));
    painter.end();
    EXPECT_EQ(buffered, straight);
  }
}

// Each copy is a page, and the picture is stored once for all of them.
TEST_F(PrintJobTest, EachCopyIsAPage) {
  const std::string pdf = (folder_ / ("copies.pdf"));
  PrintToPdf({pdf, {700, 500}, 100, 3}, TwoColourCard(), {{0, 0, 200, 100}});
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(info.readAllStandardOutput().simplified().contains("Pages: 3"))
      << info.readAllStandardError().toStdString();
  QProcess images;
  images.start("pdfimages", {"-list", QString::fromStdString(pdf)});
  ASSERT_TRUE(images.waitForFinished(60000));
  // Rows after the two header lines: page, number, type, width, height, ..., object number.
  const QStringList rows = QString(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(5, rows.size()) << rows.join('\n').toStdString();
  QSet<QString> objects;
  for (int i = 2; i < rows.size(); ++i) objects.insert(rows[i].simplified().split(' ').value(10));
  EXPECT_EQ(1, objects.size()) << rows.join('\n').toStdString();
}

TEST_F(PrintJobTest, FailedJobSaysWhyAndLeavesTheCard) {
  const Bitmap32 card = TwoColourCard();
  const Bitmap32 before = card;
  const std::string pdf = (folder_ / ("missing/card.pdf"));
  try {
    PrintToPdf({pdf, {700, 500}, 100, 1}, card, {{0, 0, 200, 100}});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(pdf), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::equal(card.Bits(), card.Bits() + card.PixelCount(), before.Bits()));
  EXPECT_THROW(PrintToPdf(PdfJob{folder_ / "x.pdf", {0, 500}, 100, 1}, card, {{0, 0, 1, 1}}),
               Error);
}

}  // namespace
}  // namespace velmora::print
