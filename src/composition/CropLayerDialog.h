#pragma once

#include <QDialog>
#include <functional>

#include "document/CardDocument.h"
#include "graphics/Geometry.h"

namespace velmora {

class LayerView;

// "Crop This Layer" (TCropLa): the selected layer darkened in a view of its own ("Cropos"), with
// one movable and resizable crop frame inside which the picture shows brightened again. OK crops
// the layer to the frame (one undo step); Cancel, Esc and the window frame change nothing. There
// is no preview, so the dialog keeps no snapshot of the layer.
class CropLayerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CropLayerDialog(CardDocument& doc, QWidget* parent = nullptr);
  ~CropLayerDialog() override;

  // Shows the dialog modally; true after OK.
  bool Run();
  // What opening does (also on the first show): the darkened copy of the selected layer, the
  // view fitted to it, a new 64 x 64 crop frame around the picture point under the middle of
  // the view, selected. False without a selected bitmap layer.
  bool Activate();
  // "OK": crops the card's layer to the frame and closes; a frame off the picture is refused
  // through run_command and the dialog stays open.
  void Ok();
  void done(int result) override;

  LayerView* view() const noexcept { return view_; }
  // The dialog's own picture: the darkened copy and the crop frame over it.
  CardDocument& crop_document() noexcept { return crop_doc_; }
  // The crop frame's rectangle in layer-bitmap pixels (empty while closed).
  FloatRect frame_rect() const;
  void SetFrameRect(const FloatRect& r);

  // Runs a step that may throw and reports its error (the window's error boundary; by default a
  // message box over the dialog).
  std::function<void(const std::function<void()>&)> run_command;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CardDocument& doc_;
  CardDocument crop_doc_;
  LayerView* view_ = nullptr;
  bool active_ = false;
};

}  // namespace velmora
