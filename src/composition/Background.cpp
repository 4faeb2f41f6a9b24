#include "composition/Background.h"

#include <filesystem>

#include "composition/Fills.h"
#include "composition/Textures.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"

namespace velmora {

void DrawBackgroundGradient(Bitmap32& base, GradientDirection direction, Color32 right_top,
                            Color32 left_bottom) noexcept {
  // The fills write opaque pixels over the whole bitmap, so they go straight into the base
  // image rather than through a picture of its size.
  if (direction == GradientDirection::kHorizontal) {
    Gradient(left_bottom, right_top, base);
  } else {
    GradientDown(right_top, left_bottom, base);
  }
}

void FillBackgroundSolid(CardDocument& doc, Color32 colour) {
  if (!doc.HasCard()) return;
  RememberCanvas(doc);
  doc.MutableBaseImage().Clear(colour | 0xFF000000u);
  doc.Changed();
}

void FillBackgroundGradient(CardDocument& doc, GradientDirection direction, Color32 right_top,
                            Color32 left_bottom) {
  if (!doc.HasCard()) return;
  RememberCanvas(doc);
  DrawBackgroundGradient(doc.MutableBaseImage(), direction, right_top, left_bottom);
  doc.Changed();
}

bool FillBackgroundTexture(CardDocument& doc, const std::string& path, int size_index) {
  if (!doc.HasCard()) return false;
  TextureTileWidth(doc.base_image().width(), size_index);  // Error for a size not in the list
  std::error_code ec;
  if (TextureSizes()[size_index].divisor == 0 && !std::filesystem::exists(path, ec)) return false;
  const Bitmap32 texture = LoadPicture(path);
  RememberCanvas(doc);
  ApplyTexture(texture, size_index, doc.base_image().width(), doc.MutableBaseImage());
  doc.Changed();
  return true;
}

void LoadBackgroundPicture(CardDocument& doc, const std::string& path) {
  Bitmap32 picture = LoadPicture(path);  // before the undo step: it may fail
  RememberCanvas(doc);
  doc.MutableBaseImage().MovePixelsFrom(std::move(picture));
  doc.Changed();
}

}  // namespace velmora
