#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "document/CardDocument.h"
#include "document/TargetSnapshot.h"

class QCheckBox;

namespace velmora {

class ThumbnailGrid;

// "Mask" (TMaski): the pictures of the "Masks" folder as a grid of 65-pixel thumbnails, "Invert
// Mask", Preview, OK and Cancel. Opening takes a TargetSnapshot of the effect target; Preview
// (and a double click) masks the selected layer on the card; OK puts the snapshot back, records
// an "effect" undo step and masks once more; Cancel (and Esc) puts the snapshot back. Closing by
// the window frame leaves the last preview on the card. With no thumbnail chosen Preview applies
// nothing and OK only restores and records. The pixel work is AppplyMask.
class MaskDialog : public QDialog {
  Q_OBJECT

 public:
  // `masks_folder` is listed when the dialog first appears on screen.
  MaskDialog(CardDocument& doc, const QString& masks_folder, QWidget* parent = nullptr);

  // Takes the snapshot and shows the dialog modally; true after OK.
  bool Run();
  // What opening the dialog does: a new snapshot of the effect target.
  void Activate();
  const TargetSnapshot& snapshot() const noexcept { return snapshot_; }

  ThumbnailGrid* view() const noexcept { return view_; }
  bool invert() const;
  void set_invert(bool on);

  // "Preview" and a double click on a thumbnail.
  void Preview();
  // "OK": snapshot back, undo step, mask; the dialog closes even when the mask cannot be read.
  void Ok();
  // "Cancel" (Esc does the same).
  void Cancel();
  void done(int result) override;

  // Runs a step that may throw and reports its error to the user (the window's error boundary;
  // by default a message box over the dialog).
  std::function<void(const std::function<void()>&)> run_command;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyChosenMask();

  CardDocument& doc_;
  QString folder_;
  bool folder_listed_ = false;
  bool closing_by_frame_ = false;
  TargetSnapshot snapshot_;
  ThumbnailGrid* view_ = nullptr;  // View
  QCheckBox* invert_ = nullptr;    // Obrat
};

}  // namespace velmora
