#pragma once

// Raised edges drawn as nested one-pixel rectangle outlines: the relief contour (a ridge, raised
// outside and sunken inside, optionally on a coloured band added round the picture) and the
// button effect (a bevel strongest at the edge, or the same ridge).

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

// One bevelled outline of the rectangle [x1, x2) x [y1, y2) with signed contrast c: top row and
// left column lightened, bottom row and right column darkened (c > 0), or the reverse (c < 0).
// The lines are blended with the blend rule on all four bytes and clipped to the bitmap; c = 0 or
// an empty or wholly outside rectangle draws nothing.
void RaiseRect(Bitmap32& bitmap, int x1, int y1, int x2, int y2, int contrast) noexcept;

// The two line colours of RaiseRect for contrast c, their alpha the line's strength:
// c > 0: white at min(255, 512 c div 100) and black at min(255, 255 c div 100);
// c < 0: black and white with the strengths swapped. c = 0 gives transparent lines.
struct ReliefLines {
  Color32 light;
  Color32 dark;
};
ReliefLines ReliefLinesFor(int contrast) noexcept;

// What the "Relief Contour" dialog sets.
struct ReliefSettings {
  int thickness = 3;          // per cent of the picture's width, 1..39
  bool outside = false;       // "Frame Outside": add the band first
  Color32 band = 0xFFC0C0C0;  // the band's colour (silver)
  int border_percent = 0;     // "Border, %": extra band width, 0..100 per cent of the relief
};

// The number of rings: Round(t x W / 100).
int ReliefRingCount(int width, int thickness) noexcept;
// The band width of "Frame Outside": Round(t W (g / 100 + 1) / 100).
int ReliefBandWidth(int width, int thickness, int border_percent) noexcept;

// The relief contour on a bitmap: with `outside` the bitmap first grows by the band on every
// side (cleared to the opaque band colour, the old picture drawn at (d, d) by its own draw mode
// and master alpha); then ring b (0 <= b < a) gets contrast a - 2b. The ring count comes from the
// width before the band. Throws Error when the enlarged bitmap would be too large.
void DrawReliefContour(Bitmap32& bitmap, const ReliefSettings& settings);

// The relief contour on the selected bitmap layer; its Location is kept, so a band makes the
// picture look smaller inside it. Nothing without a selected bitmap layer.
void ApplyReliefContour(CardDocument& doc, const ReliefSettings& settings);

// What the "Button Effect" dialog sets.
struct ButtonSettings {
  int width_percent = 2;  // "Relief Width", 1..9 per cent of the target's width
  int depth = 1;          // "Relief Depth", 1..16
  bool ridge = false;     // "Relief contour": a ridge instead of the bevel
};

// The depth the dialog presets for a target `width` pixels wide: Round(4800 / W) kept within
// 1..16.
int ButtonDepthPreset(int width) noexcept;

// The button effect on a bitmap: A = Round(p x W / 100) rings, ring b with contrast
// Round((A - k b) x depth / 2), k = 2 for the ridge, else 1.
void DrawButtonEffect(Bitmap32& bitmap, const ButtonSettings& settings);

// The button effect on the effect target: the selected bitmap layer, or the base image when no
// layer is selected. Nothing while a frame is selected.
void ApplyButtonEffect(CardDocument& doc, const ButtonSettings& settings);

}  // namespace velmora
