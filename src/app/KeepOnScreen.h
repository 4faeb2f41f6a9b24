#pragma once

#include <QRect>

namespace velmora {

// `window` (a stored position and size) moved and, where it is larger, shrunk so that it lies
// within `available` (the free area of the screen it opens on). A window that fits is kept as
// it is.
QRect KeepOnScreen(const QRect& window, const QRect& available);

}  // namespace velmora
