#pragma once

// The card wizard: a ready-made design whose mask ("<design>.jpeg" beside it) makes windows in
// it, and one photo placed underneath, fitted into the card and centred.

#include <string>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

// The mask file of a design: the design's whole file name with ".jpeg" appended.
std::string DesignMaskPath(const std::string& design_path);

// The pictures a wizard card is built from, all read before the card is touched.
struct WizardPictures {
  Bitmap32 design;
  Bitmap32 mask;
  Bitmap32 photo;
};

// Reads the design, its mask and the photo. Throws Error naming the file that cannot be read.
WizardPictures ReadWizardPictures(const std::string& design_path, const std::string& photo_path);

// Where the photo goes on a canvas of cw x ch: width-bound at 90 % of the canvas width when
// w / cw >= h / ch, otherwise height-bound at 90 % of its height, proportions kept, centred.
Location WizardPhotoLocation(int cw, int ch, int w, int h);

// "Next": the card reset, the design as a full-card layer over a transparent white base image,
// its alpha taken from the mask (stretched nearest to the design's size); the design layer is
// selected.
BitmapLayer& BuildWizardDesign(CardDocument& doc, Bitmap32 design, const Bitmap32& mask);

// The photo as a fully opaque, cropped, interpolated layer at WizardPhotoLocation, at the bottom
// of the list (below the design) and selected.
BitmapLayer& PlaceWizardPhoto(CardDocument& doc, Bitmap32 photo);

// Both steps; nothing can fail once the pictures are read, so the card is never left half-built.
BitmapLayer& BuildWizardCard(CardDocument& doc, WizardPictures pictures);

// "Next" and the placement from files: every picture is read first, so a design, mask or photo
// that cannot be read throws Error and leaves the card as it was.
BitmapLayer& MakeWizardCard(CardDocument& doc, const std::string& design_path,
                            const std::string& photo_path);

// "OK" of "Card Settings": nothing selected, every layer flattened into the base image.
void FinishWizardCard(CardDocument& doc);

}  // namespace velmora
