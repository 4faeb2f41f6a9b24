#pragma once

#include <functional>

#include "composition/PreviewDialog.h"
#include "composition/Relief.h"

class QCheckBox;
class QSpinBox;

namespace velmora {

// "Button Effect" (TEButos): the bevel, or with "Relief contour" a ridge, on the effect target
// (the selected bitmap layer, or the base image). Created once; keeps its width and check box,
// while the depth is preset from the target's width on every opening. OK records an "effect"
// undo step, so the picture as it was can be had back.
class ButtonDialog : public PreviewDialog {
  Q_OBJECT

 public:
  explicit ButtonDialog(CardDocument& doc, QWidget* parent = nullptr);

  // Presets the depth, then opens as every preview dialog does; true after OK.
  bool Run();
  // "Relief Depth" := Round(4800 / W) within 1..16, W the effect target's width.
  void PresetDepth();

  ButtonSettings Settings() const;
  void SetSettings(const ButtonSettings& settings);

  // Run after OK's drawing: the status bar's card size.
  std::function<void()> show_card_size;

 protected:
  void Draw() override;
  void RememberStep() override;
  void AfterOk() override;

 private:
  QSpinBox* width_;
  QSpinBox* depth_;
  QCheckBox* ridge_;
};

}  // namespace velmora
