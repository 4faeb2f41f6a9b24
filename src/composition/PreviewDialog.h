#pragma once

#include <QDialog>
#include <functional>

#include "document/CardDocument.h"
#include "document/TargetSnapshot.h"

namespace velmora {

// The pattern every layer dialog with a live preview follows (frame, borders, relief, button,
// crop): opening takes a TargetSnapshot of the effect target; Preview puts the snapshot back and
// draws again, so previews never pile up; OK puts it back, records the dialog's one undo step and
// draws once more; Cancel and Esc put it back. What closing by the window frame does is the
// dialog's own choice (by default the last preview stays on the card).
//
// A dialog derives from this, builds its controls, connects its buttons to Preview, Ok and
// Cancel, and supplies Draw and RememberStep.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PreviewDialog(CardDocument& doc, QWidget* parent = nullptr);

  // Takes the snapshot and shows the dialog modally; true after OK.
  bool Run();
  // What opening the dialog does: a new snapshot of the effect target. False (and nothing to
  // preview) without a target.
  bool Activate();
  const TargetSnapshot& snapshot() const noexcept { return snapshot_; }
  CardDocument& document() const noexcept { return doc_; }

  // "Preview": the snapshot back, then Draw.
  void Preview();
  // "OK": the snapshot back, RememberStep, Draw, AfterOk; the dialog closes even when Draw fails
  // (its error is reported through run_command).
  void Ok();
  // "Cancel" (Esc does the same): the snapshot back.
  void Cancel();
  void done(int result) override;

  // Runs a step that may throw and reports its error to the user (the window's error boundary;
  // by default a message box over the dialog).
  std::function<void(const std::function<void()>&)> run_command;

 protected:
  // The dialog's operation on the restored target, with the current settings. May throw Error.
  virtual void Draw() = 0;
  // The undo step OK records before drawing.
  virtual void RememberStep() = 0;
  // After OK's drawing succeeded (e.g. fit the view, show the new size).
  virtual void AfterOk() {}
  // Whether closing by the window frame leaves the last preview (true) or restores (false).
  virtual bool FrameCloseKeepsPreview() const { return true; }

  void closeEvent(QCloseEvent* event) override;

 private:
  void Restore();

  CardDocument& doc_;
  TargetSnapshot snapshot_;
  bool closing_by_frame_ = false;
};

}  // namespace velmora
