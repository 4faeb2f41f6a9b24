#pragma once

#include <QString>
#include <functional>

#include "composition/PreviewDialog.h"

class QCheckBox;
class QSpinBox;

namespace velmora {

class ThumbnailGrid;

// "Picture Frame" (TFrama): the frame tiles of the "SFrames" folder as a grid of 40-pixel
// thumbnails, "Frame Size" 1..35 per cent of the target's width (10 at first) and "Fit To Page"
// (checked), over Preview, OK and Cancel. Preview frames the restored target (BuildFrame); OK
// records RememberGeometry for a layer or RememberEffect for the base image first. The dialog is
// made once and keeps its settings between uses.
class FrameDialog : public PreviewDialog {
  Q_OBJECT

 public:
  // `frames_folder` is listed when the dialog first appears on screen; its first tile is then
  // the chosen one.
  FrameDialog(CardDocument& doc, const QString& frames_folder, QWidget* parent = nullptr);

  ThumbnailGrid* view() const noexcept { return view_; }
  int frame_percent() const;
  void set_frame_percent(int percent);
  bool fit_to_page() const;
  void set_fit_to_page(bool on);

  // The window's "Fit To Window", run after each drawing while "Fit To Page" is checked.
  std::function<void()> fit_to_window;

 protected:
  void Draw() override;
  void RememberStep() override;
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool folder_listed_ = false;
  ThumbnailGrid* view_ = nullptr;  // FView
  QSpinBox* size_ = nullptr;       // Dal, its edit Edit2
  QCheckBox* fit_ = nullptr;       // FITA
};

}  // namespace velmora
