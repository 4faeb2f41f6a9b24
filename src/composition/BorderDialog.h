#pragma once

#include <QString>

#include "composition/Borders.h"
#include "composition/PreviewDialog.h"

class QCheckBox;
class QListWidget;
class QSpinBox;

namespace velmora {

class ColorButton;

// "Add Borders" (TSbor): the group "Border Settings" (width "Wd" 1 to 1000, colour
// "SpeedButton4", "Ornate Border" and the icon list "ListView1" of the 38 patterns) and the group
// "Inner Contour" (width "Cont" 0 to w - 1, colour "SpeedButton1"), Preview, OK and Cancel. The
// snapshot and the preview loop are PreviewDialog's; OK records RememberGeometry for a layer and
// RememberEffect for the base image. A width typed beyond its limits is clamped by its spin box,
// and the contour's maximum follows the border width, so the two can never make a contour that
// leaves the picture.
class BorderDialog : public PreviewDialog {
  Q_OBJECT

 public:
  // `patterns_folder` holds pat1.bmp to pat38.bmp; the list is built when the dialog first
  // appears on screen.
  BorderDialog(CardDocument& doc, const QString& patterns_folder, QWidget* parent = nullptr);

  // Builds the icon list once: each pattern drawn at (2w - 1) x (2h - 1) from the top-left
  // corner of a 16 x 16 icon. A pattern that cannot be read stops it with its error (through
  // run_command) and leaves the list empty; an ornate border then uses pattern 1.
  void BuildPatternList();

  // The settings as the controls hold them; the pattern is not read here.
  BorderStyle Settings() const;
  // 1 + the selected item, or 1 when none is selected.
  int PatternNumber() const;

  QSpinBox* width_box() const noexcept { return width_; }
  QSpinBox* contour_box() const noexcept { return contour_; }
  ColorButton* colour_button() const noexcept { return colour_; }
  ColorButton* contour_colour_button() const noexcept { return contour_colour_; }
  QCheckBox* ornate_box() const noexcept { return ornate_; }
  QListWidget* pattern_list() const noexcept { return patterns_; }

 protected:
  void Draw() override;
  void RememberStep() override;
  void showEvent(QShowEvent* event) override;

 private:
  QString folder_;
  bool list_built_ = false;
  QSpinBox* width_ = nullptr;              // Edit1 with Wd
  ColorButton* colour_ = nullptr;          // Panel3 with SpeedButton4
  QCheckBox* ornate_ = nullptr;            // CheckBox1
  QListWidget* patterns_ = nullptr;        // ListView1
  QSpinBox* contour_ = nullptr;            // Edit2 with Cont
  ColorButton* contour_colour_ = nullptr;  // Panel1 with SpeedButton1
};

}  // namespace velmora
