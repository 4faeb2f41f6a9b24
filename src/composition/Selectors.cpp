#include "composition/Selectors.h"

#include <filesystem>
#include <system_error>

#include "composition/Fills.h"
#include "composition/Textures.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

Bitmap32 FilledSelector(int width, int height, const SelectorFill& fill) {
  Bitmap32 b(width, height);
  if (fill.kind != SelectorFill::Kind::kGradient) {
    b.Clear(fill.solid | 0xFF000000u);
  } else if (fill.vertical) {
    GradientDown(fill.colour1, fill.colour2, b);
  } else {
    Gradient(fill.colour1, fill.colour2, b);
  }
  return b;
}

}  // namespace

int SelectorSide(int card_side) noexcept { return card_side - RoundHalfEvenInt(card_side / 10.0); }

int SelectorMargin(int bitmap_width) noexcept { return RoundHalfEvenInt(bitmap_width / 30.0); }

BitmapLayer* AddNewSelector(CardDocument& doc, const SelectorFill& fill) {
  if (!doc.HasCard()) return nullptr;
  const int w = doc.base_image().width(), h = doc.base_image().height();
  Bitmap32 pixels = FilledSelector(SelectorSide(w), SelectorSide(h), fill);
  // Stretched by a few per cent: the linear filter keeps a gradient free of steps, as every
  // layer the program places is interpolated.
  pixels.set_stretch_filter(StretchFilter::kLinear);
  const int m = SelectorMargin(pixels.width());
  const Location location{float(m), float(m), float(w - m), float(h - m)};
  BitmapLayer& layer = doc.AppendBitmapLayer(std::move(pixels), location);
  layer.set_scaled(true);
  doc.SelectLayer(&layer);
  doc.MoveLayer(doc.IndexOf(&layer), 0);
  return &layer;
}

BitmapLayer* AddTexturedSelector(CardDocument& doc, const SelectorFill& fill,
                                 const std::string& texture_path, int size_index) {
  if (!doc.HasCard()) return nullptr;
  TextureTileWidth(doc.base_image().width(), size_index);  // Error for a size not in the list
  // The texture is read before anything changes: a file that cannot be read leaves the card as
  // it was. A missing file at "Actual size" tiles nothing over the solid selector.
  std::error_code ec;
  const bool tiles_nothing =
      TextureSizes()[size_index].divisor == 0 && !std::filesystem::exists(texture_path, ec);
  const Bitmap32 texture = tiles_nothing ? Bitmap32() : LoadPicture(texture_path);
  BitmapLayer* layer = AddNewSelector(doc, fill);
  if (!layer) return nullptr;
  RememberCanvas(doc);
  ApplyTexture(texture, size_index, doc.base_image().width(), layer->MutableBitmap());
  doc.Changed();
  return layer;
}

}  // namespace velmora
