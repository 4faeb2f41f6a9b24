#pragma once

// The Edit menu's selection and clipboard commands as operations on the card. The window moves
// the pictures to and from the system clipboard; these functions never touch it.

#include <optional>

#include "document/CardDocument.h"

namespace velmora {

// The text shown when Cut meets a selection frame on a card that still has other layers.
extern const char* const kCutNeedsFlattenMessage;

// Edit > Select: a 64 x 64 selection frame around `view_centre`, selected; any earlier selection
// or crop frame is dropped. Select All: the same frame covering the whole base image.
FrameLayer& StartSelection(CardDocument& doc, FloatPoint view_centre);
FrameLayer& SelectAll(CardDocument& doc, FloatPoint view_centre);

// Edit > Copy: the picture to hand to the clipboard, or nothing when nothing is selected. A
// selection frame gives the flattened card under it (without the grey preview; the frame stays
// on the card, unselected); a bitmap layer gives its own pixels at their own size.
std::optional<Bitmap32> CopySelected(CardDocument& doc);

enum class CutOutcome { kNothing, kCut, kNeedsFlatten };
struct CutResult {
  CutOutcome outcome = CutOutcome::kNothing;
  Bitmap32 picture;  // for the clipboard when outcome is kCut
};
// Edit > Cut: a bitmap layer is copied and deleted; a selection frame alone on the card (apart
// from the rubber band) is copied and its area of the base image made transparent white, with a
// "holst" undo step; a selection frame beside other layers asks for Flatten Layers first.
CutResult CutSelected(CardDocument& doc);

// Edit > Paste: `picture` as a new selected layer of its own size centred on `view_centre`. It is
// made opaque unless `keep_alpha` (the clipboard picture had 32 bits per pixel).
BitmapLayer& PasteLayer(CardDocument& doc, Bitmap32 picture, bool keep_alpha,
                        FloatPoint view_centre);

// Edit > Paste As New (after the save prompt): every layer freed, `picture` becomes the base image,
// both undo slots emptied. The zoom is kept.
void PasteAsNew(CardDocument& doc, Bitmap32 picture);

}  // namespace velmora
