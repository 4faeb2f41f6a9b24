/*
 * Keeps the card's base image, an ordered list of owned layers, the selection, one undo slot, one
 * redo slot and a list of observers. Mutating methods end in Changed(), which drops a redo step
 * that no longer matches its picture, marks the document modified and tells each observer. Layer
 * ids come from a counter that only grows, and undo slots and FindLayer refer to layers by id
 * rather than by position. Selection goes through SelectLayer, which turns on the rubber band and
 * tells observers which panel to show; composing the picture clears the selection first.
 */
#include "document/CardDocument.h"

#include <algorithm>
#include <utility>

#include "document/ViewportRenderer.h"

namespace velmora {

// The final return covers values outside the enum.
std::string_view UndoKindName(UndoKind kind) noexcept {
  switch (kind) {
    case UndoKind::kNone:
      return "none";
    case UndoKind::kEffect:
      return "effect";
    case UndoKind::kSize:
      return "size";
    case UndoKind::kCrop:
      return "crop";
    case UndoKind::kCanvas:
      return "holst";
    case UndoKind::kGeometry:
      return "geom";
  }
  return "none";
}

// The composer is made once and reused by every ComposePicture and ComposeRowsOver.
CardDocument::CardDocument() : composer_(std::make_unique<ViewportRenderer>(false)) {
  base_.set_outer_color(0x7FFFFFFF);
}

CardDocument::~CardDocument() = default;

// A linear search by pointer; -1 means the layer is not in this list, and FreeLayer, MoveLayer and
// SelectLayer use that to ignore such a layer.
int CardDocument::IndexOf(const Layer* layer) const noexcept {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].get() == layer) return static_cast<int>(i);
  }
  return -1;
}

Layer* CardDocument::FindLayer(uint64_t id) noexcept {
  // The non-const overload reuses the const search; the cast only removes the const that
  // std::as_const added.
  return const_cast<Layer*>(std::as_const(*this).FindLayer(id));
}

const Layer* CardDocument::FindLayer(uint64_t id) const noexcept {
  for (const auto& l : layers_) {
    if (l->id() == id) return l.get();
  }
  return nullptr;
}

BitmapLayer& CardDocument::AppendBitmapLayer(Bitmap32 pixels, const Location& location) {
  // Every appended bitmap is drawn blended, whatever mode it came with.
  pixels.set_draw_mode(DrawMode::kBlend);
  // An id is taken for each new layer and the counter only grows, so a freed layer's id is not
  // given to a later layer.
  auto layer = std::make_unique<BitmapLayer>(next_layer_id_++, std::move(pixels));
  layer->set_location(location);
  BitmapLayer& ref = *layer;
  // New layers go to the end of the list; AddNewSelector then moves its own layer to index 0.
  layers_.push_back(std::move(layer));
  Changed();
  return ref;
}

FrameLayer& CardDocument::CreateFrameLayer(FloatPoint view_centre, FrameTag tag) {
  auto layer = std::make_unique<FrameLayer>(next_layer_id_++, tag);
  const float x = static_cast<float>(view_centre.x), y = static_cast<float>(view_centre.y);
  // A 64 x 64 square centred on the view centre.
  layer->set_location({x - 32, y - 32, x + 32, y + 32});
  FrameLayer& ref = *layer;
  layers_.push_back(std::move(layer));
  Changed();
  return ref;
}

void CardDocument::FreeLayer(Layer* layer) {
  const int index = IndexOf(layer);
  if (index < 0) return;
  // The layer is deselected before it is erased, so selected_ never points at a freed layer.
  if (selected_ == layer) SelectLayer(nullptr);
  // Effect and geometry steps of this layer would refer to a freed layer, so they are voided;
  // steps aimed at the base image stay.
  for (UndoSlot* slot : {&undo_, &redo_}) {
    if (!slot->targets_base_image() && slot->layer_id == layer->id() &&
        (slot->kind == UndoKind::kEffect || slot->kind == UndoKind::kGeometry)) {
      slot->kind = UndoKind::kNone;
    }
  }
  layers_.erase(layers_.begin() + index);
  Changed();
}

void CardDocument::FreeAllLayers() {
  if (selected_) SelectLayer(nullptr);
  while (!layers_.empty()) FreeLayer(layers_.back().get());
  // With no layers left the band is off; the next SelectLayer turns it on again.
  rubber_band_ = false;
  Changed();
}

void CardDocument::MoveLayer(int from, int to) {
  if (from < 0 || from >= LayerCount()) return;
  // to is clamped but from is not: in a list of 4, moving layer 2 to 99 puts it last, while an
  // invalid from does nothing.
  to = std::clamp(to, 0, LayerCount() - 1);
  if (from == to) return;
  auto layer = std::move(layers_[from]);
  layers_.erase(layers_.begin() + from);
  layers_.insert(layers_.begin() + to, std::move(layer));
  Changed();
}

void CardDocument::SetLayerLocation(Layer& layer, const Location& location) {
  // An unchanged location sends no change notification.
  if (layer.location() == location) return;
  layer.set_location(location);
  Changed();
}

SelectionPanel CardDocument::selection_panel() const noexcept {
  // Only bitmap layers and the crop frame have a panel; the selection frame and every other tag
  // give kNone.
  if (!selected_) return SelectionPanel::kNone;
  if (selected_->is_bitmap()) return SelectionPanel::kLayerProperties;
  if (selected_->tag() == static_cast<int>(FrameTag::kCrop)) return SelectionPanel::kCropCanvas;
  return SelectionPanel::kNone;
}

void CardDocument::SelectLayer(Layer* layer) {
  if (layer == selected_) return;
  // A layer that is not in this document is ignored, and the old selection stays.
  if (layer && IndexOf(layer) < 0) return;
  // When the band holds another layer, observers first hear kNone and then hear the new panel
  // below.
  if (rubber_band_ && selected_) {
    // The band lets go of its layer and hides; the layer panels go with it.
    selected_ = nullptr;
    NotifySelection(SelectionPanel::kNone);
    Changed();
  }
  selected_ = layer;
  if (!layer) return;
  rubber_band_ = true;  // created on the first selection, always the top entry
  NotifySelection(selection_panel());
  Changed();
}

void CardDocument::ResetDocument(bool reset_zoom) {
  FreeAllLayers();
  if (reset_zoom) {
    // The observer list is copied, so an observer may add or remove itself during the call.
    for (DocumentObserver* o : std::vector(observers_)) o->OnZoomReset();
  }
}

void CardDocument::NewCanvas(int width, int height, Color32 colour) {
  // The new page first: a size that cannot be held throws while the old card is still whole.
  Bitmap32 page(width, height, colour);
  page.set_draw_mode(base_.draw_mode());
  page.set_master_alpha(base_.master_alpha());
  page.set_stretch_filter(base_.stretch_filter());
  page.set_outer_color(base_.outer_color());
  ResetDocument();
  MutableBaseImage() = std::move(page);
  Changed();
}

void CardDocument::DropFrameLayer() {
  for (auto& l : layers_) {
    const int tag = l->tag();
    if (tag == static_cast<int>(FrameTag::kSelection) || tag == static_cast<int>(FrameTag::kCrop)) {
      FreeLayer(l.get());
      SelectLayer(nullptr);
      return;
    }
  }
}

const Bitmap32& CardDocument::ComposePicture() {
  SelectLayer(nullptr);
  // Rendered into the same bitmap each time: nothing keeps an older picture.
  composer_->Render(*this, ViewMapping{}, base_.BoundsRect(), nullptr, composed_);
  // The settings are reset so the composed picture is copied and drawn as a plain opaque image.
  composed_.set_draw_mode(DrawMode::kOpaque);
  composed_.set_master_alpha(255);
  composed_.set_stretch_filter(StretchFilter::kNearest);
  return composed_;
}

Bitmap32 CardDocument::TakeComposedPicture() {
  // The base image is moved out, and the layers are composed over it from row 0 to its height.
  Bitmap32 picture = std::move(MutableBaseImage());
  ComposeRowsOver(picture, 0, picture.height());
  picture.set_draw_mode(DrawMode::kOpaque);
  picture.set_master_alpha(255);
  picture.set_stretch_filter(StretchFilter::kNearest);
  return picture;
}

void CardDocument::ComposeRowsOver(Bitmap32& picture, int first, int last) {
  SelectLayer(nullptr);
  composer_->RenderOverBase(*this, picture, first, last);
}

const Bitmap32& CardDocument::FlatPixels() {
  // With no layers the base image itself is returned without a render; in both cases the selection
  // is cleared.
  if (!layers_.empty()) return ComposePicture();
  SelectLayer(nullptr);
  return base_;
}

bool CardDocument::CanRedo() const noexcept {
  // Redo is offered only while the picture it was recorded against is unchanged, that is, while
  // the slot's version equals the current one.
  return !redo_.empty() && redo_.version == PictureVersionOf(redo_);
}

uint64_t CardDocument::PictureVersionOf(const UndoSlot& slot) const noexcept {
  if (slot.restores_base_image()) return base_version_;
  const Layer* layer = FindLayer(slot.layer_id);
  const BitmapLayer* bitmap = layer ? layer->AsBitmap() : nullptr;
  // A step whose layer is gone matches no version.
  return bitmap ? bitmap->pixels_version() : ~uint64_t{0};
}

void CardDocument::ClearUndo() noexcept {
  undo_.kind = UndoKind::kNone;
  redo_.kind = UndoKind::kNone;
}

void CardDocument::AddObserver(DocumentObserver* observer) {
  // Adding the same observer twice is ignored, so it is told once per change.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void CardDocument::RemoveObserver(DocumentObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void CardDocument::Changed() {
  // This runs before observers are told, so they already see CanRedo() false after an edit has
  // changed the redo step's picture.
  if (!redo_.empty() && !CanRedo()) redo_ = UndoSlot();  // frees the snapshot too
  modified_mark_ = kMarkChanged;
  // Copied for the same reason as in ResetDocument.
  for (DocumentObserver* o : std::vector(observers_)) o->OnDocumentChanged();
}

void CardDocument::NotifySelection(SelectionPanel panel) {
  for (DocumentObserver* o : std::vector(observers_)) o->OnSelectionChanged(panel);
}

}  // namespace velmora
