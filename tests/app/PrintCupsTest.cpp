// File > Print to a real print queue of a private print service: the card arrives where the
// dialog placed it, and a queue that cannot take the job gives a message while the card stays
// as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <chrono>

#include "PdfPages.h"
#include "PrivateCups.h"
#include "WindowTest.h"
#include "print/PrintDialog.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class PrintCupsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!cups.skip_reason().empty()) GTEST_SKIP() << cups.skip_reason();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    doc().NewCanvas(1000, 750, kRed);
    doc().MutableBaseImage().FillRect({500, 0, 1000, 750}, kBlue);
    doc().Changed();
  }

  // File > Print, the queue chosen in the list, "Fit To Page" and "Print"; returns the sheet and
  // where the card was placed.
  struct Printed {
    print::TargetPage page;
    FloatRect rect;
    bool closed = false;
  };
  Printed PrintOn(const std::string& queue) {
    Printed printed;
    Answer<PrintDialog>("TVLMPrint", [&](PrintDialog* d) {
      // Never the PDF entry's save dialog.
      d->ask_pdf_name = [](const QString&) { return QString(); };
      std::string entries;
      for (const std::string& e : d->printer_entries()) entries += e + "; ";
      EXPECT_TRUE(d->ChoosePrinter(queue)) << queue << " not in " << entries;
      d->findChild<QAbstractButton*>("Fit")->click();
      printed.page = d->page();
      printed.rect = d->picture_rect();
      d->findChild<QAbstractButton*>("Button1")->click();
      printed.closed = !d->isVisible();
      if (d->isVisible()) d->reject();
    });
    window->action("N70")->trigger();
    EXPECT_TRUE(answered);
    return printed;
  }

  testing::PrivateCups cups;
  QStringList messages;
};

TEST_F(PrintCupsTest, CardArrivesWhereTheDialogPlacedIt) {
  ASSERT_EQ("", cups.AddPdfQueue("velmora-dialog"));
  const Printed printed = PrintOn("velmora-dialog");
  EXPECT_TRUE(printed.closed);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

  const std::vector<std::string> pdfs = cups.WaitForPdfs(1, 60s);
  ASSERT_EQ(1u, pdfs.size()) << cups.LogTail();
  const double dpi = 50;
  const QImage page = testing::RasterisePdf(pdfs[0], dpi, folder / "page");
  ASSERT_FALSE(page.isNull());
  const double k = dpi / printed.page.dpi;  // rasterised pixels per printer pixel
  EXPECT_NEAR(page.width(), printed.page.page.width * k, 2);
  const FloatRect& r = printed.rect;
  const auto at = [&](double x, double y) { return page.pixel(int(x * k), int(y * k)); };
  const double mid_y = (r.top + r.bottom) / 2, quarter = (r.right - r.left) / 4;
  EXPECT_TRUE(testing::NearColour(at(r.left + quarter, mid_y), kRed));
  EXPECT_TRUE(testing::NearColour(at(r.right - quarter, mid_y), kBlue));
  EXPECT_TRUE(testing::NearColour(at(r.left - 40, mid_y), kWhite));
  EXPECT_TRUE(testing::NearColour(at(r.left + quarter, r.bottom + 40), kWhite));
}

TEST_F(PrintCupsTest, QueueThatCannotTakeTheJobGivesAMessage) {
  ASSERT_EQ("", cups.AddPdfQueue("velmora-closed"));
  ASSERT_TRUE(cups.Command({"cupsreject", "velmora-closed"}));
  ASSERT_TRUE(cups.Command({"cupsdisable", "velmora-closed"}));
  const Bitmap32 card = doc().base_image();
  const Printed printed = PrintOn("velmora-closed");
  EXPECT_FALSE(printed.closed);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains("velmora-closed")) << messages.front().toStdString();
  EXPECT_TRUE(cups.WaitForPdfs(1, 3s).empty());
  const Bitmap32& now = doc().base_image();
  ASSERT_EQ(now.PixelCount(), card.PixelCount());
  EXPECT_TRUE(std::equal(card.Bits(), card.Bits() + card.PixelCount(), now.Bits()));
}

}  // namespace
}  // namespace velmora
