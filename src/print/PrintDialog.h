#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/CardDocument.h"
#include "print/PrintLayout.h"
#include "print/Printers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmora {

class LayerView;

// "Print" (TVLMPrint): the sheet of the chosen printer in printer pixels with the card on it as
// a movable, resizable picture; printer, copies, orientation, placement and the exact size, and
// the job. Made once per window: the radio buttons, copies and "Keep Proportions" keep their
// values between openings. Everything runs on the UI thread.
class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PrintDialog(QWidget* parent = nullptr);
  ~PrintDialog() override;

  // Shows the dialog modally for `picture` (the flattened card, kept alive meanwhile);
  // `name` suggests the PDF file's name. True when the card was printed.
  bool Run(const Bitmap32& picture, const QString& name);

  // --- reached by tests and the print commands ---------------------------------------------------
  // The program's printer settings (high resolution): Print Setup changes them.
  QPrinter& printer() noexcept { return *printer_; }
  LayerView* view() const noexcept { return view_; }
  CardDocument& page_document() noexcept { return page_doc_; }
  const print::TargetPage& page() const noexcept { return page_; }
  // The picture's rectangle on the sheet, in printer pixels.
  const FloatRect& picture_rect() const noexcept { return fields_.rect; }
  print::Placement placement() const;
  // The printer list's entries, and choosing one by its text (as the user would).
  std::vector<std::string> printer_entries() const;
  bool ChoosePrinter(const std::string& entry);
  // "Print": the job on the chosen printer; the dialog closes when it succeeded.
  void Print();
  // Sets Book/Album from the printer's orientation (after the program's Print Setup).
  void TakePrinterOrientation();

  // Asks for the PDF file to write (default: a save dialog); empty when cancelled.
  std::function<QString(const QString& suggested)> ask_pdf_name;
  // The system's page setup on the printer (default: QPageSetupDialog); true when confirmed.
  std::function<bool(QPrinter& printer)> run_setup;
  // Shows a failed job's message (default: a message box over the dialog).
  std::function<void(const QString& text)> show_error;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void SetPage();
  void SetLayer();
  void PlacePicture(const FloatRect& rect, bool turned);
  void ShowSizeFields();
  void TypeSize(bool width, const QString& text);
  void Resizing(const FloatRect& old_rect, FloatRect& proposed, unsigned edges, bool ctrl);
  void DragFinished();
  void ZoomWheel(bool in);
  void ScaleTextEdited(const QString& text);
  void ShowScaleText();
  void Setup();
  print::SizeRules Rules() const;
  Layer* PictureLayer();

  std::unique_ptr<QPrinter> printer_;
  const Bitmap32* picture_ = nullptr;
  QString name_;
  CardDocument page_doc_;
  print::TargetPage page_;
  print::SizeFields fields_;
  // The last custom rectangle and whether the picture in it is turned half a turn: a rebuilt
  // page in "Custom" places the picture there again.
  FloatRect custom_rect_;
  bool custom_turned_ = false;
  bool turned_ = false;
  bool active_ = false;
  std::string current_target_;  // the printer chosen last; the first entry until then

  LayerView* view_ = nullptr;
  QComboBox* scale_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QComboBox* printers_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QPushButton* setup_ = nullptr;
  QRadioButton* book_ = nullptr;
  QRadioButton* album_ = nullptr;
  std::vector<QRadioButton*> placements_;  // in print::Placement's order
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QComboBox* unit_ = nullptr;
  QCheckBox* keep_ = nullptr;
};

}  // namespace velmora
