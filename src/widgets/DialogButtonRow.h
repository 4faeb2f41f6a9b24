#pragma once

#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QDialog;
class QPushButton;

namespace velmora {

// What a button of the row does when clicked.
enum class DialogButtonRole : uint8_t {
  kAccept,  // closes the dialog with OK (QDialog::accept)
  kReject,  // closes it with Cancel (QDialog::reject), as Esc does
  kAction,  // the dialog connects it itself (Preview, Reset, an OK with work to do first)
};

struct DialogButton {
  const char* caption;      // UTF-8, shown as written
  const char* object_name;  // the form's name of the button
  DialogButtonRole role = DialogButtonRole::kAction;
  bool is_default = false;  // the button Enter presses
};

// The row of push buttons at the bottom of a dialog ("Preview", "OK", "Cancel"; an export
// dialog's "Save"): right-aligned in the given order, at their natural size. Esc rejects the
// dialog (QDialog's own rule); buttons of the kAction role are never the default while focused,
// so after a click on "Preview" Enter still presses the default button.
class DialogButtonRow : public QWidget {
  Q_OBJECT

 public:
  DialogButtonRow(QDialog* dialog, std::initializer_list<DialogButton> buttons);

  // The buttons in the given order.
  const std::vector<QPushButton*>& buttons() const noexcept { return buttons_; }
  // The button with this object name, or null.
  QPushButton* button(const char* object_name) const;

 private:
  std::vector<QPushButton*> buttons_;
};

}  // namespace velmora
