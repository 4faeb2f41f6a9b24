#pragma once

#include <span>

#include "document/CardStep.h"

namespace velmora {

// velmora-tool apply's greeting step: greeting=FILE, Add This Caption with the file.
std::span<const CardStepKind> GreetingSteps();

}  // namespace velmora
