/*
 * Runs the cycle shared by the preview dialogs: Preview and Ok first put the snapshot back, so
 * each Draw starts from the original target, and done decides whether a close that is not OK
 * restores it.
 */
#include "composition/PreviewDialog.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <exception>

namespace velmora {

PreviewDialog::PreviewDialog(CardDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  run_command = [this](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Velmora", QString::fromStdString(e.what()));
    }
  };
}

bool PreviewDialog::Run() {
  Activate();
  return exec() == QDialog::Accepted;
}

bool PreviewDialog::Activate() { return snapshot_.Take(doc_); }

void PreviewDialog::Restore() {
  if (!snapshot_.empty()) RestoreTarget(doc_, snapshot_);
}

void PreviewDialog::Preview() {
  if (snapshot_.empty()) return;
  Restore();
  run_command([this] { Draw(); });
}

void PreviewDialog::Ok() {
  if (!snapshot_.empty()) {
    Restore();
    RememberStep();
    bool drawn = false;
    // AfterOk runs only when Draw returned without throwing; either way the snapshot is cleared
    // and the dialog closes as accepted.
    run_command([this, &drawn] {
      Draw();
      drawn = true;
    });
    if (drawn) run_command([this] { AfterOk(); });
  }
  snapshot_.Clear();
  done(QDialog::Accepted);
}

void PreviewDialog::Cancel() { done(QDialog::Rejected); }

void PreviewDialog::done(int result) {
  // closing_by_frame_ is true only inside closeEvent, so Cancel and Esc always restore, while the
  // window frame's close asks FrameCloseKeepsPreview.
  if (result != QDialog::Accepted && !(closing_by_frame_ && FrameCloseKeepsPreview())) Restore();
  snapshot_.Clear();
  QDialog::done(result);
}

void PreviewDialog::closeEvent(QCloseEvent* event) {
  closing_by_frame_ = true;
  QDialog::closeEvent(event);
  closing_by_frame_ = false;
}

}  // namespace velmora
