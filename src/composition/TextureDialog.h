#pragma once

#include <QDialog>
#include <QString>

class QComboBox;

namespace velmora {

class ThumbnailGrid;

// "Select Texture" (TTextur): the textures of one folder as a row-wise scrolling grid of
// 50-pixel thumbnails (View) and the tile size (RTX, "Size": the entries of TextureSizes(),
// "15%" at first). The folder is read when the dialog first shows, and its first texture is
// chosen then. The dialog applies nothing: its callers (the Background page, which tiles the
// base image, and the Selector page, which adds a selector and tiles that) read ChosenPath()
// and size_index() after OK. The dialog is made once and keeps both choices until the program
// ends.
class TextureDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kThumbnailSize = 50;

  explicit TextureDialog(QString folder, QWidget* parent = nullptr);

  // Shows the dialog modally; true after OK (or a double click on a texture).
  bool Run();
  // Reads the folder and chooses its first texture, the first time only (what the first showing
  // does).
  void LoadFolder();

  // Whether a texture is chosen: false until the folder was read, and for an empty folder.
  bool HasChoice() const;
  // The chosen texture's file; empty when none.
  QString ChosenPath() const;
  // The entry of TextureSizes() shown in "Size".
  int size_index() const;

  ThumbnailGrid* view() const noexcept { return view_; }
  QComboBox* size_list() const noexcept { return size_list_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool folder_loaded_ = false;
  ThumbnailGrid* view_;
  QComboBox* size_list_;
};

}  // namespace velmora
