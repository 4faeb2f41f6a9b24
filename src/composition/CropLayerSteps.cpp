/*
 * Turns the text of a crop-layer step into a card step: ParseEdges reads the four edges, and
 * ParseCropLayer keeps them in a closure that, when the step runs, selects the --layer layer,
 * crops it with CropLayer as the dialog's OK does and selects the earlier layer again.
 * CropLayerSteps hands the one-entry table to the tool.
 */
#include "composition/CropLayerSteps.h"

#include <charconv>
#include <string>

#include "composition/CropLayer.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr std::string_view kExpected = "crop-layer=L,T,R,B (whole numbers)";

// Four whole numbers separated by commas.
FloatRect ParseEdges(std::string_view value, const std::string& text) {
  int edges[4] = {};
  const char* p = value.data();
  const char* const end = value.data() + value.size();
  // Example: "10,20,300,400" gives edges 10, 20, 300 and 400; "10,20,300" is refused at the fourth
  // number because p has reached end where a comma is needed.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') BadStepValue(text, kExpected);
      ++p;
    }
    const auto [next, ec] = std::from_chars(p, end, edges[i]);
    if (ec != std::errc() || next == p) BadStepValue(text, kExpected);
    p = next;
  }
  // Anything after the fourth number, such as a trailing comma in "1,2,3,4,", is refused.
  if (p != end) BadStepValue(text, kExpected);
  return {double(edges[0]), double(edges[1]), double(edges[2]), double(edges[3])};
}

CardStep ParseCropLayer(std::string_view value, const std::string& text) {
  const FloatRect frame = ParseEdges(value, text);
  return [frame, text](CardDocument& doc, const StepTarget& target, Random&) {
    if (!target.is_layer()) {
      throw Error("step '" + text + "' needs a layer (--layer N): the base image is not a layer");
    }
    // The layer is looked up by its id only when the step runs, so the check covers a layer
    // removed since parsing.
    Layer* layer = doc.FindLayer(target.layer_id);
    if (!layer || !layer->is_bitmap()) throw Error("the layer of --layer is gone");
    // The crop acts on the selected layer, as the dialog's OK does; the selection comes back.
    Layer* selected = doc.selected_layer();
    doc.SelectLayer(layer);
    CropLayer(doc, frame);
    doc.SelectLayer(selected);
  };
}

constexpr CardStepKind kSteps[] = {
    {"crop-layer",
     "crop-layer=L,T,R,B (cuts the --layer layer to the rectangle from (L, T) to (R, B) of its\n"
     "      bitmap's pixels, clamped to the bitmap; it keeps its top-left corner on the card and\n"
     "      its display scale)",
     ParseCropLayer},
};

}  // namespace

std::span<const CardStepKind> CropLayerSteps() { return kSteps; }

}  // namespace velmora
