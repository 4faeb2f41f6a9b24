#pragma once

// velmora-tool apply's border steps: "border=W,C,RRGGBB,RRGGBB" (band colour, contour colour) and
// "border=W,C,RRGGBB,RRGGBB,pattern=N" (the band tiled with pattern N, 1 to 38, of the program's
// "Patterns" folder).

#include <span>
#include <string>

#include "document/CardStep.h"

namespace velmora {

std::span<const CardStepKind> BorderSteps();

// The "Patterns" folder the ornate steps read; the tool sets it from its own data folders
// before it reads the steps.
void SetBorderPatternsFolder(std::string folder);

}  // namespace velmora
