#pragma once

// velmora-tool apply's selector and mask steps: "selector=solid,RRGGBB",
// "selector=gradient,h|v,C1,C2", "selector=texture,FILE,SIZE", "mask=FILE[,invert]", "unmask".

#include <span>

#include "document/CardStep.h"

namespace velmora {

std::span<const CardStepKind> SelectorMaskSteps();

}  // namespace velmora
