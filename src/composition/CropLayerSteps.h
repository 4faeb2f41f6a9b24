#pragma once

#include <span>

#include "document/CardStep.h"

namespace velmora {

// velmora-tool apply's layer crop: crop-layer=L,T,R,B, the --layer layer cut to that rectangle
// of its bitmap's pixels as the crop dialog's OK cuts it (clamped to the bitmap, top-left
// corner and display scale kept). On the base image it is an error.
std::span<const CardStepKind> CropLayerSteps();

}  // namespace velmora
