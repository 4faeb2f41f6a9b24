/*
 * Fits a window rectangle into a screen area: the size is capped first, then the position is
 * clamped.
 */
#include "app/KeepOnScreen.h"

#include <algorithm>

namespace velmora {

QRect KeepOnScreen(const QRect& window, const QRect& available) {
  if (available.isEmpty()) return window;
  const int w = std::min(window.width(), available.width());
  const int h = std::min(window.height(), available.height());
  // Example: x=900 and w=800 in an area starting at 0 and 1024 wide gives x=224.
  const int x = std::clamp(window.x(), available.left(), available.left() + available.width() - w);
  const int y = std::clamp(window.y(), available.top(), available.top() + available.height() - h);
  return QRect(x, y, w, h);
}

}  // namespace velmora
