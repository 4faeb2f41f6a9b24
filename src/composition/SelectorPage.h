#pragma once

#include <QWidget>
#include <array>

#include "composition/Selectors.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace velmora {

class ColorButton;

// The "Selector" page of "Card Properties" (TabSheet6): what a selector is, its three fillings
// (solid colour, gradient, texture) and "Add New Selector". It holds the controls only; the
// window's selector commands listen to its signals and read Filling().
class SelectorPage : public QWidget {
  Q_OBJECT

 public:
  explicit SelectorPage(QWidget* parent = nullptr);

  // The option and colours shown now, as a new selector is filled.
  SelectorFill Filling() const;

  // The colour buttons: the solid colour (SpeedButton7, the panel Panel4) and the gradient's
  // (SpeedButton8 / Panel7 at the left or top, SpeedButton9 / Panel8 towards the right or
  // bottom). A confirmed choice only changes the button's colour; nothing is drawn.
  ColorButton* solid_colour() const noexcept { return solid_colour_; }
  ColorButton* gradient_colour1() const noexcept { return gradient_colour1_; }
  ColorButton* gradient_colour2() const noexcept { return gradient_colour2_; }
  std::array<ColorButton*, 3> colour_buttons() const noexcept {
    return {solid_colour_, gradient_colour1_, gradient_colour2_};
  }

 signals:
  // "Add New Selector" (Button11) was clicked.
  void addSelectorRequested();
  // "Select texture" (Button4) was clicked: the texture dialog is to open, and its OK to add a
  // selector with Filling() and tile the texture over it.
  void selectTextureRequested();

 private:
  // The controls of the checked option are enabled, the others' not.
  void ApplyEnablingRule();

  QRadioButton* solid_ = nullptr;            // OCL
  QRadioButton* gradient_ = nullptr;         // GCL
  QRadioButton* texture_ = nullptr;          // TXR
  ColorButton* solid_colour_ = nullptr;      // SpeedButton7
  QComboBox* direction_ = nullptr;           // PDGT
  ColorButton* gradient_colour1_ = nullptr;  // SpeedButton8
  ColorButton* gradient_colour2_ = nullptr;  // SpeedButton9
  QPushButton* select_texture_ = nullptr;    // Button4
  QPushButton* add_selector_ = nullptr;      // Button11
};

}  // namespace velmora
