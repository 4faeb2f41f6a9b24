#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;

namespace velmora {

class ThumbnailGrid;

// "Cards Templates": a grid of the designs of a folder ("*.jpg"), the photo's file name and the
// buttons "Load New Photo", "Next" and "Close". It builds nothing itself: "Next" checks that a
// design and a photo are chosen (saying what is missing, in that order) and then calls
// `build`, closing with OK only when that succeeded. The dialog is made once, so it keeps its
// photo and its chosen design between uses; the folder is read when it first shows.
class CardWizardDialog : public QDialog {
  Q_OBJECT

 public:
  CardWizardDialog(QString folder, QWidget* parent = nullptr);

  // The hooks the owner sets.
  std::function<void(const QString& message)> show_message;
  std::function<QString()> ask_photo_name;  // empty when cancelled
  std::function<bool(const QString& design, const QString& photo)> build;

  // Shows the dialog modally; true when it closed after a successful "Next".
  bool Run();
  // Reads the folder, the first time only (what the first showing does).
  void LoadFolder();
  // What "Next" and "Load New Photo" do.
  void Next();
  void LoadNewPhoto();

  QString ChosenDesign() const;
  QString photo() const;
  void SetPhoto(const QString& path);
  ThumbnailGrid* designs() const noexcept { return designs_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool folder_loaded_ = false;
  ThumbnailGrid* designs_;
  QLineEdit* photo_;
};

}  // namespace velmora
