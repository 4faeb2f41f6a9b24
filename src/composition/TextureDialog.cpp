/*
 * Sets up the Select Texture dialog on top of FolderGridDialog: a thumbnail grid of the folder's
 * textures and a row holding the Size list, a label with the chosen texture's full title, and OK
 * and Cancel. The first texture is chosen once the folder is listed. If nothing is chosen when OK
 * is pressed, accept() chooses the first texture before the base class closes the dialog.
 */
#include "composition/TextureDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "composition/Textures.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {

TextureDialog::TextureDialog(QString folder, QWidget* parent)
    : FolderGridDialog(std::move(folder), kThumbnailSize, 8, 2, parent) {
  setObjectName("TTextur");
  setWindowTitle("Select Texture");
  view()->setObjectName("View");

  auto* label = new QLabel("Size", this);
  size_list_ = new QComboBox(this);
  size_list_->setObjectName("RTX");
  for (const TextureSize& size : TextureSizes()) {
    // The list is filled in TextureSizes() order, so the combo's index is the size index that
    // size_index() returns and ApplyTexture expects.
    size_list_->addItem(QString::fromLatin1(size.text.data(), int(size.text.size())));
  }
  size_list_->setCurrentIndex(kDefaultTextureSize);
  label->setBuddy(size_list_);
  // The grid's titles are cut to its narrow cells; the chosen one is shown whole here.
  auto* chosen = new QLabel(this);
  chosen->setObjectName("ChosenTexture");
  connect(view(), &ThumbnailGrid::chosenChanged, chosen,
          [this, chosen](int index) { chosen->setText(view()->TitleAt(index)); });
  QHBoxLayout* row = control_row();
  row->addWidget(label);
  row->addWidget(size_list_);
  row->addSpacing(12);
  row->addWidget(chosen, 1);
  row->addWidget(new DialogButtonRow(this, {{"OK", "Button1", DialogButtonRole::kAccept, true},
                                            {"Cancel", "Button2", DialogButtonRole::kReject}}));
}

bool TextureDialog::HasChoice() const { return view()->chosen_index() >= 0; }

int TextureDialog::size_index() const { return size_list_->currentIndex(); }

void TextureDialog::accept() {
  // OK with no choice acts as if the first thumbnail had been chosen.
  if (!HasChoice()) view()->ChooseIndex(0);
  FolderGridDialog::accept();
}

void TextureDialog::FolderListed() { view()->ChooseIndex(0); }

}  // namespace velmora
