// File > Print and Print Setup from the window: the dialog's opening state, the placements on its
// sheet, typed sizes, handle drags, the page rebuilt for orientation and printer, printing to a
// PDF file (rasterised again), a cancelled or failing job, and the sheet freed on closing.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "WindowTest.h"
#include "print/PrintDialog.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

using print::Placement;

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
// A4 at the PDF entry's 600 dpi.
constexpr IntSize kA4{4961, 7016};

template <typename T>
T* Child(PrintDialog* d, const char* name) {
  T* child = d->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

bool Near(QRgb actual, Color32 expected) {
  return std::abs(qRed(actual) - int((expected >> 16) & 255)) < 8 &&
         std::abs(qGreen(actual) - int((expected >> 8) & 255)) < 8 &&
         std::abs(qBlue(actual) - int(expected & 255)) < 8;
}

void ExpectRect(const FloatRect& expected, const FloatRect& actual, double tolerance = 0.01) {
  EXPECT_NEAR(expected.left, actual.left, tolerance);
  EXPECT_NEAR(expected.top, actual.top, tolerance);
  EXPECT_NEAR(expected.right, actual.right, tolerance);
  EXPECT_NEAR(expected.bottom, actual.bottom, tolerance);
}

class PrintCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    // No print service: the machine's printers never take part, only the PDF entry.
    setenv("CUPS_SERVER", (folder / "no-print-service.sock").c_str(), 1);
    cupsSetServer(nullptr);
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    // A 1000 x 750 card: red left half, blue right half.
    doc().NewCanvas(1000, 750, kRed);
    doc().MutableBaseImage().FillRect({500, 0, 1000, 750}, kBlue);
    doc().Changed();
    dialog()->printer().setPageSize(QPageSize(QPageSize::A4));
    dialog()->printer().setPageOrientation(QPageLayout::Portrait);
  }

  void TearDown() override {
    WindowTest::TearDown();
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }

  PrintDialog* dialog() { return window->findChild<PrintDialog*>("TVLMPrint"); }

  // Runs File > Print and `answer` on the dialog once it shows; the dialog is cancelled after
  // `answer` unless it closed itself.
  void WithDialog(const std::function<void(PrintDialog*)>& answer) {
    Answer<PrintDialog>("TVLMPrint", [answer](PrintDialog* d) {
      answer(d);
      if (d->isVisible()) d->reject();
    });
    ASSERT_TRUE(Enabled("N70"));
    window->action("N70")->trigger();
    EXPECT_TRUE(answered);
  }

  static void Click(PrintDialog* d, const char* name) { Child<QAbstractButton>(d, name)->click(); }

  static print::SizeRules Rules(bool keep = true) {
    return {{1000, 750}, print::SizeUnit::kCentimetres, 600, keep};
  }

  // The rectangle the fields give for an automatic placement on an A4 sheet.
  static FloatRect Expected(Placement p, IntSize page = kA4, bool keep = true) {
    print::SizeFields fields{print::Place(p, page, {1000, 750}, {}).rect, "", ""};
    return print::ShowSize(fields, Rules(keep)).rect;
  }

  // Drags the picture's right handle `dx` view pixels, with Ctrl or without.
  static void DragRightHandle(PrintDialog* d, int dx, bool ctrl) {
    QWidget* vp = d->view()->viewport();
    const QRect band = d->view()->BandRect();
    const QPoint from(band.right(), band.top() + band.height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QMouseEvent press(QEvent::MouseButtonPress, from, vp->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &press);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     mods);
    QApplication::sendEvent(vp, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(vp, &release);
  }

  static QImage Rasterise(const QString& pdf, int dpi, const QString& prefix) {
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
    return QImage(prefix + ".png");
  }

  QStringList messages;
};

TEST_F(PrintCommandsTest, OpensOnTheSheetOfTheFirstPrinter) {
  WithDialog([](PrintDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Print");
    EXPECT_EQ(Child<QProgressBar>(d, "Prog")->value(), 0);
    const std::vector<std::string> entries = d->printer_entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), print::kPdfTarget);
    // Without a print server the PDF entry is the only printer, and printing still works.
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(Child<QComboBox>(d, "MyPrinters")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>(d, "Mera")->currentText(), "Sm");
    EXPECT_TRUE(Child<QRadioButton>(d, "Book")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "Orig")->isChecked());
    EXPECT_EQ(Child<QSpinBox>(d, "UpDown3")->value(), 1);
    EXPECT_EQ(d->page().page, kA4);
    // The zoom shows the whole sheet, and its text says so.
    const double scale = d->view()->scale();
    const QSize client = d->view()->maximumViewportSize();
    EXPECT_NEAR(scale, print::PreviewFitScale(kA4, {client.width(), client.height()}), 1e-6);
    EXPECT_LT(scale * kA4.height, client.height());
    EXPECT_EQ(Child<QComboBox>(d, "ScaleCombo")->currentText(),
              QString::number(std::lround(scale * 100)) + "%");
    // The sheet with its margin frame, and the card on it at one pixel per printer pixel.
    const Bitmap32& sheet = d->page_document().base_image();
    EXPECT_EQ(sheet.Pixel(110, 110), 0xFF000000);
    EXPECT_EQ(sheet.Pixel(kA4.width / 2, kA4.height / 2), 0xFFFFFFFF);
    const FloatRect r = d->picture_rect();
    // 1000 x 750 pixels at 600 dpi, the rectangle taken back from the two-decimal fields.
    EXPECT_EQ(Child<QLineEdit>(d, "ImageWidth")->text(), "4.23");
    EXPECT_EQ(Child<QLineEdit>(d, "ImageHeight")->text(), "3.17");
    EXPECT_NEAR(r.right - r.left, 4.23 * 600 / 2.54, 1e-6);
  });
}

TEST_F(PrintCommandsTest, EachPlacementPutsThePictureWhereTheLayoutSays) {
  struct Case {
    const char* radio;
    Placement placement;
    bool keep_after;
    bool turned;
  };
  const Case cases[] = {
      {"Fit", Placement::kFit, true, false},
      {"HalfFold", Placement::kHalfFold, true, false},
      {"QuarterFold", Placement::kQuarterFold, true, true},
      // Stretching gives up the proportions.
      {"Fill", Placement::kStretch, false, false},
  };
  WithDialog([&](PrintDialog* d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.radio);
      Child<QCheckBox>(d, "propos")->setChecked(true);
      Click(d, c.radio);
      EXPECT_EQ(d->placement(), c.placement);
      EXPECT_EQ(Child<QCheckBox>(d, "propos")->isChecked(), c.keep_after);
      ExpectRect(Expected(c.placement, kA4, c.keep_after), d->picture_rect());
      // The front of a quarter-fold card is shown as it prints: turned half a turn.
      const Bitmap32& shown = d->page_document().LayerAt(0).AsBitmap()->bitmap();
      EXPECT_EQ(shown.Pixel(0, 0), c.turned ? kBlue : kRed);
    }
  });
}

TEST_F(PrintCommandsTest, TypedWidthKeepsProportionsAndPlacement) {
  WithDialog([](PrintDialog* d) {
    Click(d, "Fit");
    const FloatRect before = d->picture_rect();
    QLineEdit* width = Child<QLineEdit>(d, "ImageWidth");
    width->setText("10");
    emit width->textEdited("10");
    EXPECT_EQ(Child<QLineEdit>(d, "ImageHeight")->text(), "7.50");
    const double k = 600 / 2.54;
    ExpectRect({before.left, before.top, before.left + 10 * k, before.top + 7.5 * k},
               d->picture_rect());
    EXPECT_EQ(d->placement(), Placement::kFit);
    const Location l = d->page_document().LayerAt(0).location();
    EXPECT_NEAR(l.right, before.left + 10 * k, 0.01);
  });
}

TEST_F(PrintCommandsTest, HandleDragMakesTheSizeCustomAndSurvivesARebuiltPage) {
  WithDialog([](PrintDialog* d) {
    Click(d, "Fit");
    const FloatRect fit = d->picture_rect();
    const double s = d->view()->scale();
    // Without Ctrl the right edge follows; with Ctrl both sides move about the centre.
    DragRightHandle(d, 20, false);
    EXPECT_TRUE(Child<QRadioButton>(d, "Custom")->isChecked());
    FloatRect r = d->picture_rect();
    EXPECT_NEAR(r.left, fit.left, 0.01);
    // Within a step of the two-decimal centimetre fields.
    EXPECT_NEAR(r.right - fit.right, 20 / s, 3);
    // Keep Proportions: the height follows the width.
    EXPECT_NEAR((r.bottom - r.top) * 1000 / 750, r.right - r.left, 2);
    const double k = 600 / 2.54;
    EXPECT_EQ(Child<QLineEdit>(d, "ImageWidth")->text().toStdString(),
              print::FieldText(std::abs(std::round(r.right - r.left)) / k));

    const FloatRect before_ctrl = r;
    DragRightHandle(d, 10, true);
    r = d->picture_rect();
    const double grown = r.right - before_ctrl.right;
    EXPECT_GT(grown, 0);
    EXPECT_NEAR(before_ctrl.left - r.left, grown, 1);

    // The sheet turned: the custom rectangle stays.
    const FloatRect custom = d->picture_rect();
    Click(d, "Album");
    EXPECT_EQ(d->page().page, (IntSize{kA4.height, kA4.width}));
    EXPECT_TRUE(Child<QRadioButton>(d, "Custom")->isChecked());
    ExpectRect(custom, d->picture_rect());
    EXPECT_EQ(d->page_document().LayerCount(), 1);
  });
}

TEST_F(PrintCommandsTest, ChoosingAPrinterRebuildsItsSheet) {
  WithDialog([](PrintDialog* d) {
    Click(d, "Fit");
    d->printer().setPageSize(QPageSize(QPageSize::A5));
    ASSERT_TRUE(d->ChoosePrinter(print::kPdfTarget));
    EXPECT_EQ(d->page().page, (IntSize{3496, 4961}));
    ExpectRect(Expected(Placement::kFit, {3496, 4961}), d->picture_rect());
  });
}

TEST_F(PrintCommandsTest, ScaleTextAndWheelZoomThePreview) {
  WithDialog([](PrintDialog* d) {
    QComboBox* combo = Child<QComboBox>(d, "ScaleCombo");
    combo->lineEdit()->setText("250 %");
    emit combo->lineEdit()->textEdited("250 %");
    EXPECT_NEAR(d->view()->scale(), 2.5, 1e-6);
    EXPECT_EQ(combo->currentText(), "250%");
    combo->lineEdit()->setText("abc");
    emit combo->lineEdit()->textEdited("abc");
    EXPECT_EQ(combo->currentText(), "250%");
    // Wheel up zooms in, at most to 20; the text stays.
    d->view()->SetScale(19);
    QWidget* vp = d->view()->viewport();
    const QPointF at(10, 10);
    QWheelEvent wheel(at, vp->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &wheel);
    EXPECT_NEAR(d->view()->scale(), 20, 1e-6);
    EXPECT_EQ(combo->currentText(), "250%");
  });
}

TEST_F(PrintCommandsTest, PrintsToAPdfFileWhereTheLayoutPlacedTheCard) {
  const QString pdf = QString::fromStdString(folder / "card.pdf");
  QString suggested;
  FloatRect placed;
  WithDialog([&](PrintDialog* d) {
    d->ask_pdf_name = [&](const QString& s) {
      suggested = s;
      return pdf;
    };
    Click(d, "Fit");
    Child<QSpinBox>(d, "UpDown3")->setValue(2);
    placed = d->picture_rect();
    Click(d, "Button1");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Child<QProgressBar>(d, "Prog")->value(), 5);
    // Closing freed the sheet and the page view's layers.
    EXPECT_TRUE(d->page_document().base_image().empty());
    EXPECT_EQ(d->page_document().LayerCount(), 0);
  });
  EXPECT_TRUE(suggested.endsWith(".pdf"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

  QProcess info;
  info.start("pdfinfo", {pdf});
  ASSERT_TRUE(info.waitForFinished(30000));
  EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           2"));
  // At a tenth of 600 dpi each printer pixel is a tenth of a page pixel.
  const QImage page = Rasterise(pdf, 60, QString::fromStdString(folder / "page"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), kA4.width / 10.0, 1);
  const auto at = [&](double x, double y) { return page.pixel(int(x / 10), int(y / 10)); };
  const double mid_y = (placed.top + placed.bottom) / 2;
  const double quarter = (placed.right - placed.left) / 4;
  EXPECT_TRUE(Near(at(placed.left + quarter, mid_y), kRed));
  EXPECT_TRUE(Near(at(placed.right - quarter, mid_y), kBlue));
  // White just outside the card's rectangle.
  EXPECT_TRUE(Near(at(placed.left - 30, mid_y), 0xFFFFFFFF));
  EXPECT_TRUE(Near(at(placed.left + quarter, placed.bottom + 30), 0xFFFFFFFF));
}

TEST_F(PrintCommandsTest, CancelledOrFailedJobKeepsTheDialogOpenAndTheCard) {
  const Bitmap32 card = doc().base_image();
  const QString missing = QString::fromStdString(folder / "no such folder/card.pdf");
  struct Case {
    QString answer;
    bool message;
  };
  const Case cases[] = {{QString(), false}, {missing, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    messages.clear();
    WithDialog([&](PrintDialog* d) {
      d->ask_pdf_name = [&](const QString&) { return c.answer; };
      Click(d, "Button1");
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(d->page_document().LayerCount(), 1);
      EXPECT_EQ(d->page_document().base_image().width(), kA4.width);
    });
    EXPECT_EQ(messages.size(), c.message ? 1 : 0);
    if (c.message) {
      EXPECT_TRUE(messages.front().contains("card.pdf"));
    }
    EXPECT_FALSE(QFile::exists(missing));
    const Bitmap32& now = doc().base_image();
    ASSERT_EQ(now.PixelCount(), card.PixelCount());
    EXPECT_TRUE(std::equal(card.Bits(), card.Bits() + card.PixelCount(), now.Bits()));
  }
}

TEST_F(PrintCommandsTest, PrintSetupOrientationIsUsedByTheNextPrint) {
  ASSERT_TRUE(Enabled("N62"));
  dialog()->run_setup = [](QPrinter& p) {
    p.setPageOrientation(QPageLayout::Landscape);
    return true;
  };
  window->action("N62")->trigger();
  WithDialog([](PrintDialog* d) {
    EXPECT_TRUE(Child<QRadioButton>(d, "Album")->isChecked());
    EXPECT_EQ(d->page().page, (IntSize{kA4.height, kA4.width}));
  });
}

}  // namespace
}  // namespace velmora
