#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace velmora {

class AppPaths;

// Help > About Velmora ("TAboutBox"): the program's name, version and licence, the libraries it
// uses with their versions and licences, and the credits of the decorative material
// ("Credits/Credits.txt"), read again at every opening.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const AppPaths& paths, QWidget* parent);

  // Reads the credits and shows the box modally.
  void Run();
  // Fills the credits from the file (a missing file says so); Run calls it.
  void LoadCredits();

  static QString Version();
  static QString Licence();
  // "Qt 6.4.2 (LGPL-3.0)" and one line for each picture library.
  static QStringList LibraryLines();

  QPlainTextEdit* credits() const noexcept { return credits_; }

 private:
  QString credits_path_;
  QPlainTextEdit* credits_ = nullptr;
};

}  // namespace velmora
