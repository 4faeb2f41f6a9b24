#pragma once

#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "graphics/Geometry.h"
#include "print/PrintJob.h"
#include "print/PrintLayout.h"

class QPrinter;

// The printers a card can go to: the system's print queues and, always, a PDF file.
namespace velmora::print {

// The last entry of every printer list: writes a PDF file instead of printing.
inline constexpr char kPdfTarget[] = "Print to PDF file";
// The resolution of that entry's sheet.
inline constexpr double kPdfDpi = 600;
// The resolutions a system printer's sheet is laid out at: below the lower one a listed
// resolution is Qt's screen-like default, not the printer's.
inline constexpr int kMinPrinterDpi = 150;
inline constexpr int kMaxPrinterDpi = 600;

// The system's printers, its default one first, then kPdfTarget.
std::vector<std::string> PrintTargets();

// A target's whole sheet in printer pixels, and the printer's real resolution.
struct TargetPage {
  IntSize page;
  double dpi = kPdfDpi;
};

// Makes `printer` (the program's printer settings) print to `target` with the orientation, and
// returns the sheet: a system printer's at its finest listed resolution from kMinPrinterDpi to
// kMaxPrinterDpi (else kMaxPrinterDpi),
// kPdfTarget's with the printer's paper at kPdfDpi.
TargetPage SelectTarget(QPrinter& printer, const std::string& target, bool landscape);

// Prints the placed card on `printer`, a system printer whose painter origin is the sheet's
// corner, `copies` times. Throws Error with the reason when the printer fails; the card is only
// read.
void PrintOnPrinter(QPrinter& printer, const Bitmap32& picture, const PlacedPicture& placed,
                    int copies, const PrintProgress& progress = {});

}  // namespace velmora::print
