#include "composition/ClipArt.h"

#include <algorithm>
#include <utility>

#include "composition/Masks.h"
#include "document/MarginLayer.h"
#include "document/UndoRedo.h"
#include "graphics/PixelLoops.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// The key pixels are black in the mask picture and every other pixel white; the mask rule turns
// these into the alphas.
constexpr uint32_t kKeyAlpha = MaskOf(0xFF000000u);
constexpr uint32_t kOtherAlpha = MaskOf(0xFFFFFFFFu);
static_assert(kKeyAlpha == 0 && kOtherAlpha == 255);

}  // namespace

void MakeColourTransparent(CardDocument& doc, Color32 key) {
  BitmapLayer* layer = doc.SelectedBitmap();
  if (!layer) return;
  RememberEffect(doc);
  Bitmap32& pixels = layer->MutableBitmap();
  const int w = pixels.width();
  ForEachRow(pixels, [w, key](Color32* row, int) {
    for (int x = 0; x < w; ++x) row[x] = WithAlpha(row[x], row[x] == key ? kKeyAlpha : kOtherAlpha);
  });
  doc.Changed();
}

Color32 ClipArtKey(const Bitmap32& picture) noexcept {
  if (picture.empty()) return 0;
  return picture.Pixel(std::min(1, picture.width() - 1), picture.height() - 1) | kAlphaMask;
}

BitmapLayer& AddClipArt(CardDocument& doc, Bitmap32 picture) {
  BitmapLayer& layer = AddMarginLayer(doc, std::move(picture));
  // The key is read from the layer, whose pixels are all opaque by now.
  MakeColourTransparent(doc, ClipArtKey(layer.bitmap()));
  return layer;
}

BitmapLayer& AddClipArtFromFile(CardDocument& doc, const std::string& path) {
  return AddClipArt(doc, LoadPicture(path));
}

}  // namespace velmora
