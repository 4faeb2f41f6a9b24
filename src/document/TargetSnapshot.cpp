#include "document/TargetSnapshot.h"

namespace velmora {

bool TargetSnapshot::Take(const CardDocument& doc) {
  Clear();
  if (!doc.HasCard()) return false;
  const Layer* selected = doc.selected_layer();
  if (!selected) {
    pixels_ = doc.base_image();
  } else if (const BitmapLayer* layer = selected->AsBitmap()) {
    pixels_ = layer->bitmap();
    layer_id_ = layer->id();
    location_ = layer->location();
  } else {
    return false;  // a frame has no pixels to work on
  }
  held_ = true;
  return true;
}

void TargetSnapshot::Clear() noexcept {
  held_ = false;
  layer_id_ = 0;
  pixels_ = Bitmap32();
  location_ = Location();
}

bool RestoreTarget(CardDocument& doc, const TargetSnapshot& snapshot) {
  if (snapshot.empty() || !doc.HasCard()) return false;
  if (!snapshot.is_layer()) {
    doc.MutableBaseImage() = snapshot.pixels();
    doc.Changed();
    return true;
  }
  Layer* layer = doc.FindLayer(snapshot.layer_id());
  BitmapLayer* bitmap_layer = layer ? layer->AsBitmap() : nullptr;
  if (!bitmap_layer) return false;
  bitmap_layer->MutableBitmap() = snapshot.pixels();
  bitmap_layer->set_location(snapshot.location());
  // Selecting the selected layer again would do nothing, so the band is let go first.
  doc.SelectLayer(nullptr);
  doc.SelectLayer(bitmap_layer);
  doc.Changed();
  return true;
}

}  // namespace velmora
