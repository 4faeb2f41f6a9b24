#include "cards/AlbumDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

// Whole cells the grid shows; the rest scroll sideways.
constexpr int kColumns = 5, kRows = 2;

}  // namespace

AlbumDialog::AlbumDialog(QString folder, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)) {
  setObjectName("TAlbum");
  setWindowTitle("Greeting Cards");
  auto* layout = new QVBoxLayout(this);

  view_ = new ThumbnailGrid(this);
  view_->setObjectName("ALView");
  view_->SetThumbnailSize(kThumbnailSize);
  view_->SetFlow(ThumbnailGrid::Flow::kHorizontal);
  view_->SetTitlesWithExtension(false);
  view_->setFixedSize(view_->SizeFor(kColumns, kRows));
  connect(view_, &ThumbnailGrid::activated, this, &QDialog::accept);
  layout->addWidget(view_);

  auto* row = new QHBoxLayout;
  fit_ = new QCheckBox("Fit card's ratio to project", this);
  fit_->setObjectName("SetProp");
  row->addWidget(fit_);
  row->addStretch(1);
  row->addWidget(new DialogButtonRow(this, {{"OK", "Button1", DialogButtonRole::kAccept, true},
                                            {"Cancel", "Button2", DialogButtonRole::kReject}}));
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool AlbumDialog::Run() { return exec() == QDialog::Accepted; }

void AlbumDialog::LoadFolder() {
  if (folder_loaded_) return;
  folder_loaded_ = true;
  view_->SetFolder(folder_);
}

QString AlbumDialog::ChosenPath() const { return view_->ChosenPath(); }

bool AlbumDialog::fit_to_project() const { return fit_->isChecked(); }

void AlbumDialog::showEvent(QShowEvent* event) {
  LoadFolder();
  QDialog::showEvent(event);
}

}  // namespace velmora
