#pragma once

#include <QWidget>
#include <array>

#include "composition/Background.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace velmora {

class ColorButton;

// The "Background" page of "Card Properties" (TabSheet4, content BaPanel): five options, each a
// radio button with the button or colours beside it. The page holds the controls and the
// enabling rule; the window's background commands connect the buttons.
//
// Enabling rule, run whenever an option becomes checked (before its command): each option's
// controls are enabled exactly while it is checked. Until the first option is chosen every
// control is enabled, and a button acts whenever it is enabled, whichever option is checked.
class BackgroundPage : public QWidget {
  Q_OBJECT

 public:
  enum class Option : uint8_t { kCard, kFile, kTexture, kSolid, kGradient };

  static constexpr Color32 kInitialSolid = 0xFFFFFFFF;  // white
  static constexpr Color32 kInitialLeft = 0xFFFF0080;   // GC2: RGB 255, 0, 128
  static constexpr Color32 kInitialRight = 0xFF0054E3;  // GC1: RGB 0, 84, 227

  explicit BackgroundPage(QWidget* parent = nullptr);

  QRadioButton* option(Option which) const { return options_[size_t(which)]; }
  GradientDirection direction() const;

  QPushButton* card_button;       // Button10 "Select ready card"
  QPushButton* file_button;       // Button6 "Load from fle"
  QPushButton* texture_button;    // Button3 "Select texture "
  ColorButton* solid_colour;      // SColor
  QToolButton* solid_button;      // Col
  QComboBox* gradient_direction;  // GradType
  ColorButton* left_colour;       // GC2: left of a horizontal, bottom of a vertical gradient
  QToolButton* left_button;       // Col2
  ColorButton* right_colour;      // GC1: right of a horizontal, top of a vertical gradient
  QToolButton* right_button;      // Col1

 signals:
  // An option became checked (by a click, a key or from code), after the enabling rule.
  void optionChosen(BackgroundPage::Option option);

 private:
  void ApplyEnablingRule();

  std::array<QRadioButton*, 5> options_{};
};

}  // namespace velmora
