/*
 * Dialog with a brightness gauge and a contrast gauge; releasing either one previews a tone
 * adjustment of the document. Each release reads both gauges and passes AdjustTone their values
 * together with which gauge was released.
 */
#include "effects/BrightnessContrastDialog.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "widgets/GaugeBar.h"

namespace velmora {

BrightnessContrastDialog::BrightnessContrastDialog(CardDocument& doc, QWidget* parent)
    : AdjustmentDialog(doc, "TBrid", "Brightness / Contrast", parent) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Both gauges share kLimit as their range and sit in rows 0 and 1 of the grid.
  brightness_ = AddGauge(grid, 0, "GaugeBar1", kLimit, "Brightness");
  contrast_ = AddGauge(grid, 1, "GaugeBar2", kLimit, "Contrast");
  layout->addSpacing(8);
  layout->addWidget(MakeButtons());
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(brightness_, &GaugeBar::released, this, &BrightnessContrastDialog::BrightnessReleased);
  connect(contrast_, &GaugeBar::released, this, &BrightnessContrastDialog::ContrastReleased);
}

void BrightnessContrastDialog::BrightnessReleased() { ShowTone(ToneGauge::kBrightness); }

void BrightnessContrastDialog::ContrastReleased() { ShowTone(ToneGauge::kContrast); }

void BrightnessContrastDialog::ShowTone(ToneGauge released) {
  const int brightness = brightness_->value(), contrast = contrast_->value();
  // The values are copied into the routine, so it does not read the gauges again when it runs.
  preview().Show([=](Bitmap32& target) { AdjustTone(target, released, brightness, contrast); });
}

}  // namespace velmora
