#include "composition/Relief.h"

#include <algorithm>
#include <cstdint>

#include "graphics/Draw.h"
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
    const int d = ReliefBandWidth(bitmap.width(), settings.thickness, settings.border_percent);
    CheckPictureSize(int64_t(bitmap.width()) + 2 * int64_t(d),
                     int64_t(bitmap.height()) + 2 * int64_t(d), "relief contour band");
    Bitmap32 enlarged(bitmap.width() + 2 * d, bitmap.height() + 2 * d,
                      WithAlpha(settings.band, 255));
    Draw(enlarged, d, d, bitmap);
    bitmap.MovePixelsFrom(std::move(enlarged));
  }
  const int w = bitmap.width(), h = bitmap.height();
  for (int b = 0; b < rings; ++b) RaiseRect(bitmap, b, b, w - b, h - b, rings - 2 * b);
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

void DrawButtonEffect(Bitmap32& bitmap, const ButtonSettings& settings) noexcept {
  const int w = bitmap.width(), h = bitmap.height();
  const int rings = RoundHalfEvenInt(settings.width_percent * (w / 100.0));
  const int k = settings.ridge ? 2 : 1;
  const double half_depth = settings.depth / 2.0;
  for (int b = 0; b < rings; ++b) {
    RaiseRect(bitmap, b, b, w - b, h - b, RoundHalfEvenInt((rings - k * b) * half_depth));
  }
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
