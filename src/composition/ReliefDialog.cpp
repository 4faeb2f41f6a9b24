/*
 * Builds the "Relief Contour" dialog on PreviewDialog. Its controls map one to one onto
 * ReliefSettings, read back by Settings and filled by SetSettings. Draw applies the contour to the
 * selected bitmap layer, after PreviewDialog has restored the snapshot. The undo step OK records
 * before drawing is a geometry step.
 */
#include "composition/ReliefDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/UndoRedo.h"
#include "widgets/ColorButton.h"
#include "widgets/DialogButtonRow.h"

namespace velmora {
namespace {

QSpinBox* NumberEdit(const char* name, int low, int high, QWidget* parent) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(name);
  edit->setRange(low, high);
  return edit;
}

}  // namespace

ReliefDialog::ReliefDialog(CardDocument& doc, QWidget* parent) : PreviewDialog(doc, parent) {
  setObjectName("TRaiser");
  setWindowTitle("Relief Contour");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QFormLayout;
  // The 1..39 range is the thickness range ReliefSettings documents.
  thickness_ = NumberEdit("Edit1", 1, 39, this);  // with its up-down UpDown1
  thickness_->setSuffix(" %");
  top->addRow("Thickness", thickness_);
  layout->addLayout(top);

  auto* frame = new QGroupBox(this);
  auto* frame_layout = new QVBoxLayout(frame);
  inside_ = new QRadioButton("Frame Inside", frame);
  inside_->setObjectName("CheckBox1");
  outside_ = new QRadioButton("Frame Outside", frame);
  outside_->setObjectName("OutBor");
  frame_layout->addWidget(inside_);
  frame_layout->addWidget(outside_);
  auto* band = new QFormLayout;
  // This starting colour is overwritten by SetSettings when the constructor ends.
  colour_ = new ColorButton(0xFFC0C0C0, frame);  // Panel2 and its button Sb2 in one
  colour_->setObjectName("Sb2");
  band->addRow("Color", colour_);
  border_ = NumberEdit("Edit2", 0, 100, frame);  // with its up-down Gran
  band->addRow("Border, %", border_);
  frame_layout->addLayout(band);
  layout->addWidget(frame);

  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "ButtonYES", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // SetSettings calls UpdateEnabling itself, so the colour and border controls get the right state
  // before the toggled signal is connected.
  SetSettings(ReliefSettings{});
  connect(inside_, &QRadioButton::toggled, this, &ReliefDialog::UpdateEnabling);
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &ReliefDialog::Preview);
  connect(buttons->button("ButtonYES"), &QPushButton::clicked, this, &ReliefDialog::Ok);
}

ReliefSettings ReliefDialog::Settings() const {
  return {thickness_->value(), outside_->isChecked(), colour_->color(), border_->value()};
}

void ReliefDialog::SetSettings(const ReliefSettings& settings) {
  thickness_->setValue(settings.thickness);
  (settings.outside ? outside_ : inside_)->setChecked(true);
  colour_->set_color(settings.band);
  border_->setValue(settings.border_percent);
  UpdateEnabling();
}

// Colour and border matter only for the outside band, so they are disabled while "Frame Inside" is
// checked; the toggled signal of inside_ fires for changes either way.
void ReliefDialog::UpdateEnabling() {
  const bool outside = outside_->isChecked();
  colour_->setEnabled(outside);
  border_->setEnabled(outside);
}

void ReliefDialog::Draw() {
  ApplyReliefContour(document(), Settings());
  // fit_to_window is optional: when it is set, it runs after every preview and after OK's drawing,
  // and when it is empty it is skipped.
  if (fit_to_window) fit_to_window();
}

// Ok calls this after restoring the snapshot and before drawing the contour.
void ReliefDialog::RememberStep() { RememberGeometry(document()); }

}  // namespace velmora
