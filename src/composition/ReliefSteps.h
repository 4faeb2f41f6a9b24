#pragma once

// velmora-tool apply steps of the raised edges: relief=... and button=..., on the base image or
// the --layer layer.

#include <span>

#include "document/CardStep.h"

namespace velmora {

std::span<const CardStepKind> ReliefSteps();

}  // namespace velmora
