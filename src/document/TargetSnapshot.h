#pragma once

// The copy of the effect target that a layer dialog (rotate, perspective, mask, frame, border,
// relief) takes when it opens, and RestoreTarget, which puts it back before each preview and
// whenever the dialog is left without OK.

#include <cstdint>

#include "document/CardDocument.h"
#include "document/Layer.h"
#include "graphics/Bitmap32.h"

namespace velmora {

// The effect target as the dialog found it: the selected bitmap layer's bitmap and Location, the
// layer named by its id; or, with nothing selected, the base image. The bitmap is copied whole:
// pixels, size and drawing settings (draw mode, opacity, stretch filter).
class TargetSnapshot {
 public:
  // Takes the copy. Without a card or while a frame is selected there is no target: the
  // snapshot is left empty and the answer is false.
  bool Take(const CardDocument& doc);
  // Frees the copy.
  void Clear() noexcept;

  bool empty() const noexcept { return !held_; }
  // A layer's snapshot (false for the base image's and when empty).
  bool is_layer() const noexcept { return held_ && layer_id_ != 0; }
  // The layer's id; 0 for the base image.
  uint64_t layer_id() const noexcept { return layer_id_; }
  const Bitmap32& pixels() const noexcept { return pixels_; }
  // The layer's Location when taken; all zero for the base image.
  const Location& location() const noexcept { return location_; }

 private:
  bool held_ = false;
  uint64_t layer_id_ = 0;  // layer ids start at 1
  Bitmap32 pixels_;
  Location location_;
};

// Puts the snapshot back and tells the card's observers. A layer's snapshot goes to the layer it
// was taken of, wherever the list holds it now: its bitmap (size and drawing settings included)
// and Location come back, and it is deselected and selected again so the rubber band takes the
// restored rectangle. A base image's snapshot gives the base image its bitmap back; the layers
// keep their places. False, changing nothing, when the snapshot is empty, its layer has been
// freed, or the card has been closed since. The snapshot is kept for the next restore.
bool RestoreTarget(CardDocument& doc, const TargetSnapshot& snapshot);

}  // namespace velmora
