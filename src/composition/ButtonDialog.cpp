/*
 * Builds the "Button Effect" dialog, whose width, depth and ridge controls make a ButtonSettings
 * for PreviewDialog's preview loop. Run presets the depth from the current target's width before
 * every opening, while the width and check box keep their last values. Draw applies the effect
 * with the current settings. OK records an effect undo step and then calls the optional card-size
 * callback.
 */
#include "composition/ButtonDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/UndoRedo.h"
#include "widgets/DialogButtonRow.h"

namespace velmora {

ButtonDialog::ButtonDialog(CardDocument& doc, QWidget* parent) : PreviewDialog(doc, parent) {
  setObjectName("TEButos");
  setWindowTitle("Button Effect");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  width_ = new QSpinBox(this);
  width_->setObjectName("Edit1");  // with its up-down PDM
  // The relief width is a percentage from 1 to 9.
  width_->setRange(1, 9);
  width_->setSuffix(" %");
  form->addRow("Relief Width", width_);
  depth_ = new QSpinBox(this);
  depth_->setObjectName("Edit3");  // with its up-down Glub
  depth_->setRange(1, 16);
  form->addRow("Relief Depth", depth_);
  layout->addLayout(form);
  ridge_ = new QCheckBox("Relief contour", this);
  ridge_->setObjectName("RCNT");
  layout->addWidget(ridge_);

  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button1", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  layout->addWidget(buttons);
  // The dialog takes the size its controls need and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The initial values come from ButtonSettings' defaults and are kept inside the spin boxes'
  // ranges.
  SetSettings(ButtonSettings{});
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &ButtonDialog::Preview);
  connect(buttons->button("Button1"), &QPushButton::clicked, this, &ButtonDialog::Ok);
}

bool ButtonDialog::Run() {
  // The preset runs before every opening so the depth fits whatever is the target at that moment.
  PresetDepth();
  return PreviewDialog::Run();
}

void ButtonDialog::PresetDepth() {
  CardDocument& doc = document();
  if (!doc.HasCard()) return;
  const Layer* selected = doc.selected_layer();
  const BitmapLayer* layer = selected ? selected->AsBitmap() : nullptr;
  // A selected layer that is not a bitmap, which is a frame, leaves the depth unchanged.
  if (selected && !layer) return;  // a frame: no target
  // A target 600 pixels wide gives 4800 / 600 = 8; one 200 wide gives 24, which is brought down to
  // 16.
  depth_->setValue(ButtonDepthPreset(layer ? layer->bitmap().width() : doc.base_image().width()));
}

ButtonSettings ButtonDialog::Settings() const {
  // The values are in ButtonSettings' order: width percent, depth, ridge.
  return {width_->value(), depth_->value(), ridge_->isChecked()};
}

void ButtonDialog::SetSettings(const ButtonSettings& settings) {
  width_->setValue(settings.width_percent);
  depth_->setValue(settings.depth);
  ridge_->setChecked(settings.ridge);
}

void ButtonDialog::Draw() { ApplyButtonEffect(document(), Settings()); }

// An "effect" step (the target's pixels): the bevel is drawn into the picture itself, and
// without a step a slip of OK could only be undone by reloading the photo.
void ButtonDialog::RememberStep() { RememberEffect(document()); }

void ButtonDialog::AfterOk() {
  // The callback is optional; an empty one is skipped.
  if (show_card_size) show_card_size();
}

}  // namespace velmora
