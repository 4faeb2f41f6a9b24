// Qt's print support on a real print queue of a private print service: the path the Print
// dialog takes for a system printer.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <chrono>

#include "PdfPages.h"
#include "PrivateCups.h"
#include "TempFolder.h"

namespace velmora::print {
namespace {

using namespace std::chrono_literals;

TEST(PrintQueueQt, QtListsThePrivateQueueAndPrintsOnIt) {
  testing::PrivateCups cups;
  if (!cups.skip_reason().empty()) GTEST_SKIP() << cups.skip_reason();
  ASSERT_EQ("", cups.AddPdfQueue("velmora-qt"));

  QStringList names;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) names << info.printerName();
  ASSERT_TRUE(names.contains("velmora-qt")) << names.join(", ").toStdString();

  QPrinter printer(QPrinterInfo::printerInfo("velmora-qt"), QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(100);
  // A blue square 3 x 2 inches, one inch from the sheet's top left corner.
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  const double scale = printer.resolution() / 100.0;
  painter.drawImage(QRectF(100 * scale, 100 * scale, 300 * scale, 200 * scale), picture);
  ASSERT_TRUE(painter.end());

  const std::vector<std::string> pdfs = cups.WaitForPdfs(1, 60s);
  ASSERT_EQ(1u, pdfs.size()) << cups.LogTail();
  testing::TempFolder folder;
  const QImage page = testing::RasterisePdf(pdfs[0], 100, folder / "page");
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(827, page.width(), 2);
  for (auto [x, y] : {std::pair{105, 105}, {394, 294}, {250, 200}})
    EXPECT_TRUE(testing::NearColour(page.pixel(x, y), 0xFF0000FF)) << x << "," << y;
  for (auto [x, y] : {std::pair{95, 200}, {405, 200}, {250, 95}, {250, 305}})
    EXPECT_TRUE(testing::NearColour(page.pixel(x, y), 0xFFFFFFFF)) << x << "," << y;
}

}  // namespace
}  // namespace velmora::print
