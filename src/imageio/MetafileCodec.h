#pragma once

// Readers of the two Windows metafile formats. The library made for each (libemf2svg for EMF,
// libwmf for WMF) turns the file into SVG in a child process (IsolatedRun), and Qt SVG draws
// that opaque on white at the metafile's own size.

#include <cstdint>
#include <span>
#include <string>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSource.h"

namespace velmora {

// Size in pixels of the picture of a metafile whose frame is width x height pixels: rounded
// (halves to even), at least 1, and reduced, proportions kept and sides rounded down, to at most
// 2^25 pixels (2^20 in fuzzing builds) and the longest side the picture limits allow.
IntSize MetafilePictureSize(double width, double height) noexcept;

// The size a drawing of `elements` SVG elements is drawn at: `size`, or smaller (proportions
// kept, sides rounded down, at least 1) so that elements x pixels stays within 2^34. Each element
// may cover the whole picture, so this bounds the drawing's time: a file of a hundred thousand
// full-frame rectangles would otherwise keep the program busy for an hour.
IntSize MetafileDrawnSize(IntSize size, int64_t elements) noexcept;

// A program that makes Qt's GUI application only when needed gives a function that makes it
// (on the main thread) and tells whether there is one; a drawing with text calls it when there
// is none. Without it such a drawing is refused.
void SetFontApplicationMaker(bool (*maker)());

// An EMF picture at the size of its frame (rclFrame, in 0.01 mm) on its reference device
// (szlDevice pixels over szlMillimeters); its bounds (rclBounds) when the frame is empty.
// Throws Error "<name>: <reason>".
Bitmap32 DecodeEmf(std::span<const uint8_t> bytes, const std::string& name);

// A WMF picture: with a placeable header, its bounding box at 96 pixels per inch; without one
// (the file states no size), the drawing's own bounding box fitted to 1024 pixels on its longer
// side. Throws Error "<name>: <reason>".
Bitmap32 DecodeWmf(std::span<const uint8_t> bytes, const std::string& name);

// The same from a source (the format table's readers); files beyond 64 MB are refused unread.
Bitmap32 ReadEmf(ByteSource& source);
Bitmap32 ReadWmf(ByteSource& source);
// Drawn straight at the size fitted into `box` (FittedSize); `full` receives the picture's own
// size. A thumbnail of a huge frame never holds the full-size picture.
Bitmap32 ReadEmfForBox(ByteSource& source, IntSize box, IntSize& full);
Bitmap32 ReadWmfForBox(ByteSource& source, IntSize box, IntSize& full);

}  // namespace velmora
