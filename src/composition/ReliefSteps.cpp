/*
 * Parses the relief= and button= values of velmora-tool apply into CardSteps. Each parser checks
 * the comma-separated parts and their ranges at once, then returns a lambda that captures the
 * parsed settings. When the step runs, the lambda draws on the bitmap its StepTarget names and
 * calls doc.Changed(). ReliefSteps() hands out the table that pairs each step's name and help text
 * with its parser.
 */
#include "composition/ReliefSteps.h"

#include <vector>

#include "composition/Relief.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

// Passed with the step's text whenever a relief value has the wrong shape or a number out of
// range.
constexpr std::string_view kReliefExpected =
    "relief=T or relief=T,outside,G,RRGGBB (T 1..39, G 0..100)";
constexpr std::string_view kButtonExpected = "button=W,D or button=W,D,ridge (W 1..9, D 1..16)";

// The target is resolved when the step runs, not when it is parsed, so a layer removed in between
// is reported here instead of being drawn on.
Bitmap32& Target(CardDocument& doc, const StepTarget& target) {
  Bitmap32* bitmap = StepTargetBitmap(doc, target);
  if (!bitmap) throw Error("the layer of --layer is gone");
  return *bitmap;
}

// Trace: "12" gives parts {"12"} and thickness 12; "12,outside,30,FF0000" also sets outside,
// border 30 and the band colour; "12,outside" has two parts and is rejected.
CardStep ParseRelief(std::string_view value, const std::string& text) {
  const std::vector<std::string_view> parts = SplitAtCommas(value);
  ReliefSettings settings;
  settings.thickness = ParseStepNumber(parts[0], 1, 39, text, kReliefExpected);
  // A four-part value whose second part is not exactly "outside" falls to the check below and is
  // rejected, as is any part count other than 1 or 4.
  if (parts.size() == 4 && parts[1] == "outside") {
    settings.outside = true;
    settings.border_percent = ParseStepNumber(parts[2], 0, 100, text, kReliefExpected);
    settings.band = ParseStepColour(parts[3], text);
  } else if (parts.size() != 1) {
    BadStepValue(text, kReliefExpected);
  }
  // The settings are captured by value, so the step can run later and more than once; the Random
  // is not used.
  return [settings](CardDocument& doc, const StepTarget& target, Random&) {
    DrawReliefContour(Target(doc, target), settings);
    doc.Changed();
  };
}

// "5,8" gives width 5, depth 8 and no ridge, while "5,8,ridge" turns the ridge on; any other third
// part, or any other part count, is rejected before a number is read.
CardStep ParseButton(std::string_view value, const std::string& text) {
  const std::vector<std::string_view> parts = SplitAtCommas(value);
  if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 3 && parts[2] != "ridge")) {
    BadStepValue(text, kButtonExpected);
  }
  // The third field is true only for three parts, and the check above has already limited the
  // third part to "ridge".
  const ButtonSettings settings{ParseStepNumber(parts[0], 1, 9, text, kButtonExpected),
                                ParseStepNumber(parts[1], 1, 16, text, kButtonExpected),
                                parts.size() == 3};
  return [settings](CardDocument& doc, const StepTarget& target, Random&) {
    DrawButtonEffect(Target(doc, target), settings);
    doc.Changed();
  };
}

// Each entry pairs the step's name with its help text and its parser.
constexpr CardStepKind kSteps[] = {
    {"relief",
     "relief=T (a ridge round the picture, raised outside and sunken inside, T per cent of its\n"
     "      width, 1..39)\n"
     "  relief=T,outside,G,RRGGBB (the same on a band of colour RRGGBB added first, G per cent\n"
     "      wider than the ridge, 0..100; a layer keeps its place, so it looks smaller)",
     ParseRelief},
    {"button",
     "button=W,D[,ridge] (a button's bevel, W per cent of the width, 1..9, depth D 1..16;\n"
     "      ridge: raised outside and sunken inside)",
     ParseButton},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const CardStepKind> ReliefSteps() { return kSteps; }

}  // namespace velmora
