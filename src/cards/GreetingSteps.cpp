/*
 * Offers the "greeting" step: its parser rejects an empty value and returns a step that adds that
 * picture file as a greeting.
 */
#include "cards/GreetingSteps.h"

#include "cards/Greetings.h"

namespace velmora {
namespace {

CardStep ParseGreeting(std::string_view value, const std::string& text) {
  if (value.empty()) BadStepValue(text, "a picture file");
  // The path is copied, since the string_view need not outlive parsing.
  return [path = std::string(value)](CardDocument& doc, const StepTarget&, Random&) {
    AddGreetingFromFile(doc, path);
  };
}

constexpr CardStepKind kSteps[] = {
    {"greeting", "greeting=FILE (Add This Caption: a new opaque layer near the top-left corner)",
     ParseGreeting},
};

}  // namespace

std::span<const CardStepKind> GreetingSteps() { return kSteps; }

}  // namespace velmora
