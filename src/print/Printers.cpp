#include "print/Printers.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "print/PrintQueue.h"

namespace velmora::print {

std::vector<std::string> PrintTargets() {
  std::vector<std::string> targets;
  const QString preferred = QPrinterInfo::defaultPrinterName();
  if (!preferred.isEmpty()) targets.push_back(preferred.toStdString());
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    if (name != preferred) targets.push_back(name.toStdString());
  }
  targets.push_back(kPdfTarget);
  return targets;
}

TargetPage SelectTarget(QPrinter& printer, const std::string& target, bool landscape) {
  const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (target == kPdfTarget) {
    printer.setPageOrientation(orientation);
    // Millimetres are exact for the metric and the inch papers alike.
    QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    if (landscape) mm.transpose();
    return {{RoundHalfEvenInt(mm.width() / 25.4 * kPdfDpi),
             RoundHalfEvenInt(mm.height() / 25.4 * kPdfDpi)},
            kPdfDpi};
  }
  printer.setPrinterName(QString::fromStdString(target));
  // Qt hands CUPS a PDF at the resolution we set; its high resolution is 1200 dpi whatever the
  // printer. The printer's finest listed resolution from kMinPrinterDpi up to kMaxPrinterDpi
  // (kMaxPrinterDpi when it lists none) keeps the sheet's bitmaps within a few hundred MB.
  int dpi = 0;
  for (int r : printer.supportedResolutions()) {
    if (r >= kMinPrinterDpi && r <= kMaxPrinterDpi) dpi = std::max(dpi, r);
  }
  printer.setResolution(dpi > 0 ? dpi : kMaxPrinterDpi);
  // The whole sheet, so the fold lines of a folded card lie at its true middle.
  printer.setFullPage(true);
  printer.setPageOrientation(orientation);
  const QRect sheet = printer.paperRect(QPrinter::DevicePixel).toAlignedRect();
  return {{sheet.width(), sheet.height()}, double(printer.resolution())};
}

void PrintOnPrinter(QPrinter& printer, const Bitmap32& picture, const PlacedPicture& placed,
                    int copies, const PrintProgress& progress) {
  const auto step = [&](int n) {
    if (progress) progress(n);
  };
  const std::string name = printer.printerName().toStdString();
  // Qt hands the job to the queue and never hears of it again: a queue that would only hold it
  // is refused here, with its reason, instead of a job reported as printed.
  CheckQueue(name);
  step(1);
  PrintBuffer buffer = MakePrintBuffer(picture, placed);
  step(2);
  step(3);
  printer.setCopyCount(std::clamp(copies, 1, 2000));
  printer.setCreator("Velmora");
  step(4);
  QPainter painter;
  if (!painter.begin(&printer)) throw Error("Print: the printer \"" + name + "\" cannot start");
  DrawPrintBuffer(painter, buffer);
  const bool failed = printer.printerState() == QPrinter::Error;
  if (!painter.end() || failed) {
    throw Error("Print: the printer \"" + name + "\" failed; the card was not printed whole");
  }
  step(5);
}

}  // namespace velmora::print
