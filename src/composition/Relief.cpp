#include "composition/Relief.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/Blend.h"
#include "graphics/PixelLoops.h"
#include "graphics/PixelMath.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0x00FFFFFF, kBlack = 0x00000000;

uint32_t LineAlpha(int64_t contrast, int64_t scale) noexcept {
  return uint32_t(std::min<int64_t>(255, DivTrunc(scale * contrast, 100)));
}

// Blends `colour` (its alpha the strength) over pixels [x1, x2] of a row, clipped to the row.
void BlendSpan(Color32* row, int width, int x1, int x2, Color32 colour) noexcept {
  const int first = std::max(x1, 0), last = std::min(x2, width - 1);
  const uint32_t a = AlphaOf(colour);
  for (int x = first; x <= last; ++x) row[x] = BlendPixel(row[x], colour, a);
}

// The same down column x over rows [y1, y2], clipped to the bitmap.
void BlendColumn(Bitmap32& bitmap, int x, int y1, int y2, Color32 colour) noexcept {
  if (x < 0 || x >= bitmap.width()) return;
  const int first = std::max(y1, 0), last = std::min(y2, bitmap.height() - 1);
  const uint32_t a = AlphaOf(colour);
  for (int y = first; y <= last; ++y) {
    Color32& p = bitmap.Row(y)[x];
    p = BlendPixel(p, colour, a);
  }
}

void BlendRow(Bitmap32& bitmap, int y, int x1, int x2, Color32 colour) noexcept {
  if (y < 0 || y >= bitmap.height()) return;
  BlendSpan(bitmap.Row(y), bitmap.width(), x1, x2, colour);
}

// The rings b = 0, 1, ... of `bitmap`, ring b being RaiseRect(b, b, W - b, H - b) with the lines
// of lines[b]. The rings are nested and share no pixel, and within a ring a pixel lies on two
// lines only when the ring is one pixel high or wide, where they come in RaiseRect's order; so
// the rows can be drawn one at a time and in parallel, each row's pixels in turn.
void DrawRings(Bitmap32& bitmap, const std::vector<ReliefLines>& lines) noexcept {
  const int w = bitmap.width(), h = bitmap.height();
  // Ring b is empty once 2b reaches the width or the height.
  const int count = std::min({int(lines.size()), (w + 1) / 2, (h + 1) / 2});
  if (count <= 0) return;
  const ReliefLines* ring = lines.data();
  ForEachRow(bitmap, [ring, count, w, h](Color32* row, int y) {
    if (y < count) BlendSpan(row, w, y, w - 1 - y, ring[y].light);
    const int from_bottom = h - 1 - y;
    if (from_bottom < count) {
      BlendSpan(row, w, from_bottom, w - 1 - from_bottom, ring[from_bottom].dark);
    }
    // Ring b's columns hold rows b + 1 .. H - b - 2.
    const int columns = std::min({count, y, from_bottom});
    for (int b = 0; b < columns; ++b) {
      const Color32 light = ring[b].light, dark = ring[b].dark;
      row[b] = BlendPixel(row[b], light, AlphaOf(light));
      row[w - 1 - b] = BlendPixel(row[w - 1 - b], dark, AlphaOf(dark));
    }
  });
}

// The picture on a band d pixels wide of the opaque colour `band`, drawn by its own draw mode at
// full strength: the layer's opacity stays a setting of the whole enlarged layer instead of being
// burnt into the picture's pixels and then applied a second time. One pass over the rows.
void AddBand(Bitmap32& bitmap, int d, Color32 band) {
  const int w = bitmap.width(), h = bitmap.height();
  CheckPictureSize(int64_t(w) + 2 * int64_t(d), int64_t(h) + 2 * int64_t(d), "relief contour band");
  Bitmap32 enlarged;
  enlarged.SetSizeForOverwrite(w + 2 * d, h + 2 * d);
  const Bitmap32& picture = bitmap;
  const DrawMode mode = picture.draw_mode();
  const uint32_t master = 255;
  const Color32 opaque_band = WithAlpha(band, 255);
  ForEachRow(enlarged, [&picture, d, w, h, mode, master, opaque_band](Color32* row, int y) {
    std::fill(row, row + w + 2 * d, opaque_band);
    const int picture_y = y - d;
    if (picture_y >= 0 && picture_y < h)
      CombineLine(row + d, picture.Row(picture_y), w, mode, master);
  });
  bitmap.MovePixelsFrom(std::move(enlarged));
}

}  // namespace

ReliefLines ReliefLinesFor(int contrast) noexcept {
  if (contrast == 0) return {kWhite, kBlack};
  const int64_t n = contrast > 0 ? contrast : -int64_t(contrast);
  const uint32_t strong = LineAlpha(n, 512), weak = LineAlpha(n, 255);
  if (contrast > 0) return {WithAlpha(kWhite, strong), WithAlpha(kBlack, weak)};
  return {WithAlpha(kBlack, weak), WithAlpha(kWhite, strong)};
}

void RaiseRect(Bitmap32& bitmap, int x1, int y1, int x2, int y2, int contrast) noexcept {
  if (x1 >= x2 || y1 >= y2 || x1 >= bitmap.width() || y1 >= bitmap.height() || x2 <= 0 || y2 <= 0 ||
      contrast == 0) {
    return;
  }
  const ReliefLines lines = ReliefLinesFor(contrast);
  BlendRow(bitmap, y1, x1, x2 - 1, lines.light);
  BlendRow(bitmap, y2 - 1, x1, x2 - 1, lines.dark);
  BlendColumn(bitmap, x1, y1 + 1, y2 - 2, lines.light);
  BlendColumn(bitmap, x2 - 1, y1 + 1, y2 - 2, lines.dark);
}

int ReliefRingCount(int width, int thickness) noexcept {
  return RoundHalfEvenInt(thickness * (width / 100.0));
}

int ReliefBandWidth(int width, int thickness, int border_percent) noexcept {
  const int64_t product = int64_t(thickness) * width;
  return RoundHalfEvenInt(double(product) * (border_percent / 100.0 + 1) / 100);
}

void DrawReliefContour(Bitmap32& bitmap, const ReliefSettings& settings) {
  const int rings = ReliefRingCount(bitmap.width(), settings.thickness);
  if (settings.outside) {
    AddBand(bitmap, ReliefBandWidth(bitmap.width(), settings.thickness, settings.border_percent),
            settings.band);
  }
  std::vector<ReliefLines> lines;
  for (int b = 0; b < rings; ++b) lines.push_back(ReliefLinesFor(rings - 2 * b));
  DrawRings(bitmap, lines);
}

void ApplyReliefContour(CardDocument& doc, const ReliefSettings& settings) {
  BitmapLayer* layer = doc.SelectedBitmap();
  if (!layer) return;
  DrawReliefContour(layer->MutableBitmap(), settings);
  doc.Changed();
}

int ButtonDepthPreset(int width) noexcept {
  if (width <= 0) return 16;
  return std::clamp(RoundHalfEvenInt(4800.0 / width), 1, 16);
}

void DrawButtonEffect(Bitmap32& bitmap, const ButtonSettings& settings) {
  const int rings = RoundHalfEvenInt(settings.width_percent * (bitmap.width() / 100.0));
  const int k = settings.ridge ? 2 : 1;
  const double half_depth = settings.depth / 2.0;
  std::vector<ReliefLines> lines;
  for (int b = 0; b < rings; ++b) {
    lines.push_back(ReliefLinesFor(RoundHalfEvenInt((rings - k * b) * half_depth)));
  }
  DrawRings(bitmap, lines);
}

void ApplyButtonEffect(CardDocument& doc, const ButtonSettings& settings) {
  if (!doc.HasCard()) return;
  Layer* selected = doc.selected_layer();
  Bitmap32* target = nullptr;
  if (!selected) {
    target = &doc.MutableBaseImage();
  } else if (BitmapLayer* layer = selected->AsBitmap()) {
    target = &layer->MutableBitmap();
  }
  if (!target) return;  // a frame has no pixels
  DrawButtonEffect(*target, settings);
  doc.Changed();
}

}  // namespace velmora
