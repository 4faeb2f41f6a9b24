#pragma once

// The steps of velmora-tool's apply chain that work on the card as a whole: background fills,
// selectors, masks, clip art, greetings. Each subsystem offers a table of its steps; the tool
// reads the tables in turn.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/CardDocument.h"
#include "graphics/Random.h"

namespace velmora {

// What the steps that act on the effect target work on: a layer of the card, named by its id,
// or the base image (layer_id 0). The tool's --layer chooses it; steps that add layers do not
// change it.
struct StepTarget {
  uint64_t layer_id = 0;
  bool is_layer() const noexcept { return layer_id != 0; }
};

// The target's bitmap, or null when the layer is gone or is not a bitmap layer.
Bitmap32* StepTargetBitmap(CardDocument& doc, const StepTarget& target);

// One parsed step. Throws Error when it fails (a file that cannot be read, a step that needs a
// layer run on the base image).
using CardStep = std::function<void(CardDocument& doc, const StepTarget& target, Random& random)>;

// A kind of step: its id (the text before '='), the usage line for the tool's help, and the
// parser of the text after '=' (empty when the step has none), which throws
// Error("bad value in step '<text>': expected ...") for a value it cannot take.
struct CardStepKind {
  std::string_view id;
  std::string_view usage;
  CardStep (*parse)(std::string_view value, const std::string& text);
};

// Error("bad value in step '<text>': expected <expected>").
[[noreturn]] void BadStepValue(const std::string& text, std::string_view expected);
// The parts of a step's value between its commas ("a,,b" gives "a", "", "b").
std::vector<std::string_view> SplitAtCommas(std::string_view value);
// "RRGGBB" (red first, hexadecimal) as an opaque colour; anything else is a bad value.
Color32 ParseStepColour(std::string_view value, const std::string& text);
// A whole number within low..high; anything else is a bad value, `expected` saying what fits.
int ParseStepNumber(std::string_view value, int low, int high, const std::string& text,
                    std::string_view expected);

}  // namespace velmora
