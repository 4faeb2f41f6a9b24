#pragma once

// Crop Layer: cutting the selected bitmap layer down to a rectangle marked on a darkened copy of
// it. The rectangle is in layer-bitmap pixels.

#include <optional>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"
#include "graphics/Geometry.h"

namespace velmora {

// How much the dialog's copy is darkened, and how much the window inside the crop frame is
// brightened again (255 -> 125 -> 223).
inline constexpr int kCropDarken = -130;
inline constexpr int kCropBrighten = 200;

// Every pixel's red, green and blue c become c + (k x c) div 255 (truncating), limited to
// 0..255; alpha is kept.
void ScaleBrightness(Bitmap32& bitmap, int k) noexcept;

// The picture the crop dialog shows: a copy of `layer` (settings included) darkened by
// kCropDarken, made in one pass.
Bitmap32 DarkenedCopy(const Bitmap32& layer);

// The crop frame's paint handler: the buffer's pixels under `frame` (buffer coordinates),
// resampled at almost 1:1 and brightened by kCropBrighten, blended back by their alpha.
void PaintCropWindow(Bitmap32& buffer, const IntRect& frame);

// What OK crops: the frame clamped to the bitmap (left and top not below 0, right and bottom not
// beyond its size), the source pixels as the clamped edges rounded (halves to even), and the
// new bitmap's size, the clamped width and height rounded.
struct CropArea {
  IntRect source;
  int width = 0, height = 0;
};
// Nullopt when nothing of the picture is left: the frame lies wholly off it (after clamping its
// rectangle is empty or inverted) or keeps less than half a pixel of it.
std::optional<CropArea> ClampCropFrame(const FloatRect& frame, int bitmap_width,
                                       int bitmap_height) noexcept;

// OK of the crop dialog on the selected bitmap layer: one "geom" undo step, then the layer's
// bitmap becomes the clamped frame's pixels, exactly as they were (alpha included; resampled
// with the layer's own filter only where the rounded size differs by a pixel), with the layer's
// opacity and filter kept; its top-left corner on the card and its display scale stay, and it
// is selected again. Throws Error, with nothing changed and no undo step, without a selected
// bitmap layer or when the frame is off the picture.
void CropLayer(CardDocument& doc, const FloatRect& frame);

}  // namespace velmora
