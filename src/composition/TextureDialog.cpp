#include "composition/TextureDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "composition/Textures.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

// Whole cells the grid shows; the rest scroll sideways.
constexpr int kColumns = 8, kRows = 2;

}  // namespace

TextureDialog::TextureDialog(QString folder, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)) {
  setObjectName("TTextur");
  setWindowTitle("Select Texture");
  auto* layout = new QVBoxLayout(this);

  view_ = new ThumbnailGrid(this);
  view_->setObjectName("View");
  view_->SetThumbnailSize(kThumbnailSize);
  view_->SetFlow(ThumbnailGrid::Flow::kHorizontal);
  view_->SetTitlesWithExtension(false);
  view_->setFixedSize(view_->SizeFor(kColumns, kRows));
  connect(view_, &ThumbnailGrid::activated, this, &TextureDialog::accept);
  layout->addWidget(view_);

  auto* row = new QHBoxLayout;
  auto* label = new QLabel("Size", this);
  size_list_ = new QComboBox(this);
  size_list_->setObjectName("RTX");
  for (const TextureSize& size : TextureSizes()) {
    size_list_->addItem(QString::fromLatin1(size.text.data(), int(size.text.size())));
  }
  size_list_->setCurrentIndex(kDefaultTextureSize);
  label->setBuddy(size_list_);
  // The grid's titles are cut to its narrow cells; the chosen one is shown whole here.
  auto* chosen = new QLabel(this);
  chosen->setObjectName("ChosenTexture");
  connect(view_, &ThumbnailGrid::chosenChanged, chosen,
          [this, chosen](int index) { chosen->setText(view_->TitleAt(index)); });
  row->addWidget(label);
  row->addWidget(size_list_);
  row->addSpacing(12);
  row->addWidget(chosen, 1);
  row->addWidget(new DialogButtonRow(this, {{"OK", "Button1", DialogButtonRole::kAccept, true},
                                            {"Cancel", "Button2", DialogButtonRole::kReject}}));
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TextureDialog::Run() { return exec() == QDialog::Accepted; }

void TextureDialog::LoadFolder() {
  if (folder_loaded_) return;
  folder_loaded_ = true;
  view_->SetFolder(folder_);
  view_->ChooseIndex(0);
}

bool TextureDialog::HasChoice() const { return view_->chosen_index() >= 0; }

QString TextureDialog::ChosenPath() const { return view_->ChosenPath(); }

int TextureDialog::size_index() const { return size_list_->currentIndex(); }

void TextureDialog::accept() {
  // OK with nothing chosen takes the first texture.
  if (!HasChoice()) view_->ChooseIndex(0);
  QDialog::accept();
}

void TextureDialog::showEvent(QShowEvent* event) {
  LoadFolder();
  QDialog::showEvent(event);
}

}  // namespace velmora
