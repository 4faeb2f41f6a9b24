#pragma once

// velmora-tool apply's picture-frame step: "frame=FILE,PCT".

#include <span>

#include "document/CardStep.h"

namespace velmora {

std::span<const CardStepKind> FrameSteps();

}  // namespace velmora
