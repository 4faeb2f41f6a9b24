/*
 * Builds a card from three pictures: the design, its mask and a photo. ReadWizardPictures loads
 * them and stops at the first failure. BuildWizardDesign resets the document, turns the design
 * into a layer and masks it; PlaceWizardPhoto then fits the photo into the card. FinishWizardCard
 * flattens the result. MakeWizardCard runs reading and both building steps in that order.
 */
#include "cards/CardWizard.h"

#include <utility>

#include "composition/Masks.h"
#include "document/LayerOperations.h"
#include "effects/GeometryTransforms.h"
#include "graphics/Error.h"
#include "graphics/PixelFilters.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// Any load error, and an empty picture, is thrown again with the role and the path added.
Bitmap32 ReadNamed(const std::string& what, const std::string& path) {
  try {
    Bitmap32 picture = LoadPicture(path);
    if (picture.empty()) throw Error("the picture is empty");
    return picture;
  } catch (const Error& e) {
    throw Error("The " + what + " \"" + path + "\" cannot be read: " + e.what());
  }
}

}  // namespace

// The mask sits beside the design: "card.png" gives "card.png.jpeg".
std::string DesignMaskPath(const std::string& design_path) { return design_path + ".jpeg"; }

WizardPictures ReadWizardPictures(const std::string& design_path, const std::string& photo_path) {
  WizardPictures p;
  p.design = ReadNamed("card design", design_path);
  p.mask = ReadNamed("card design's mask", DesignMaskPath(design_path));
  p.photo = ReadNamed("photo", photo_path);
  return p;
}

// Fits to 90 % on the tighter axis. For cw=1000, ch=800, w=400, h=200: 0.4 >= 0.25, so the photo
// is 900 x 450 at left 50, top 175.
Location WizardPhotoLocation(int cw, int ch, int w, int h) {
  const double aspect = double(w) / double(h);
  double width, height;
  if (double(w) / cw >= double(h) / ch) {
    width = 0.9 * cw;
    height = width / aspect;
  } else {
    height = 0.9 * ch;
    width = aspect * height;
  }
  const double left = (cw - width) / 2, top = (ch - height) / 2;
  return Location::FromRect({left, top, left + width, top + height});
}

BitmapLayer& BuildWizardDesign(CardDocument& doc, Bitmap32 design, const Bitmap32& mask) {
  doc.ResetDocument();
  doc.MutableBaseImage().MovePixelsFrom(std::move(design));
  BitmapLayer& layer = BackgroundToLayer(doc);
  MaskBitmap(layer.MutableBitmap(), mask, /*invert=*/false);
  doc.Changed();
  return layer;
}

BitmapLayer& PlaceWizardPhoto(CardDocument& doc, Bitmap32 photo) {
  doc.DropFrameLayer();
  SetAlpha(photo, 255);
  // Photos are drawn interpolated: the placement always stretches them.
  photo.set_stretch_filter(StretchFilter::kLinear);
  const Bitmap32& base = doc.base_image();
  const Location location =
      WizardPhotoLocation(base.width(), base.height(), photo.width(), photo.height());
  doc.MutableBaseImage().set_draw_mode(DrawMode::kOpaque);
  BitmapLayer& layer = doc.AppendBitmapLayer(std::move(photo), location);
  layer.set_cropped(true);
  doc.SelectLayer(&layer);
  // After selection, the photo is moved to index 0, ahead of the design layer.
  doc.MoveLayer(doc.IndexOf(&layer), 0);
  doc.Changed();
  return layer;
}

BitmapLayer& BuildWizardCard(CardDocument& doc, WizardPictures pictures) {
  BuildWizardDesign(doc, std::move(pictures.design), pictures.mask);
  return PlaceWizardPhoto(doc, std::move(pictures.photo));
}

BitmapLayer& MakeWizardCard(CardDocument& doc, const std::string& design_path,
                            const std::string& photo_path) {
  return BuildWizardCard(doc, ReadWizardPictures(design_path, photo_path));
}

void FinishWizardCard(CardDocument& doc) {
  // The layer is deselected before the layers are merged.
  doc.SelectLayer(nullptr);
  FlattenLayers(doc);
}

}  // namespace velmora
