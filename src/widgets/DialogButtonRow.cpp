/*
 * Builds the button row at the foot of a dialog from a list of button descriptions. A leading
 * stretch pushes the buttons to the right. Each button gets its caption and object name, and is
 * made the default or wired to accept or reject. button() later finds a button by its object name.
 */
#include "widgets/DialogButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

DialogButtonRow::DialogButtonRow(QDialog* dialog, std::initializer_list<DialogButton> buttons)
    : QWidget(dialog) {
  setObjectName("DialogButtonRow");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  for (const DialogButton& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(b.object_name);
    if (b.is_default) {
      button->setDefault(true);
    } else if (b.role == DialogButtonRole::kAction) {
      // Left auto-default, a focused action button would take Enter away from the dialog's default
      // button.
      button->setAutoDefault(false);
    }
    if (b.role == DialogButtonRole::kAccept) {
      connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    } else if (b.role == DialogButtonRole::kReject) {
      connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    }
    layout->addWidget(button);
    buttons_.push_back(button);
  }
}

QPushButton* DialogButtonRow::button(const char* object_name) const {
  for (QPushButton* b : buttons_) {
    // The first match wins, so a repeated object name hides the later buttons from this lookup.
    if (b->objectName() == QLatin1String(object_name)) return b;
  }
  return nullptr;
}

}  // namespace velmora
