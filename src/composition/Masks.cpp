#include "composition/Masks.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/UndoRedo.h"
#include "graphics/Parallel.h"
#include "graphics/PixelFilters.h"
#include "graphics/PixelLoops.h"
#include "graphics/Resample.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// row[x] := its colours under the alpha byte of alpha[x] (alpha words hold nothing else).
void PutAlphaWords(Color32* row, const Color32* alpha, int w) noexcept {
  int x = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(int(kRgbMask));
  for (; x + 4 <= w; x += 4) {
    auto* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + x));
    _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), rgb), a));
  }
#endif
  for (; x < w; ++x) row[x] = (row[x] & kRgbMask) | alpha[x];
}

}  // namespace

void MaskBitmap(Bitmap32& layer, const Bitmap32& mask, bool invert) {
  if (layer.empty() || mask.empty()) return;
  const int w = layer.width();
  // The nearest stretch of the mask to the layer is read through its taps instead of being made:
  // a layer-sized copy of the mask would cost as much memory traffic as the masking itself.
  const std::vector<int> xs = NearestTaps(0, w, 0, w, 0, mask.width());
  const std::vector<int> ys = NearestTaps(0, layer.height(), 0, layer.height(), 0, mask.height());
  const Color32 flip = invert ? kRgbMask : 0;
  const int mw = mask.width();
  ParallelRows(layer.height(), w, [&layer, &mask, &xs, &ys, w, mw, flip](int first, int last) {
    // One row of alpha words in place, made once for each mask row: a mask is usually smaller
    // than the layer, so several layer rows in a row take the same one, and each of its pixels
    // is weighed once however many layer pixels take it.
    std::vector<Color32> alpha(size_t(w), 0), weighed(size_t(mw), 0);
    int made_for = -1;
    for (int y = first; y < last; ++y) {
      if (ys[y] != made_for) {
        made_for = ys[y];
        const Color32* source = mask.Row(made_for);
        for (int i = 0; i < mw; ++i) weighed[i] = Color32(MaskOf(source[i] ^ flip)) << 24;
        for (int x = 0; x < w; ++x) alpha[x] = weighed[xs[x]];
      }
      PutAlphaWords(layer.Row(y), alpha.data(), w);
    }
  });
}

void ClearMask(Bitmap32& layer) noexcept { SetAlpha(layer, 255); }

void AppplyMask(CardDocument& doc, const std::string& path, bool invert) {
  const Bitmap32 mask = LoadPicture(path);
  BitmapLayer* layer = doc.SelectedBitmap();
  if (!layer) return;
  MaskBitmap(layer->MutableBitmap(), mask, invert);
  doc.Changed();
}

void RemoveMask(CardDocument& doc) {
  BitmapLayer* layer = doc.SelectedBitmap();
  if (!layer) return;
  RememberEffect(doc);
  ClearMask(layer->MutableBitmap());
  doc.Changed();
}

}  // namespace velmora
