/*
 * Implements the services that the window offers to every command module. The error boundary turns
 * exceptions into a single message box. The services also cover message and question boxes,
 * opening URLs, one shared colour dialog that remembers the last choice, and a picture-open dialog
 * that remembers its folder. Each dialog-backed call checks its std::function hook first; when a
 * hook is set it answers in place of any dialog, so tests can run without showing a window.
 */
#include "app/WindowServices.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>
#include <exception>
#include <new>

#include "files/CardFiles.h"
#include "graphics/Error.h"
#include "widgets/ColorButton.h"

namespace velmora {
namespace {

const char* const kTitle = "Velmora";

// A string_view need not be null-terminated, so both the pointer and the length are passed.
QString Qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

}  // namespace

WindowServices::WindowServices(QWidget* window)
    : window_(window), colour_dialog_(new QColorDialog(window)) {
  colour_dialog_->setObjectName("AllColor");
  colour_dialog_->setOption(QColorDialog::DontUseNativeDialog);
}

// bad_alloc is caught before std::exception because it derives from it; in the other order it
// would get the generic text.
bool WindowServices::Run(const std::function<void()>& command) noexcept {
  // Every message is shown outside the catch blocks, so a failure while showing it is not
  // raised from inside a handler.
  QString failure;
  try {
    command();
    return true;
  } catch (const Error& e) {
    failure = QString::fromStdString(e.what());
  } catch (const std::bad_alloc&) {
    failure =
        "There is not enough memory to finish the command. Close other programs or make "
        "the card or its pictures smaller, then try again.";
  } catch (const std::exception& e) {
    failure = QString("The command could not be finished: %1").arg(e.what());
  }
  // The message box is shown outside the handlers, and anything it throws is swallowed here, so
  // the function stays within its noexcept.
  try {
    ShowError(failure);
  } catch (...) {
    // Out of memory even for the message box: the card is still there, which matters more.
  }
  return false;
}

void WindowServices::ShowError(const QString& text) {
  if (show_message) return show_message(text, true);
  QMessageBox::critical(window_, kTitle, text);
}

void WindowServices::ShowMessage(const QString& text) {
  if (show_message) return show_message(text, false);
  QMessageBox::information(window_, kTitle, text);
}

QMessageBox::StandardButton WindowServices::Ask(
    const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton default_button, QMessageBox::StandardButton escape,
    const std::vector<std::pair<QMessageBox::StandardButton, QString>>& captions) {
  // The hook gets only the text; the buttons, the default, the escape button and the captions are
  // not passed to it.
  if (answer_question) return answer_question(text);
  QMessageBox box(QMessageBox::Question, kTitle, text, buttons, window_);
  for (const auto& [button, caption] : captions) {
    // Captions for buttons not in `buttons` are skipped, because box.button returns null for them.
    if (QAbstractButton* b = box.button(button)) b->setText(caption);
  }
  box.setDefaultButton(default_button);
  box.setEscapeButton(escape);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  // A box closed without a standard button reports NoButton, which is mapped to `escape`.
  return clicked == QMessageBox::NoButton ? escape : clicked;
}

void WindowServices::OpenUrl(const QUrl& url) {
  const bool opened = open_url ? open_url(url) : QDesktopServices::openUrl(url);
  if (opened) return;
  // Local files are named by their path; any other URL is shown in full.
  ShowError(QString("Velmora could not open %1: the desktop has no program set up for it.")
                .arg(url.isLocalFile() ? url.toLocalFile() : url.toString()));
}

bool WindowServices::ConfirmSave() { return confirm_save ? confirm_save() : true; }

std::optional<Color32> WindowServices::AskColour() {
  std::optional<Color32> chosen;
  if (ask_colour) {
    chosen = ask_colour(remembered_colour_);
  } else {
    colour_dialog_->setCurrentColor(QColor::fromRgb(remembered_colour_));
    if (colour_dialog_->exec() == QDialog::Accepted) chosen = colour_dialog_->selectedColor().rgb();
  }
  if (chosen) set_remembered_colour(*chosen);
  // The result is read back from remembered_colour_, which set_remembered_colour forces opaque.
  // Example: a hook returning 0x00112233 yields 0xFF112233.
  return chosen ? std::optional<Color32>(remembered_colour_) : std::nullopt;
}

void WindowServices::ShareColourDialog(ColorButton* button) {
  // The button's own colour is ignored; the dialog offers the colour remembered across all of its
  // users.
  button->ask_color = [this](Color32) { return AskColour(); };
}

QString WindowServices::AskPictureName(const QString& title) {
  const QString name =
      ask_picture_name
          ? ask_picture_name()
          : QFileDialog::getOpenFileName(window_, title, picture_folder_, Qs(PictureFilterText()));
  // Only a chosen name moves the folder, so cancelling keeps the folder used last.
  if (!name.isEmpty()) picture_folder_ = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace velmora
