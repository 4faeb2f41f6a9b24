/*
 * Provides the pixel work of Crop Layer. It darkens and brightens colour channels through a
 * 256-entry table, using an SSE2 path where available. It paints the crop window, clamps the crop
 * frame to the bitmap, and cuts the selected layer. CropLayer checks everything before it records
 * the geometry undo step. It then replaces the bitmap and keeps the layer's display scale on the
 * cropped size.
 */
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {
namespace {

using BrightnessTable = std::array<uint8_t, 256>;

// Each entry is c + trunc(k x c / 255), clamped to 0..255. For k = 64 and c = 200, 12800 / 255
// gives 50, so the entry is 250. For k = -128 and c = 200, the division gives -100, so the entry
// is 100.
BrightnessTable MakeBrightnessTable(int k) noexcept {
  BrightnessTable t{};
  for (int c = 0; c < 256; ++c) t[c] = Clamp255u8(c + int(DivTrunc(int64_t{k} * c, 255)));
  return t;
}

#if defined(__SSE2__)
// Four pixels at a time for |k| <= 255: n = |k| x c fits 16 bits, and for every such n,
// n div 255 = (n x 0x8081) >> 23 exactly; the pack limits the sums to 0..255.
int ScaleBrightnessSse2(Color32* out, const Color32* in, int w, int k) noexcept {
  // |k| is used and the sign is applied after the division, so the quotient truncates toward zero
  // as DivTrunc does.
  const __m128i factor = _mm_set1_epi16(short(k < 0 ? -k : k));
  const __m128i magic = _mm_set1_epi16(short(0x8081));
  const __m128i alpha = _mm_set1_epi32(int(kAlphaMask));
  const __m128i zero = _mm_setzero_si128();
  auto scale = [k, factor, magic](__m128i c) {
    // mullo gives c x |k|, at most 255 x 255 = 65025, which fits unsigned 16 bits. mulhi takes the
    // top 16 bits of the product with 0x8081, and the shift by 7 completes the shift by 23.
    const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(c, factor), magic), 7);
    return k < 0 ? _mm_sub_epi16(c, q) : _mm_add_epi16(c, q);
  };
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i scaled =
        _mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)), scale(_mm_unpackhi_epi8(v, zero)));
    // Each pixel keeps its alpha byte from the input; only the colour bytes take the scaled
    // values.
    const __m128i r = _mm_or_si128(_mm_and_si128(v, alpha), _mm_andnot_si128(alpha, scaled));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), r);
  }
  // Returns how many pixels were done, always a multiple of 4; the scalar loop finishes the rest
  // from there.
  return x;
}
#endif

// dst's rows := src's rows with every colour channel scaled (dst may be src).
void ScaleBrightnessRows(Bitmap32& dst, const Bitmap32& src, int k) noexcept {
  const BrightnessTable t = MakeBrightnessTable(k);
  const uint8_t* table = t.data();
  const int w = src.width();
  ForEachRow(dst, [&src, table, w, k](Color32* row, int y) {
    const Color32* in = src.Row(y);
    int x = 0;
#if defined(__SSE2__)
    // Beyond |k| = 255 the product could overflow 16 bits, so only the table loop is used then.
    if (k >= -255 && k <= 255) x = ScaleBrightnessSse2(row, in, w, k);
#endif
    for (; x < w; ++x) {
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

// The copy keeps the layer's drawing settings, so it draws like the original.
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
  // When no part of the frame is visible, nothing is painted.
  if (visible.empty()) return;
  // The window is brightened in a copy and then blended back at its visible place in the buffer.
  ScaleBrightness(window, kCropBrighten);
  Draw(buffer, visible.left, visible.top, window, window.BoundsRect(), buffer.BoundsRect(),
       {DrawMode::kBlend, 255, StretchFilter::kNearest});
}

std::optional<CropArea> ClampCropFrame(const FloatRect& frame, int bitmap_width,
                                       int bitmap_height) noexcept {
  // The frame is clamped to the bitmap: (-10, 5, 50.4, 30) on a 40 x 40 bitmap becomes (0, 5, 40,
  // 30).
  const double l = std::max(frame.left, 0.0), t = std::max(frame.top, 0.0);
  const double r = std::min(frame.right, double(bitmap_width));
  const double b = std::min(frame.bottom, double(bitmap_height));
  // Written so that a NaN edge refuses too.
  if (!(r > l) || !(b > t)) return std::nullopt;
  CropArea area;
  area.source = RoundRect({l, t, r, b});
  // The size comes from rounding the clamped differences half to even. A difference of 0.4 rounds
  // to 0 and the crop is refused.
  area.width = std::abs(RoundHalfEvenInt(r - l));
  area.height = std::abs(RoundHalfEvenInt(t - b));
  if (area.width == 0 || area.height == 0 || area.source.empty()) return std::nullopt;
  return area;
}

void CropLayer(CardDocument& doc, const FloatRect& frame) {
  BitmapLayer* layer = doc.SelectedBitmap();
  // The checks come before RememberGeometry, so a refused crop records no undo step.
  if (!layer || layer->bitmap().empty()) throw Error("Crop Layer needs a selected picture layer.");
  const Bitmap32& old = layer->bitmap();
  const std::optional<CropArea> area = ClampCropFrame(frame, old.width(), old.height());
  if (!area) throw Error(kOffPicture);

  Bitmap32 cropped(area->width, area->height);
  // Copied, not blended onto transparent black: a blend would darken and thin every partly
  // transparent pixel (a masked layer's soft edge) although the crop keeps it.
  StretchDraw(cropped, cropped.BoundsRect(), cropped.BoundsRect(), old, area->source,
              {DrawMode::kOpaque, 255, old.stretch_filter()});
  // The cropped bitmap is always marked for blending, whatever the old bitmap's draw mode.
  cropped.set_draw_mode(DrawMode::kBlend);
  cropped.set_master_alpha(old.master_alpha());
  cropped.set_stretch_filter(old.stretch_filter());
  cropped.set_outer_color(old.outer_color());

  RememberGeometry(doc);
  const Location before = layer->location();
  // This is the layer's displayed size per bitmap pixel. A 200-pixel bitmap shown over 100 card
  // pixels gives 0.5, so an 80-pixel crop spans 40.
  const double sx = std::abs(double(before.right) - before.left) / old.width();
  const double sy = std::abs(double(before.top) - before.bottom) / old.height();
  layer->MutableBitmap() = std::move(cropped);
  LayerResetScaleClick(doc);
  const Location& l = layer->location();
  // After the scale reset, the left/top edges are kept and the right/bottom edges are set from the
  // new size times the old scale.
  doc.SetLayerLocation(*layer, {l.left, l.top, float(l.left + layer->bitmap().width() * sx),
                                float(l.top + layer->bitmap().height() * sy)});
  // Deselecting and selecting the layer again makes the selection take the layer's new rectangle.
  doc.SelectLayer(nullptr);
  doc.SelectLayer(layer);
  doc.Changed();
}

}  // namespace velmora
