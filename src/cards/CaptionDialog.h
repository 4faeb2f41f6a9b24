#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "cards/Captions.h"
#include "document/CardDocument.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace velmora {

class ColorButton;

// The caption editor ("Caption"): one font, size, style and colour for the whole text, an
// alignment per paragraph, a background colour or a transparent background, and a whole-caption
// transparency; a second tab offers ready greetings. Preview adds the caption as a layer and
// replaces it on each press; OK keeps it, Cancel removes it. Made once: the settings stay.
class CaptionDialog : public QDialog {
  Q_OBJECT

 public:
  CaptionDialog(CardDocument& doc, QString greetings_folder, QWidget* parent = nullptr);

  // Loads the first subject's greetings; call once the hooks below are set, as a file that
  // cannot be read is reported through show_error.
  void LoadFirstSubject();
  // Shows the dialog modally; layers above the count at this moment are its preview.
  int Run();

  // The caption as the editor holds it (what Preview and OK render).
  Caption CurrentCaption() const;

  // Where a new caption is centred (the base-image pixel under the middle of the view).
  std::function<FloatPoint()> view_centre;
  // Runs an operation inside the window's error boundary; by default it just runs it.
  std::function<void(const std::function<void()>&)> run_command;
  // Shows an error text; by default a message box.
  std::function<void(const QString&)> show_error;

  QTextEdit* editor() const noexcept { return rtf_; }
  QTextEdit* choice() const noexcept { return choice_; }
  QComboBox* size_box() const noexcept { return fo_size_; }
  QFontComboBox* font_box() const noexcept { return fontos_; }
  QComboBox* subject_box() const noexcept { return greet_; }
  QTabWidget* tabs() const noexcept { return tabs_; }

  void Preview();
  void reject() override;
  // Copy: the selected greeting replaces the caption text.
  void CopyGreeting();
  // Applies a typed size; a size that is not an integer is reported and the old one stays.
  void CommitSize();

 private:
  void SetParams();
  void ApplyCharFormat();
  void SetAlignment(Qt::Alignment alignment);
  void LoadSubject(int index);
  void AddLayer();

  CardDocument& doc_;
  QString greetings_folder_;
  int base_count_ = 0;
  // The editor's font: what Fontos and FoSize last set (a font list without "Arial" leaves the
  // initial font until a setting changes).
  QString family_ = QStringLiteral("Times New Roman");
  int point_size_ = 30;

  QTabWidget* tabs_;
  QTextEdit* rtf_;
  QFontComboBox* fontos_;
  QComboBox* fo_size_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  ColorButton* fo_colo_;
  ColorButton* bc_colo_;
  QToolButton* align_[3];
  QCheckBox* alpha_;
  QSpinBox* tex_op_;
  QComboBox* greet_;
  QTextEdit* choice_;
};

}  // namespace velmora
