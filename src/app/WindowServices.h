#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "graphics/PixelMath.h"

class QColorDialog;
class QUrl;
class QWidget;

namespace velmora {

class ColorButton;

// What the window offers every command module besides the card: the error boundary, the message
// boxes, the save prompt, the one colour dialog and the picture-open dialog. Modules reach these
// instead of the whole window; tests replace the dialogs through the hooks.
class WindowServices {
 public:
  // The colour AllColor offers before anything was chosen: RGB 200, 191, 119.
  static constexpr Color32 kInitialColour = Color32FromWinColor(0x77BFC8);

  // `window` parents the dialogs and message boxes.
  explicit WindowServices(QWidget* window);
  WindowServices(const WindowServices&) = delete;
  WindowServices& operator=(const WindowServices&) = delete;

  // --- the error boundary ----------------------------------------------------------------------
  // Runs `command`. A velmora::Error, running out of memory or any other standard exception it
  // throws becomes one message box, and the program goes on with what the command had done by
  // then. False when the command failed.
  bool Run(const std::function<void()>& command) noexcept;

  // --- message boxes ---------------------------------------------------------------------------
  void ShowError(const QString& text);
  void ShowMessage(const QString& text);
  // A question with the given buttons; closing the box answers `escape`. `captions` gives
  // buttons a text of their own ("Recover" on Yes).
  QMessageBox::StandardButton Ask(
      const QString& text, QMessageBox::StandardButtons buttons,
      QMessageBox::StandardButton default_button, QMessageBox::StandardButton escape,
      const std::vector<std::pair<QMessageBox::StandardButton, QString>>& captions = {});
  // Replace the boxes (tests): each gets the text; answer_question returns the button clicked.
  std::function<void(const QString& text, bool is_error)> show_message;
  std::function<QMessageBox::StandardButton(const QString& text)> answer_question;

  // --- the desktop ---------------------------------------------------------------------------
  // Opens a web page, a mail link or a folder with the desktop's default program; says so when
  // there is none.
  void OpenUrl(const QUrl& url);
  std::function<bool(const QUrl& url)> open_url;  // replaces the desktop (tests)

  // --- the save prompt -------------------------------------------------------------------------
  // "Save changes to the file?" when the card has changed; false means: do not go on. The file
  // commands provide it; without them it always goes on.
  bool ConfirmSave();
  std::function<bool()> confirm_save;

  // --- the colour dialog AllColor --------------------------------------------------------------
  // Offers the colour chosen last and returns the one chosen (opaque); nullopt when cancelled,
  // which keeps the remembered colour.
  std::optional<Color32> AskColour();
  Color32 remembered_colour() const noexcept { return remembered_colour_; }
  void set_remembered_colour(Color32 c) noexcept { remembered_colour_ = c | 0xFF000000u; }
  QColorDialog* colour_dialog() const noexcept { return colour_dialog_; }
  // Makes `button` ask through AllColor: it offers the colour chosen last by any of the dialog's
  // users, not the button's own.
  void ShareColourDialog(ColorButton* button);
  // Replaces the dialog (tests): gets the colour offered, returns the answer.
  std::function<std::optional<Color32>(Color32 offered)> ask_colour;

  // --- the picture-open dialog OpenLayer -------------------------------------------------------
  // The name of a picture to read (the program's picture formats), or empty when cancelled.
  QString AskPictureName(const QString& title);
  std::function<QString()> ask_picture_name;

 private:
  QWidget* window_;
  QColorDialog* colour_dialog_;
  Color32 remembered_colour_ = kInitialColour;
  QString picture_folder_;  // where OpenLayer opens next
};

}  // namespace velmora
