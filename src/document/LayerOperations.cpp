/*
 * Layer commands on a CardDocument: adding photos, hit-testing and clicking, duplicating,
 * deleting, reordering, flattening, and changing a selected bitmap layer's drawing settings or
 * size. Most commands act on the document's selected layer and leave it alone when none is
 * selected or it is not a bitmap, yet the setting changes still end with Changed(). Adding a photo
 * or flattening drops the lowest selection or crop frame, and clicking anything other than such a
 * frame frees it too.
 */
#include "document/LayerOperations.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/ViewportRenderer.h"
#include "graphics/Draw.h"
#include "graphics/PixelFilters.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

bool IsSelectionOrCropFrame(const Layer& l) {
  return l.tag() == static_cast<int>(FrameTag::kSelection) ||
         l.tag() == static_cast<int>(FrameTag::kCrop);
}

// Frees the lowest selection or crop frame, if any (the selection is left alone).
void FreeFirstFrame(CardDocument& doc) {
  for (int i = 0; i < doc.LayerCount(); ++i) {
    if (IsSelectionOrCropFrame(doc.LayerAt(i))) {
      doc.FreeLayer(&doc.LayerAt(i));
      // Returning at once frees only the lowest match and keeps the loop from indexing past a list
      // that FreeLayer just shortened.
      return;
    }
  }
}

Location Shifted(const Location& l, float d) {
  return {l.left + d, l.top + d, l.right + d, l.bottom + d};
}

}  // namespace

BitmapLayer& AddPhotoLayer(CardDocument& doc, Bitmap32 picture, FloatPoint centre) {
  doc.DropFrameLayer();
  SetAlpha(picture, 255);
  picture.set_stretch_filter(StretchFilter::kLinear);
  double w = picture.width(), h = picture.height();
  // A picture taller than the card is shown at 90 % of the card's height, keeping its aspect: 400
  // x 800 on a card 500 high becomes 450 high and 400 / 800 * 450 = 225 wide. Only the location
  // shrinks; the bitmap keeps its pixels.
  if (picture.height() > doc.base_image().height() && picture.height() > 0) {
    const double shown_h = double(RoundHalfEven(0.9 * doc.base_image().height()));
    w = double(RoundHalfEven(picture.width() / double(picture.height()) * shown_h));
    h = shown_h;
  }
  const Location location =
      Location::FromRect({centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2});
  BitmapLayer& layer = doc.AppendBitmapLayer(std::move(picture), location);
  doc.SelectLayer(&layer);
  return layer;
}

BitmapLayer& AddPhotoLayerFromFile(CardDocument& doc, const std::string& path, FloatPoint centre) {
  Bitmap32 picture = LoadPicture(path);  // throws before the document is touched
  return AddPhotoLayer(doc, std::move(picture), centre);
}

Layer* LayerAt(CardDocument& doc, FloatPoint point) {
  // Walks from the top of the list down, so the top-most visible layer containing the point wins;
  // the rectangle is put in order so flipped locations still hit, and its right and bottom edges
  // are excluded.
  for (int i = doc.LayerCount() - 1; i >= 0; --i) {
    Layer& l = doc.LayerAt(i);
    const FloatRect r = l.location().ToRect();
    const double x0 = std::min(r.left, r.right), x1 = std::max(r.left, r.right);
    const double y0 = std::min(r.top, r.bottom), y1 = std::max(r.top, r.bottom);
    if (l.visible() && point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1) return &l;
  }
  return nullptr;
}

void ClickLayer(CardDocument& doc, Layer* layer) {
  if (!layer) {
    // A click on empty card clears the selection and drops the lowest selection or crop frame.
    doc.SelectLayer(nullptr);
    FreeFirstFrame(doc);
    return;
  }
  doc.SelectLayer(layer);
  const Layer* selected = doc.selected_layer();
  // Clicking a selection or crop frame keeps the frames; selecting any other layer frees the
  // lowest such frame.
  if (selected && !IsSelectionOrCropFrame(*selected)) FreeFirstFrame(doc);
}

void DuplicateSelected(CardDocument& doc) {
  Layer* selected = doc.selected_layer();
  if (!selected) return;
  // The copy sits 30 pixels right of and below the original; only a bitmap layer's pixels are
  // copied, and any other selected layer yields a blank marker at that offset location.
  const Location location = Shifted(selected->location(), 30);
  if (const BitmapLayer* b = selected->AsBitmap()) {
    BitmapLayer& copy = doc.AppendBitmapLayer(b->bitmap(), location);
    doc.SelectLayer(&copy);
  } else {
    // CreateFrameLayer places a 64 x 64 frame around the given centre, so the marker is made
    // anywhere and then moved onto the offset location.
    FrameLayer& marker = doc.CreateFrameLayer({0, 0}, FrameTag::kBlankMarker);
    marker.set_location(location);
    doc.SelectLayer(&marker);
  }
}

void DeleteSelected(CardDocument& doc) {
  Layer* selected = doc.selected_layer();
  if (!selected) return;
  doc.SelectLayer(nullptr);
  doc.FreeLayer(selected);
}

void ReorderSelected(CardDocument& doc, int command) {
  const int i = doc.IndexOf(doc.selected_layer());
  if (i < 0) return;
  // Commands: 1 to the top, 2 to the bottom, 3 one up, 4 one down. MoveLayer clamps, so moving the
  // bottom layer down (i - 1 = -1) leaves it at 0.
  const int top = doc.LayerCount() - 1;  // directly below the rubber band
  switch (command) {
    case 1:
      doc.MoveLayer(i, top);
      break;
    case 2:
      doc.MoveLayer(i, 0);
      break;
    case 3:
      doc.MoveLayer(i, std::min(i + 1, top));
      break;
    case 4:
      doc.MoveLayer(i, i - 1);
      break;
    default:
      break;
  }
}

void FlattenLayers(CardDocument& doc) {
  doc.DropFrameLayer();
  doc.SelectLayer(nullptr);
  Bitmap32 picture;
  // The card is rendered over the base image's bounds while the layers still exist; only
  // afterwards are they freed.
  ViewportRenderer(false).Render(doc, ViewMapping{}, doc.base_image().BoundsRect(), nullptr,
                                 picture);
  doc.FreeAllLayers();
  // The flat picture becomes a plain opaque base image, drawn nearest at full alpha, that keeps
  // the old outer colour.
  picture.set_draw_mode(DrawMode::kOpaque);
  picture.set_stretch_filter(StretchFilter::kNearest);
  picture.set_master_alpha(255);
  picture.set_outer_color(doc.base_image().outer_color());
  doc.MutableBaseImage() = std::move(picture);
  doc.Changed();
}

void SetSelectedOpacity(CardDocument& doc, int opacity) {
  if (BitmapLayer* b = doc.SelectedBitmap()) {
    // Clamped before narrowing, so 300 becomes 255 rather than wrapping to 44.
    b->set_opacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
  }
  doc.Changed();
}

void SetSelectedInterpolation(CardDocument& doc, bool interpolate) {
  if (BitmapLayer* b = doc.SelectedBitmap()) {
    b->set_stretch_filter(interpolate ? StretchFilter::kLinear : StretchFilter::kNearest);
  }
  doc.Changed();
}

void SetSelectedCropped(CardDocument& doc, bool cropped) {
  if (BitmapLayer* b = doc.SelectedBitmap()) b->set_cropped(cropped);
  doc.Changed();
}

void SetPictureInterpolation(CardDocument& doc, bool interpolate) {
  const StretchFilter f = interpolate ? StretchFilter::kLinear : StretchFilter::kNearest;
  doc.SetBaseStretchFilter(f);
  // Every bitmap layer gets the same filter as the base image; frame layers are skipped.
  for (int i = 0; i < doc.LayerCount(); ++i) {
    if (BitmapLayer* b = doc.LayerAt(i).AsBitmap()) b->set_stretch_filter(f);
  }
  doc.Changed();
}

void LayerRescaleClick(CardDocument& doc) {
  if (BitmapLayer* b = doc.SelectedBitmap()) {
    // The bitmap is resampled to the size it is shown at, then the location is reset to that size:
    // a 100 x 50 bitmap shown at 200 x 100 becomes 200 x 100 pixels.
    const IntRect r = RoundRect(b->location().ToRect());
    // A layer is never made smaller than one pixel.
    const int w = std::max(1, r.width()), h = std::max(1, r.height());
    // Resized reads from a copy because its result is assigned back into the same bitmap.
    const Bitmap32 copy = b->bitmap();
    b->MutableBitmap() = Resized(copy, w, h, StretchFilter::kLinear);
    // LayerResetScaleClick calls Changed() as well, so a rescale reports the change twice.
    LayerResetScaleClick(doc);
  }
  doc.Changed();
}

void LayerResetScaleClick(CardDocument& doc) {
  if (BitmapLayer* b = doc.SelectedBitmap()) {
    const Location& l = b->location();
    // Keeps the top-left corner and sizes the layer to its bitmap, so it shows at 1:1.
    doc.SetLayerLocation(*b, {l.left, l.top, l.left + float(b->bitmap().width()),
                              l.top + float(b->bitmap().height())});
  }
  doc.Changed();
}

}  // namespace velmora
