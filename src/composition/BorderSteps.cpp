/*
 * Parses the command-line "border" step into a CardStep closure. All numbers and colours are
 * checked when the step is parsed, and each failure is reported through BadStepValue with the
 * expected form. The pattern file is read only when the step runs, from the folder last set by
 * SetBorderPatternsFolder. A missing pattern file raises an Error instead of giving a transparent
 * band.
 */
#include "composition/BorderSteps.h"

#include <charconv>
#include <filesystem>
#include <utility>
#include <vector>

#include "composition/Borders.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr std::string_view kExpected =
    "border=W,C,RRGGBB,RRGGBB or border=W,C,RRGGBB,RRGGBB,pattern=N with W 1 to 1000, C 0 to "
    "W - 1 and N 1 to 38";

std::string& PatternsFolder() {
  // A relative default, used until SetBorderPatternsFolder replaces it; the one static string is
  // shared by every border step.
  static std::string folder = "Patterns";
  return folder;
}

int ParseNumber(std::string_view text, int low, int high, const std::string& step) {
  int n = 0;
  // The value is rejected when it is empty, holds no digits, has anything left after them, or lies
  // outside low..high. For example, "20px" fails the end check and "-3" parses but falls below
  // low.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < low ||
      n > high) {
    BadStepValue(step, kExpected);
  }
  return n;
}

// A pattern the folder lacks would leave the band transparent in the dialog; on the command
// line it is a broken installation or a wrong folder, so it is reported.
Bitmap32 ReadPattern(int n) {
  const std::string& folder = PatternsFolder();
  std::error_code ec;
  // The error_code overload makes a filesystem failure count as "no file" instead of throwing a
  // filesystem exception.
  if (!std::filesystem::is_regular_file(BorderPatternPath(folder, n), ec)) {
    throw Error("border pattern " + std::to_string(n) + ": no file " +
                BorderPatternPath(folder, n));
  }
  return LoadBorderPattern(folder, n);
}

CardStep ParseBorder(std::string_view value, const std::string& text) {
  const std::vector<std::string_view> parts = SplitAtCommas(value);
  if (parts.size() != 4 && parts.size() != 5) BadStepValue(text, kExpected);
  BorderStyle style;
  style.width = ParseNumber(parts[0], kMinBorderWidth, kMaxBorderWidth, text);
  // The contour's limit depends on the width just parsed: W = 5 allows C from 0 to 4.
  style.contour = ParseNumber(parts[1], 0, style.width - 1, text);
  style.colour = ParseStepColour(parts[2], text);
  style.contour_colour = ParseStepColour(parts[3], text);
  int pattern = 0;
  if (parts.size() == 5) {
    constexpr std::string_view kPattern = "pattern=";
    // The fifth part must be "pattern=N"; "pattern=7" gives 7, and "7" alone is rejected.
    if (!parts[4].starts_with(kPattern)) BadStepValue(text, kExpected);
    pattern = ParseNumber(parts[4].substr(kPattern.size()), 1, kBorderPatternCount, text);
    style.ornate = true;
  }
  // The closure is mutable so that each run can store the pattern it reads into its own copy of
  // the style.
  return [style, pattern](CardDocument& doc, const StepTarget& target, Random&) mutable {
    BitmapLayer* layer = nullptr;
    if (target.is_layer()) {
      Layer* found = doc.FindLayer(target.layer_id);
      layer = found ? found->AsBitmap() : nullptr;
      // A --layer target whose id no longer names a bitmap layer stops the step instead of
      // bordering the base image.
      if (!layer) throw Error("the layer of --layer is gone");
    }
    if (style.ornate) style.pattern = ReadPattern(pattern);
    // The overload taking a layer borders the base image when `layer` is null and leaves the
    // selection as it is.
    ApplyBorders(doc, layer, style);
  };
}

constexpr CardStepKind kSteps[] = {
    {"border",
     "border=W,C,RRGGBB,RRGGBB[,pattern=N] (a border W pixels wide, 1 to 1000, of the first\n"
     "      colour round the target, with an inner contour C pixels wide, 0 to W - 1, of the\n"
     "      second; pattern=N, 1 to 38, tiles the program's pattern N over the band instead;\n"
     "      a layer grows by 2W to the right and down)",
     ParseBorder},
};

}  // namespace

std::span<const CardStepKind> BorderSteps() { return kSteps; }

void SetBorderPatternsFolder(std::string folder) { PatternsFolder() = std::move(folder); }

}  // namespace velmora
