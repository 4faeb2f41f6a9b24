#include "composition/CropLayer.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "document/LayerOperations.h"
#include "document/UndoRedo.h"
#include "document/ViewportRenderer.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelLoops.h"

namespace velmora {
namespace {

using BrightnessTable = std::array<uint8_t, 256>;

BrightnessTable MakeBrightnessTable(int k) noexcept {
  BrightnessTable t{};
  for (int c = 0; c < 256; ++c) t[c] = Clamp255u8(c + int(DivTrunc(int64_t{k} * c, 255)));
  return t;
}

// dst's rows := src's rows with every colour channel looked up in t (dst may be src).
void ScaleBrightnessRows(Bitmap32& dst, const Bitmap32& src, int k) noexcept {
  const BrightnessTable t = MakeBrightnessTable(k);
  const uint8_t* table = t.data();
  const int w = src.width();
  ForEachRow(dst, [&src, table, w](Color32* row, int y) {
    const Color32* in = src.Row(y);
    for (int x = 0; x < w; ++x) {
      const Color32 p = in[x];
      row[x] = (p & kAlphaMask) | (uint32_t{table[RedOf(p)]} << 16) |
               (uint32_t{table[GreenOf(p)]} << 8) | table[BlueOf(p)];
    }
  });
}

constexpr const char* kOffPicture =
    "The crop frame lies outside the picture. Move it onto the picture and press OK again.";

}  // namespace

void ScaleBrightness(Bitmap32& bitmap, int k) noexcept { ScaleBrightnessRows(bitmap, bitmap, k); }

Bitmap32 DarkenedCopy(const Bitmap32& layer) {
  Bitmap32 copy;
  copy.SetSizeForOverwrite(layer.width(), layer.height());
  copy.set_draw_mode(layer.draw_mode());
  copy.set_master_alpha(layer.master_alpha());
  copy.set_stretch_filter(layer.stretch_filter());
  copy.set_outer_color(layer.outer_color());
  ScaleBrightnessRows(copy, layer, kCropDarken);
  return copy;
}

void PaintCropWindow(Bitmap32& buffer, const IntRect& frame) {
  IntRect visible;
  Bitmap32 window = FrameUnderlay(buffer, frame, visible);
  if (visible.empty()) return;
  ScaleBrightness(window, kCropBrighten);
  Draw(buffer, visible.left, visible.top, window, window.BoundsRect(), buffer.BoundsRect(),
       {DrawMode::kBlend, 255, StretchFilter::kNearest});
}

std::optional<CropArea> ClampCropFrame(const FloatRect& frame, int bitmap_width,
                                       int bitmap_height) noexcept {
  const double l = std::max(frame.left, 0.0), t = std::max(frame.top, 0.0);
  const double r = std::min(frame.right, double(bitmap_width));
  const double b = std::min(frame.bottom, double(bitmap_height));
  // Written so that a NaN edge refuses too.
  if (!(r > l) || !(b > t)) return std::nullopt;
  CropArea area;
  area.source = RoundRect({l, t, r, b});
  area.width = std::abs(RoundHalfEvenInt(r - l));
  area.height = std::abs(RoundHalfEvenInt(t - b));
  if (area.width == 0 || area.height == 0 || area.source.empty()) return std::nullopt;
  return area;
}

void CropLayer(CardDocument& doc, const FloatRect& frame) {
  BitmapLayer* layer = doc.SelectedBitmap();
  if (!layer || layer->bitmap().empty()) throw Error("Crop Layer needs a selected picture layer.");
  const Bitmap32& old = layer->bitmap();
  const std::optional<CropArea> area = ClampCropFrame(frame, old.width(), old.height());
  if (!area) throw Error(kOffPicture);

  Bitmap32 cropped(area->width, area->height);
  // Copied, not blended onto transparent black: a blend would darken and thin every partly
  // transparent pixel (a masked layer's soft edge) although the crop keeps it.
  StretchDraw(cropped, cropped.BoundsRect(), cropped.BoundsRect(), old, area->source,
              {DrawMode::kOpaque, 255, old.stretch_filter()});
  cropped.set_draw_mode(DrawMode::kBlend);
  cropped.set_master_alpha(old.master_alpha());
  cropped.set_stretch_filter(old.stretch_filter());
  cropped.set_outer_color(old.outer_color());

  RememberGeometry(doc);
  const Location before = layer->location();
  const double sx = std::abs(double(before.right) - before.left) / old.width();
  const double sy = std::abs(double(before.top) - before.bottom) / old.height();
  layer->MutableBitmap() = std::move(cropped);
  LayerResetScaleClick(doc);
  const Location& l = layer->location();
  doc.SetLayerLocation(*layer, {l.left, l.top, float(l.left + layer->bitmap().width() * sx),
                                float(l.top + layer->bitmap().height() * sy)});
  doc.SelectLayer(nullptr);
  doc.SelectLayer(layer);
  doc.Changed();
}

}  // namespace velmora
