/*
 * Carries out the Edit menu's selection, copy, cut and paste commands on a CardDocument. Copy and
 * Cut read either a selected bitmap layer's own pixels or the flattened card under a selection
 * frame; the latter is composed with frame_alpha set to 0 so the grey preview stays out. Paste
 * either adds a centred layer or replaces the base image.
 */
#include "document/Clipboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/LayerOperations.h"
#include "document/UndoRedo.h"
#include "graphics/PixelMath.h"
#include "graphics/Resample.h"

namespace velmora {

const char* const kCutNeedsFlattenMessage =
    "You can cut out an area only after all layers have been flattened. For now you can only cut "
    "a whole layer: select it first.";

namespace {

bool IsSelectionFrame(const Layer* layer) {
  return layer && layer->AsFrame() && layer->AsFrame()->frame_tag() == FrameTag::kSelection;
}

// The frame's area of `picture`, stretched (nearest) into a bitmap of the frame's rounded size.
// Parts of the area off the picture stay transparent.
Bitmap32 AreaOf(const Bitmap32& picture, const Location& l) {
  const IntRect area = RoundRect(l.ToRect());
  // right - left may be negative for a frame dragged to the left: -6.8 rounds to -7, and abs makes
  // a 7-column bitmap.
  const int w = std::abs(RoundHalfEvenInt(double(l.right) - double(l.left)));
  const int h = std::abs(RoundHalfEvenInt(double(l.bottom) - double(l.top)));
  Bitmap32 out(w, h, 0);
  if (out.empty()) return out;
  const int x0 = std::min(area.left, area.right), x1 = std::max(area.left, area.right);
  const int y0 = std::min(area.top, area.bottom), y1 = std::max(area.top, area.bottom);
  // The taps serve as source column and row for each output pixel; any falling off the picture are
  // skipped, so those pixels keep the transparent 0 they were made with.
  const std::vector<int> xs = NearestTaps(0, w, 0, w, x0, x1);
  const std::vector<int> ys = NearestTaps(0, h, 0, h, y0, y1);
  for (int y = 0; y < h; ++y) {
    if (ys[y] < 0 || ys[y] >= picture.height()) continue;
    const Color32* src = picture.Row(ys[y]);
    Color32* dst = out.Row(y);
    for (int x = 0; x < w; ++x) {
      if (xs[x] >= 0 && xs[x] < picture.width()) dst[x] = src[xs[x]];
    }
  }
  return out;
}

// The flattened card under the selection frame, without its grey preview.
Bitmap32 FrameArea(CardDocument& doc, const FrameLayer& frame) {
  const Location r = frame.location();
  // The alpha is 0 only for this one compose and goes back to 255 at once; ComposePicture also
  // clears the selection, which leaves the frame on the card unselected.
  doc.set_frame_alpha(0);
  doc.ComposePicture();
  doc.set_frame_alpha(255);
  return AreaOf(doc.composed_picture(), r);
}

}  // namespace

FrameLayer& StartSelection(CardDocument& doc, FloatPoint view_centre) {
  doc.set_frame_alpha(255);
  doc.DropFrameLayer();
  FrameLayer& frame = doc.CreateFrameLayer(view_centre, FrameTag::kSelection);
  doc.SelectLayer(&frame);
  return frame;
}

FrameLayer& SelectAll(CardDocument& doc, FloatPoint view_centre) {
  FrameLayer& frame = StartSelection(doc, view_centre);
  const Bitmap32& base = doc.base_image();
  doc.SetLayerLocation(frame, {0, 0, float(base.width()), float(base.height())});
  // SelectLayer ignores selecting the selected layer again, so the frame is deselected first to
  // make the reselection report the resized frame.
  doc.SelectLayer(nullptr);
  doc.SelectLayer(&frame);
  return frame;
}

std::optional<Bitmap32> CopySelected(CardDocument& doc) {
  Layer* selected = doc.selected_layer();
  std::optional<Bitmap32> picture;
  if (IsSelectionFrame(selected)) {
    picture = FrameArea(doc, *selected->AsFrame());
  } else if (BitmapLayer* layer = doc.SelectedBitmap()) {
    picture = layer->bitmap();
  }
  // Called even when nothing was selected, so every Copy sets ModifiedMark to 777.
  doc.Changed();
  return picture;
}

CutResult CutSelected(CardDocument& doc) {
  CutResult result;
  Layer* selected = doc.selected_layer();
  // With nothing selected the result stays kNothing and, unlike the other paths, Changed() is not
  // called.
  if (!selected) return result;
  if (BitmapLayer* layer = doc.SelectedBitmap()) {
    result.picture = layer->bitmap();
    result.outcome = CutOutcome::kCut;
    DeleteSelected(doc);
  } else if (doc.EntryCount() > 2) {
    result.outcome = CutOutcome::kNeedsFlatten;
  } else if (IsSelectionFrame(selected)) {
    // The undo step is taken before the area is read and filled, so it holds the base image as it
    // was before the cut.
    RememberCanvas(doc);
    const Location r = selected->location();
    result.picture = FrameArea(doc, *selected->AsFrame());
    result.outcome = CutOutcome::kCut;
    const IntRect area = RoundRect(r.ToRect());
    // The rounded rectangle is put in order so a frame dragged up or left still fills its own
    // area; the fill is white with zero alpha.
    const IntRect ordered{std::min(area.left, area.right), std::min(area.top, area.bottom),
                          std::max(area.left, area.right), std::max(area.top, area.bottom)};
    doc.MutableBaseImage().FillRect(ordered, 0x00FFFFFF);
  }
  doc.Changed();
  return result;
}

BitmapLayer& PasteLayer(CardDocument& doc, Bitmap32 picture, bool keep_alpha,
                        FloatPoint view_centre) {
  if (!keep_alpha) {
    for (int y = 0; y < picture.height(); ++y) {
      Color32* row = picture.Row(y);
      // Setting the top byte to 0xFF makes each pixel opaque while keeping its colour.
      for (int x = 0; x < picture.width(); ++x) row[x] |= 0xFF000000u;
    }
  }
  const double w = picture.width(), h = picture.height();
  // The layer keeps the picture's own size, centred: a 100 x 60 picture at centre (200, 150) gets
  // 150, 120, 250, 180.
  const Location at = Location::FromRect(
      {view_centre.x - w / 2, view_centre.y - h / 2, view_centre.x + w / 2, view_centre.y + h / 2});
  BitmapLayer& layer = doc.AppendBitmapLayer(std::move(picture), at);
  doc.SelectLayer(&layer);
  return layer;
}

void PasteAsNew(CardDocument& doc, Bitmap32 picture) {
  doc.SelectLayer(nullptr);
  doc.ResetDocument(/*reset_zoom=*/false);
  Bitmap32& base = doc.MutableBaseImage();
  // The pasted picture takes over the old base image's drawing settings before replacing it, so
  // only the pixels and size change.
  picture.set_draw_mode(base.draw_mode());
  picture.set_master_alpha(base.master_alpha());
  picture.set_stretch_filter(base.stretch_filter());
  picture.set_outer_color(base.outer_color());
  base = std::move(picture);
  doc.ClearUndo();
  doc.Changed();
}

}  // namespace velmora
