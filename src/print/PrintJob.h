#pragma once

#include <functional>
#include <string>

#include "graphics/Bitmap32.h"
#include "print/PrintLayout.h"

class QPainter;

// Sending the placed card to a printer or a PDF file at one picture pixel per printer pixel.
namespace velmora::print {

// The card at its printed size (nearest-neighbour, no interpolation, blended onto transparent
// black), turned half a turn for an upside-down placement, and where its top-left corner goes.
struct PrintBuffer {
  Bitmap32 pixels;
  int x = 0, y = 0;
};
PrintBuffer MakePrintBuffer(const Bitmap32& picture, const PlacedPicture& placed);

// Draws the buffer on a painter whose device unit is one printer pixel.
void DrawPrintBuffer(QPainter& painter, const PrintBuffer& buffer);

// Draws the placed card as DrawPrintBuffer(painter, MakePrintBuffer(picture, placed)) does, but
// an opaque card printed at its own size and upright goes straight from its own pixels, with no
// buffer of its size.
void DrawPlacedPicture(QPainter& painter, const Bitmap32& picture, const PlacedPicture& placed);

// Progress of a job, 1..5 as its steps finish.
using PrintProgress = std::function<void(int)>;

struct PdfJob {
  std::string path;
  IntSize page;  // printer pixels
  double dpi = 600;
  int copies = 1;  // one page per copy
};
// Writes the card to a PDF file. Throws Error with the reason when the file cannot be written;
// the card is never changed.
void PrintToPdf(const PdfJob& job, const Bitmap32& picture, const PlacedPicture& placed,
                const PrintProgress& progress = {});

}  // namespace velmora::print
