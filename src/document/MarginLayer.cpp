/*
 * Adds an opaque, linear-filtered picture as a new selected layer at its own size, set one margin
 * in from the card's top-left corner.
 */
#include "document/MarginLayer.h"

#include <utility>

#include "graphics/PixelFilters.h"

namespace velmora {

// The margin is 1 % of the card width: 1250 gives 12.5, which rounds half-even to 12.
int CardMargin(int card_width) noexcept { return RoundHalfEvenInt(card_width / 100.0); }

BitmapLayer& AddMarginLayer(CardDocument& doc, Bitmap32 picture) {
  doc.DropFrameLayer();
  SetAlpha(picture, 255);
  picture.set_stretch_filter(StretchFilter::kLinear);
  const float a = float(CardMargin(doc.base_image().width()));
  const Location location{a, a, a + float(picture.width()), a + float(picture.height())};
  BitmapLayer& layer = doc.AppendBitmapLayer(std::move(picture), location);
  doc.SelectLayer(&layer);
  return layer;
}

}  // namespace velmora
