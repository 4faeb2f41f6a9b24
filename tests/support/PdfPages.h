#pragma once

// Reading printed PDFs back as pictures, for tests that check where a job put the card.

#include <QImage>
#include <QProcess>
#include <QString>
#include <cstdlib>
#include <string>

#include "graphics/Bitmap32.h"

namespace velmora::testing {

// The first page of a PDF rasterised at `dpi` (through `prefix`.png), or a null image.
inline QImage RasterisePdf(const std::string& pdf, double dpi, const std::string& prefix) {
  QProcess pdftoppm;
  pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile",
                              QString::fromStdString(pdf), QString::fromStdString(prefix)});
  if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
  return QImage(QString::fromStdString(prefix + ".png"));
}

// A pixel of a rasterised page close to the colour (printing may blur edges and shift shades).
inline bool NearColour(QRgb actual, Color32 expected) {
  return std::abs(qRed(actual) - int((expected >> 16) & 255)) < 8 &&
         std::abs(qGreen(actual) - int((expected >> 8) & 255)) < 8 &&
         std::abs(qBlue(actual) - int(expected & 255)) < 8;
}

}  // namespace velmora::testing
