#pragma once

#include "widgets/FolderGridDialog.h"

class QCheckBox;

namespace velmora {

// "Greeting Cards" (TAlbum): the ready cards of one folder as a row-wise scrolling grid of
// 100-pixel thumbnails (ALView) and "Fit card's ratio to project" (SetProp, off at first). The
// folder is read when the dialog first shows; nothing is chosen then. The dialog applies
// nothing: after OK its caller applies ChosenPath() (ApplyReadyCard). It is made once and keeps
// the check box and the choice until the program ends.
class AlbumDialog : public FolderGridDialog {
  Q_OBJECT

 public:
  static constexpr int kThumbnailSize = 100;

  explicit AlbumDialog(QString folder, QWidget* parent = nullptr);

  bool fit_to_project() const;
  QCheckBox* fit_box() const noexcept { return fit_; }

 private:
  QCheckBox* fit_;
};

}  // namespace velmora
