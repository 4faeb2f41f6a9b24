#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "graphics/Bitmap32.h"

namespace velmora {

// A push button showing a colour swatch, framed dark and light so that it stands out from the
// button whatever the colour. A click asks for a new colour through `ask_color`, starting from
// the one shown. Colours are opaque 0xFFRRGGBB.
class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorButton(Color32 color = 0xFFFFFFFF, QWidget* parent = nullptr);

  Color32 color() const noexcept { return color_; }
  // Shows `color` (made opaque); colorChanged only when it differs from the one shown.
  void set_color(Color32 color);

  // What a click does: ask, take a confirmed answer, then choiceFinished whatever the answer.
  void Choose();

  // Asks the user for a colour, starting from `current`; nullopt when the user cancels. By
  // default Qt's QColorDialog; the window plugs in its one shared colour dialog.
  std::function<std::optional<Color32>(Color32 current)> ask_color;

 signals:
  void colorChanged(Color32 color);
  // After every asking, confirmed or not: commands that redraw even after a cancel use this.
  void choiceFinished(bool confirmed);

 private:
  void ShowSwatch();

  Color32 color_;
};

}  // namespace velmora
