#pragma once

#include <functional>

#include "composition/PreviewDialog.h"
#include "composition/Relief.h"

class QRadioButton;
class QSpinBox;

namespace velmora {

class ColorButton;

// "Relief Contour" (TRaiser): the ridge on the selected layer, optionally on a coloured band
// ("Frame Outside"). Created once; keeps its settings between uses. OK records RememberGeometry.
class ReliefDialog : public PreviewDialog {
  Q_OBJECT

 public:
  explicit ReliefDialog(CardDocument& doc, QWidget* parent = nullptr);

  ReliefSettings Settings() const;
  void SetSettings(const ReliefSettings& settings);
  ColorButton* colour_button() const noexcept { return colour_; }

  // Run after every drawing, Preview's and OK's: the window's Fit To Window.
  std::function<void()> fit_to_window;

 protected:
  void Draw() override;
  void RememberStep() override;

 private:
  // The band's colour and width take part only with "Frame Outside".
  void UpdateEnabling();

  QSpinBox* thickness_;
  QRadioButton* inside_;
  QRadioButton* outside_;
  ColorButton* colour_;
  QSpinBox* border_;
};

}  // namespace velmora
