#pragma once

// "Add Borders": a band of one colour or of a tiled pattern round the picture, with a thin inner
// contour of a second colour between band and picture. The border is added outside the picture,
// which keeps all its pixels: the result is larger by twice the border width each way.

#include <string>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

inline constexpr int kMinBorderWidth = 1;
inline constexpr int kMaxBorderWidth = 1000;
inline constexpr int kBorderPatternCount = 38;

struct BorderStyle {
  int width = 20;                       // w, 1..kMaxBorderWidth
  int contour = 3;                      // c, 0..w - 1
  Color32 colour = 0xFF0054E3;          // the band (RGB 0, 84, 227)
  Color32 contour_colour = 0xFFFFFFFF;  // white
  // Ornate: the band is `pattern` tiled from the result's top-left corner instead of `colour`;
  // an empty pattern (its file is missing) leaves the band transparent black.
  bool ornate = false;
  Bitmap32 pattern;
};

// Error unless the widths are within their limits (w in 1..1000, c in 0..w - 1). Beyond them the
// contour rectangle would leave the picture.
void CheckBorderStyle(const BorderStyle& style);

// The bordered copy of `picture`: (W + 2w) x (H + 2w), the band, the contour rectangle from
// (w - c, w - c) to (W + w + c, H + w + c) (exclusive), and the picture at (w, w). kOpaque copies
// the picture; kBlend blends it by its pixels' alpha over the contour colour, so its transparent
// parts show the contour. The result keeps picture's drawing settings. Throws Error for bad
// widths or a result too large to hold.
Bitmap32 BorderedPicture(const Bitmap32& picture, const BorderStyle& style, DrawMode mode);

// The border on the effect target: the selected bitmap layer (its Location grows by 2w to the
// right and down, in card pixels whatever its display scale; it is selected again) or, with
// nothing selected, the base image (the layers keep their places). No undo step: the caller
// records it. Nothing happens while a frame is selected.
void ApplyBorders(CardDocument& doc, const BorderStyle& style);
// The same on `layer`, a bitmap layer of the card, or on the base image when it is null; the
// selection is left as it is (a selected layer is selected again for its new rectangle).
void ApplyBorders(CardDocument& doc, BitmapLayer* layer, const BorderStyle& style);

// folder + "/pat" + n + ".bmp".
std::string BorderPatternPath(const std::string& patterns_folder, int n);
// Pattern n of the folder; empty when the file does not exist. Throws Error when it cannot be
// read.
Bitmap32 LoadBorderPattern(const std::string& patterns_folder, int n);

}  // namespace velmora
