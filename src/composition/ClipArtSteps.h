#pragma once

#include <span>

#include "document/CardStep.h"

namespace velmora {

// velmora-tool apply's clip-art step: clipart=FILE, Add This Image with the file.
std::span<const CardStepKind> ClipArtSteps();

}  // namespace velmora
