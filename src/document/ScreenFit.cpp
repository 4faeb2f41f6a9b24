/*
 * Fits a picture into the preview window with its proportions kept, then centres it.
 */
#include "document/ScreenFit.h"

#include "graphics/PixelMath.h"

namespace velmora {

IntRect FullScreenPlacement(int width, int height, int client_width, int client_height) noexcept {
  if (width <= 0 || height <= 0 || client_width <= 0 || client_height <= 0) return {};
  const float a = float(client_width) / float(width);
  const float b = float(client_height) / float(height);
  int shown_w = client_width, shown_h = client_height;
  // The smaller factor decides, so both sides fit. Example: 400 x 200 in 800 x 800 gives a = 2 and
  // b = 4, so the width fills, shown_h = 400 and top = 200.
  if (a >= b) {
    shown_w = RoundHalfEvenInt(float(width) * b);
  } else {
    shown_h = RoundHalfEvenInt(a * float(height));
  }
  const int left = (client_width - shown_w) / 2;
  const int top = (client_height - shown_h) / 2;
  return {left, top, left + shown_w, top + shown_h};
}

}  // namespace velmora
