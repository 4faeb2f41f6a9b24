/*
 * Wraps a ThumbnailGrid in a modal dialog. The constructor sizes the grid to whole cells and adds
 * an empty row for a subclass's controls. The first showEvent calls LoadFolder, which lists the
 * folder once and then calls FolderListed.
 */
#include "widgets/FolderGridDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/ThumbnailGrid.h"

namespace velmora {

FolderGridDialog::FolderGridDialog(QString folder, int thumbnail_size, int columns, int rows,
                                   QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)) {
  auto* layout = new QVBoxLayout(this);
  view_ = new ThumbnailGrid(this);
  view_->SetThumbnailSize(thumbnail_size);
  view_->SetFlow(ThumbnailGrid::Flow::kHorizontal);
  view_->SetTitlesWithExtension(false);
  view_->setFixedSize(view_->SizeFor(columns, rows));
  // Activating a picture closes the dialog as accepted, so Run returns true.
  connect(view_, &ThumbnailGrid::activated, this, &QDialog::accept);
  layout->addWidget(view_);
  row_ = new QHBoxLayout;
  layout->addLayout(row_);
  // The dialog takes the layout's size hint and keeps it, so it cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool FolderGridDialog::Run() { return exec() == QDialog::Accepted; }

void FolderGridDialog::LoadFolder() {
  // The flag is set before the folder is read, so a later show or call never reads it again.
  if (folder_loaded_) return;
  folder_loaded_ = true;
  view_->SetFolder(folder_);
  FolderListed();
}

QString FolderGridDialog::ChosenPath() const { return view_->ChosenPath(); }

void FolderGridDialog::showEvent(QShowEvent* event) {
  LoadFolder();
  QDialog::showEvent(event);
}

}  // namespace velmora
