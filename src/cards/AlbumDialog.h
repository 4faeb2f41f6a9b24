#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;

namespace velmora {

class ThumbnailGrid;

// "Greeting Cards" (TAlbum): the ready cards of one folder as a row-wise scrolling grid of
// 100-pixel thumbnails (ALView) and "Fit card's ratio to project" (SetProp, off at first). The
// folder is read when the dialog first shows; nothing is chosen then. The dialog applies
// nothing: after OK its caller applies ChosenPath() (ApplyReadyCard). It is made once and keeps
// the check box and the choice until the program ends.
class AlbumDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kThumbnailSize = 100;

  explicit AlbumDialog(QString folder, QWidget* parent = nullptr);

  // Shows the dialog modally; true after OK (or a double click on a card).
  bool Run();
  // Reads the folder, the first time only (what the first showing does).
  void LoadFolder();

  // The chosen card's file; empty when none is chosen.
  QString ChosenPath() const;
  bool fit_to_project() const;

  ThumbnailGrid* view() const noexcept { return view_; }
  QCheckBox* fit_box() const noexcept { return fit_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool folder_loaded_ = false;
  ThumbnailGrid* view_;
  QCheckBox* fit_;
};

}  // namespace velmora
