#pragma once

#include <QDialog>
#include <QString>

class QHBoxLayout;

namespace velmora {

class ThumbnailGrid;

// A modal dialog for choosing one picture of a folder: a row-wise scrolling ThumbnailGrid sized
// to columns x rows whole cells, and under it a row for the dialog's own controls, which ends
// with its buttons. The folder is read when the dialog first shows (not when it is made, so
// the program starts without touching it), and only then.
class FolderGridDialog : public QDialog {
  Q_OBJECT

 public:
  FolderGridDialog(QString folder, int thumbnail_size, int columns, int rows,
                   QWidget* parent = nullptr);

  // Shows the dialog modally; true after OK (or a double click on a picture).
  bool Run();
  // Reads the folder, the first time only (what the first showing does).
  void LoadFolder();

  // The chosen picture's file; empty when none is chosen.
  QString ChosenPath() const;
  ThumbnailGrid* view() const noexcept { return view_; }

 protected:
  // The row under the grid: controls added here come before the buttons, added last.
  QHBoxLayout* control_row() const noexcept { return row_; }
  // Called once, when the folder has been listed.
  virtual void FolderListed() {}
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool folder_loaded_ = false;
  ThumbnailGrid* view_;
  QHBoxLayout* row_;
};

}  // namespace velmora
