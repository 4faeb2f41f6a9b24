/*
 * Defines the "clipart=FILE" step, whose closure adds the file's picture as a new clip-art layer
 * with its background made transparent.
 */
#include "composition/ClipArtSteps.h"

#include "composition/ClipArt.h"

namespace velmora {
namespace {

CardStep ParseClipArt(std::string_view value, const std::string& text) {
  if (value.empty()) BadStepValue(text, "a picture file");
  // The path is copied into the closure and the file is read only when the step runs. The step
  // target is ignored, because every run adds a new layer.
  return [path = std::string(value)](CardDocument& doc, const StepTarget&, Random&) {
    AddClipArtFromFile(doc, path);
  };
}

constexpr CardStepKind kSteps[] = {
    {"clipart",
     "clipart=FILE (Add This Image: a new layer near the top-left corner, the colour of its "
     "pixel (1, h - 1) made transparent)",
     ParseClipArt},
};

}  // namespace

std::span<const CardStepKind> ClipArtSteps() { return kSteps; }

}  // namespace velmora
