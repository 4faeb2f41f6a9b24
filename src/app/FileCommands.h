#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/RecentCards.h"
#include "files/CardFiles.h"

class QAction;

namespace velmora {

class GifSettingsDialog;
class JpegCompressionDialog;
class MainWindow;
class NewProjectDialog;

// The File menu's commands and the file state they share: the names Open and Save remember, the
// Recent Cards list with its submenu and Start-panel links, whether Save is offered, and the
// save prompt. Every command throws Error when it fails; the window's items run them inside its
// error boundary.
class FileCommands;
FileCommands& InstallFileCommands(MainWindow& window);

class FileCommands : public QObject {
  Q_OBJECT

 public:
  explicit FileCommands(MainWindow& window);

  // File > New: the save prompt, the New Project dialog, then a white card of the chosen size.
  // A size the program cannot hold is refused before anything changes.
  void NewProject();
  // File > Open: the save prompt, the open dialog, then the card.
  void Open();
  // Opens the named card (the routine every way of opening ends in). The file is read whole
  // first: a file that cannot be read throws and changes nothing, not even the names Save uses.
  void OpenCard(const QString& name);
  // A card dropped on the window: the save prompt, then the card, as File > Open opens it.
  void OpenDropped(const QString& name);
  // A Recent Cards item or Start-panel link.
  void OpenRecent(int index);
  // Save: false when nothing was written (no name and Save As cancelled, or no writer).
  bool Save();
  // Save As with the save dialog's filter preset to `filter_index` (1..6); Export Card To uses
  // 2..6. False when nothing was written.
  bool SaveAs(int filter_index = 0);
  // "Save changes to the file?" when the card has changed. False: do not go on.
  bool ConfirmSave();
  // Opens the card named by the command-line arguments, joined with single spaces.
  void OpenFromCommandLine(const QStringList& arguments);
  // File > Exit: writes the recent list, then closes the window (which asks to save first).
  void Exit();
  // Opens a card kept for recovery (`project`) as an unsaved card under the name of the file it
  // came from (`old_name`, empty when it was never saved): Save writes there, or asks.
  void OpenRecovered(const QString& project, const QString& old_name);

  // The name Save writes to (empty for a card never saved or opened).
  QString CurrentFileName() const;
  // A card made in place of the open one (the card wizard's) belongs to no file yet: Save asks
  // for a name instead of writing over the file of the card it replaced.
  void ForgetFileNames();
  const RecentCards& recent_cards() const noexcept { return recent_; }
  JpegCompressionDialog* jpeg_dialog() const noexcept { return compress_; }
  GifSettingsDialog* gif_dialog() const noexcept { return gif_type_; }
  NewProjectDialog* templates() const noexcept { return templates_; }
  // How Open and Save As ask for their names (tests replace the dialogs).
  std::function<QString(int& filter_index)> ask_save_name;
  std::function<QString()> ask_open_name;

 signals:
  // The card's unsaved changes are gone: Save's file now holds the whole card, or New or Open
  // replaced it.
  void cardSettled();

 private:
  friend FileCommands& InstallFileCommands(MainWindow& window);

  QString AskSaveName();
  void AddRecentFile(const QString& name);
  void RebuildRecentMenu();
  void WriteRecentList() const;
  void FitIfLarger();
  // Open's work once the name is known.
  void OpenChosen(const QString& name);
  void ShowOpenedCard(const QString& name);
  // After `written` (of `kind`) was written: whether Save writes there from now on, and the mark.
  void AfterWriting(const QString& written, CardFileKind kind);

  MainWindow& window_;
  GifSettingsDialog* gif_type_ = nullptr;
  JpegCompressionDialog* compress_ = nullptr;
  NewProjectDialog* templates_ = nullptr;
  RecentCards recent_;
  std::vector<QAction*> recent_items_;  // N15 and the four spare items
  int save_filter_index_ = 1;
  QString open_name_, save_name_;  // the open and save dialogs' file names
};

// The window's file commands (made by InstallFileCommands at start-up).
FileCommands& FileCommandsOf(MainWindow& window);

// InstallFileCommands creates the file commands and their dialogs and binds the File menu, the
// Save tool button and the Start panel's links.

}  // namespace velmora
