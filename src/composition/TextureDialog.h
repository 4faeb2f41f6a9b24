#pragma once

#include "widgets/FolderGridDialog.h"

class QComboBox;

namespace velmora {

// "Select Texture" (TTextur): the textures of one folder as a row-wise scrolling grid of
// 50-pixel thumbnails (View) and the tile size (RTX, "Size": the entries of TextureSizes(),
// "15%" at first). The folder is read when the dialog first shows, and its first texture is
// chosen then; OK with nothing chosen takes the first. The dialog applies nothing: its callers
// (the Background page, which tiles the base image, and the Selector page, which adds a selector
// and tiles that) read ChosenPath() and size_index() after Run() returned true. The dialog is
// made once and keeps both choices until the program ends.
class TextureDialog : public FolderGridDialog {
  Q_OBJECT

 public:
  static constexpr int kThumbnailSize = 50;

  explicit TextureDialog(QString folder, QWidget* parent = nullptr);

  // Whether a texture is chosen: false until the folder was read, and for an empty folder.
  bool HasChoice() const;
  // The entry of TextureSizes() shown in "Size".
  int size_index() const;
  QComboBox* size_list() const noexcept { return size_list_; }

  void accept() override;

 protected:
  void FolderListed() override;

 private:
  QComboBox* size_list_;
};

}  // namespace velmora
