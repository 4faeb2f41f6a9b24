#include "composition/Masks.h"

#include <vector>

#include "document/UndoRedo.h"
#include "graphics/PixelFilters.h"
#include "graphics/PixelLoops.h"
#include "graphics/Resample.h"
#include "imageio/PictureIO.h"

namespace velmora {

void MaskBitmap(Bitmap32& layer, const Bitmap32& mask, bool invert) noexcept {
  if (layer.empty() || mask.empty()) return;
  const int w = layer.width();
  // The nearest stretch of the mask to the layer, read through its taps instead of being made:
  // a layer-sized copy of the mask would cost as much memory traffic as the masking itself.
  const std::vector<int> xs = NearestTaps(0, w, 0, w, 0, mask.width());
  const std::vector<int> ys = NearestTaps(0, layer.height(), 0, layer.height(), 0, mask.height());
  const Color32 flip = invert ? kRgbMask : 0;
  ForEachRow(layer, [&mask, xs = xs.data(), ys = ys.data(), w, flip](Color32* row, int y) {
    const Color32* source = mask.Row(ys[y]);
    PutAlpha(row, w, [source, xs, flip](int x) { return uint32_t(MaskOf(source[xs[x]] ^ flip)); });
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
