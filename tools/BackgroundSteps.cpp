#include "BackgroundSteps.h"

#include <optional>
#include <string>
#include <string_view>

#include "cards/ReadyCardAlbum.h"
#include "composition/Background.h"
#include "composition/Textures.h"
#include "graphics/Error.h"

namespace velmora::tool {
namespace {

constexpr std::string_view kExpected =
    "solid,RRGGBB, gradient,h|v,COLOUR,COLOUR, texture,FILE,SIZE, file,FILE or card,FILE[,fit]";

// Splits "a,b" at the first comma; the part after is empty when there is none.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view s) {
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) return {s, {}};
  return {s.substr(0, comma), s.substr(comma + 1)};
}

// A file name; names may hold commas, so it is whatever the form leaves.
std::string FileName(std::string_view value, const std::string& text) {
  if (value.empty()) BadStepValue(text, "a file name");
  return std::string(value);
}

CardStep Solid(std::string_view value, const std::string& text) {
  const Color32 colour = ParseStepColour(value, text);
  return
      [colour](CardDocument& doc, const StepTarget&, Random&) { FillBackgroundSolid(doc, colour); };
}

// h,LEFT,RIGHT or v,TOP,BOTTOM. The page's GC2 is the left (horizontal) or bottom (vertical)
// colour, GC1 the right or top one.
CardStep Gradient(std::string_view value, const std::string& text) {
  const auto [direction, colours] = SplitFirst(value);
  const auto [first, second] = SplitFirst(colours);
  if (direction != "h" && direction != "v") BadStepValue(text, "h or v, then two colours");
  const Color32 a = ParseStepColour(first, text), b = ParseStepColour(second, text);
  if (direction == "h") {
    return [a, b](CardDocument& doc, const StepTarget&, Random&) {
      FillBackgroundGradient(doc, GradientDirection::kHorizontal, b, a);
    };
  }
  return [a, b](CardDocument& doc, const StepTarget&, Random&) {
    FillBackgroundGradient(doc, GradientDirection::kVertical, a, b);
  };
}

// FILE,SIZE with SIZE one of the texture list's ids.
CardStep Texture(std::string_view value, const std::string& text) {
  const size_t comma = value.rfind(',');
  if (comma == std::string_view::npos) BadStepValue(text, "FILE,SIZE");
  const std::string path = FileName(value.substr(0, comma), text);
  const std::string_view size = value.substr(comma + 1);
  std::optional<int> index;
  for (int i = 0; i < int(TextureSizes().size()); ++i) {
    if (TextureSizes()[i].id == size) index = i;
  }
  if (!index) BadStepValue(text, "a texture size: actual, 10, 15, 20 or 25");
  return [path, index = *index](CardDocument& doc, const StepTarget&, Random&) {
    // The page tiles nothing for a texture that has vanished from its folder; a name given
    // here that does not exist is a mistake to report.
    if (!FillBackgroundTexture(doc, path, index)) throw Error(path + ": no such file");
  };
}

CardStep File(std::string_view value, const std::string& text) {
  return [path = FileName(value, text)](CardDocument& doc, const StepTarget&, Random&) {
    LoadBackgroundPicture(doc, path);
  };
}

// FILE or FILE,fit: the album's OK with "Fit card's ratio to project" off or on.
CardStep ReadyCard(std::string_view value, const std::string& text) {
  constexpr std::string_view kFit = ",fit";
  const bool fit = value.ends_with(kFit);
  if (fit) value.remove_suffix(kFit.size());
  return [path = FileName(value, text), fit](CardDocument& doc, const StepTarget&, Random&) {
    ApplyReadyCard(doc, path, fit);
  };
}

CardStep ParseBackground(std::string_view value, const std::string& text) {
  const auto [kind, rest] = SplitFirst(value);
  constexpr struct {
    std::string_view kind;
    CardStep (*parse)(std::string_view value, const std::string& text);
  } kForms[] = {{"solid", Solid},
                {"gradient", Gradient},
                {"texture", Texture},
                {"file", File},
                {"card", ReadyCard}};
  for (const auto& form : kForms) {
    if (form.kind == kind) return form.parse(rest, text);
  }
  BadStepValue(text, kExpected);
}

constexpr CardStepKind kSteps[] = {
    {"background",
     "background=solid,RRGGBB | gradient,h,LEFT,RIGHT | gradient,v,TOP,BOTTOM |\n"
     "    texture,FILE,SIZE | file,FILE | card,FILE[,fit]\n"
     "    (the card's background, as the Background page fills it: one colour; a gradient from\n"
     "    LEFT to RIGHT or TOP to BOTTOM; a texture tiled at SIZE actual, 10, 15, 20 or 25 per\n"
     "    cent of the card's width; a picture, whose size the card takes; a ready card at its\n"
     "    own size, or with fit stretched to the card's)",
     ParseBackground},
};

}  // namespace

std::span<const CardStepKind> BackgroundSteps() { return kSteps; }

}  // namespace velmora::tool
