#include "files/ExportDialogSupport.h"

#include <QDialog>
#include <QVBoxLayout>

#include "widgets/DialogButtonRow.h"

namespace velmora {

// Adds a single default "Save" accept button and fixes the dialog's size to its layout.
void AddSaveRow(QDialog* dialog, QVBoxLayout* layout) {
  layout->addWidget(
      new DialogButtonRow(dialog, {{"Save", "BitBtn1", DialogButtonRole::kAccept, true}}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace velmora
