/*
 * Checks DialogButtonRow inside a real QDialog. Each entry gives a caption, an object name and
 * optionally a role and a default flag. The tests check that the buttons keep the given order, sit
 * right-aligned at their natural size and can be found by name. Accept and Reject roles close the
 * dialog, while a button with no role leaves it open. Esc rejects the dialog, and Return presses
 * the default button even when another button has the focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/DialogButtonRow.h"

namespace velmora {
namespace {

// A dialog wider than its buttons, with the row "Preview", "ОК" (Cyrillic letters), "Cancel".
class DialogButtonRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog);
    auto* content = new QWidget(&dialog);
    // The 500-pixel minimum width makes the row wider than its buttons, so right alignment and
    // free space on the left can be measured.
    content->setMinimumSize(500, 40);
    layout->addWidget(content);
    // Preview has no role, ОК accepts and is the default, and Cancel rejects; the names are out of
    // order so the tests can tell order from naming.
    row = new DialogButtonRow(&dialog, {{"Preview", "Button3"},
                                        {"ОК", "Button1", DialogButtonRole::kAccept, true},
                                        {"Cancel", "Button2", DialogButtonRole::kReject}});
    layout->addWidget(row);
    // Counts Preview clicks, so the Return test can show that Preview was not pressed.
    QObject::connect(row->button("Button3"), &QPushButton::clicked, [this] { ++previews; });
    dialog.show();
    // Lets the show and the layout settle before any test reads geometry.
    QApplication::processEvents();
  }

  void Press(QWidget* target, Qt::Key key) {
    // The event is sent synchronously to the given widget, so focus-dependent handling starts from
    // that widget.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  QDialog dialog;
  DialogButtonRow* row = nullptr;
  int previews = 0;
};

TEST_F(DialogButtonRowTest, ButtonsKeepTheirOrderNamesAndCaptionsAtTheRight) {
  const std::vector<QPushButton*>& buttons = row->buttons();
  ASSERT_EQ(buttons.size(), 3u);
  const char* const names[] = {"Button3", "Button1", "Button2"};
  const QString captions[] = {"Preview", QString::fromUtf8("ОК"), "Cancel"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->objectName(), names[i]);
    EXPECT_EQ(buttons[i]->text(), captions[i]);
    EXPECT_EQ(buttons[i]->isDefault(), i == 1) << names[i];
    EXPECT_EQ(row->button(names[i]), buttons[i]);
    if (i > 0) {
      // Each button starts right of the one before it, so the buttons run left to right without
      // overlap.
      EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right()) << names[i];
    }
  }
  EXPECT_EQ(row->button("Button9"), nullptr);
  // QRect::right() is x + width - 1, so a button flush with the row's right edge gives width - 1.
  EXPECT_EQ(buttons[2]->geometry().right(), row->width() - 1) << "right-aligned";
  EXPECT_GT(buttons[0]->x(), row->width() / 3) << "the free space is on the left";
  EXPECT_EQ(buttons[0]->size(), buttons[0]->sizeHint()) << "natural size";
}

TEST_F(DialogButtonRowTest, RolesCloseTheDialogOrLeaveItToItsOwner) {
  row->button("Button3")->click();
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(dialog.isVisible());
  row->button("Button1")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Shown again because accepting hid it.
  dialog.show();
  row->button("Button2")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogButtonRowTest, EscRejectsAndEnterPressesTheDefaultEvenFromAnActionButton) {
  Press(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  dialog.show();
  QPushButton* preview = row->button("Button3");
  // Preview is not auto-default, so Return pressed on it goes to the default ОК: previews stays 0
  // and the dialog is accepted.
  EXPECT_FALSE(preview->autoDefault());
  Press(preview, Qt::Key_Return);  // as after a click on "Preview", which takes the focus
  EXPECT_EQ(previews, 0);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora
