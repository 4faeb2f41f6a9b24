/*
 * Builds the greeting-card picker on FolderGridDialog and adds a check box and an OK/Cancel row to
 * its control row. fit_to_project reads the box's current state.
 */
#include "cards/AlbumDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {

AlbumDialog::AlbumDialog(QString folder, QWidget* parent)
    : FolderGridDialog(std::move(folder), kThumbnailSize, 5, 2, parent) {
  setObjectName("TAlbum");
  setWindowTitle("Greeting Cards");
  view()->setObjectName("ALView");
  fit_ = new QCheckBox("Fit card's ratio to project", this);
  fit_->setObjectName("SetProp");
  // The stretch comes after the check box, so the button row is pushed to the right end.
  control_row()->addWidget(fit_);
  control_row()->addStretch(1);
  control_row()->addWidget(
      new DialogButtonRow(this, {{"OK", "Button1", DialogButtonRole::kAccept, true},
                                 {"Cancel", "Button2", DialogButtonRole::kReject}}));
}

bool AlbumDialog::fit_to_project() const { return fit_->isChecked(); }

}  // namespace velmora
