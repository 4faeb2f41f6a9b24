#include "cards/ReadyCardAlbum.h"

#include "document/UndoRedo.h"
#include "graphics/Draw.h"
#include "imageio/PictureIO.h"

namespace velmora {

void ApplyReadyCard(CardDocument& doc, const std::string& path, bool fit_to_project) {
  Bitmap32 card = LoadPicture(path);
  card.set_stretch_filter(StretchFilter::kSmoothLinear);
  RememberCanvas(doc);
  Bitmap32& base = doc.MutableBaseImage();
  // Without a card there is no size to fit to: the picture's own is taken.
  if (fit_to_project && !base.empty()) {
    StretchDraw(base, base.BoundsRect(), card);
  } else {
    base.MovePixelsFrom(std::move(card));
  }
  doc.Changed();
}

}  // namespace velmora
