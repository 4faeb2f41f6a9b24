#pragma once

// The step "background=..." of velmora-tool apply. It lives with the tool because its "card"
// form is the album's operation (cards) and its other forms the background page's
// (composition), and those two subsystems do not depend on each other.

#include <span>

#include "document/CardStep.h"

namespace velmora::tool {

std::span<const CardStepKind> BackgroundSteps();

}  // namespace velmora::tool
