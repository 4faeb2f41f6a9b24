#pragma once

#include "graphics/Geometry.h"

namespace velmora {

// Where the full-screen preview shows a width x height picture in a client_width x
// client_height window: as large as fits with proportions kept (small pictures enlarged),
// centred. Scale factors are single floats, the scaled side rounded halves to even. Empty for an
// empty picture.
IntRect FullScreenPlacement(int width, int height, int client_width, int client_height) noexcept;

}  // namespace velmora
