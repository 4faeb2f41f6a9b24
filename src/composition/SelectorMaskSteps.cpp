/*
 * Parses the selector=, mask= and unmask= values of velmora-tool apply into CardSteps. Parsing
 * checks only the value's shape and ranges; reading files, checking that a texture exists and
 * checking the layer all happen when the step runs, inside the returned lambdas. Selector steps
 * add a new layer through AddNewSelector or AddTexturedSelector and ignore the StepTarget. Mask
 * and unmask work only on the --layer layer. SelectorMaskSteps() exposes the table of names, help
 * texts and parsers.
 */
#include "composition/SelectorMaskSteps.h"

#include <filesystem>
#include <vector>

#include "composition/Masks.h"
#include "composition/Selectors.h"
#include "composition/Textures.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr std::string_view kSelectorExpected =
    "selector=solid,RRGGBB, selector=gradient,h|v,C1,C2 or selector=texture,FILE,SIZE";

// A texture named on the command line may be mistyped; the page's dialog only offers files that
// exist, so "Actual size", which draws nothing for a missing file, would hide the mistake.
void CheckFileExists(const std::string& path) {
  // With the error_code overload, a filesystem failure sets ec instead of throwing, and any
  // failure counts as no file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw Error(path + ": no such file");
}

// The SIZE part is matched against the ids of TextureSizes(), so "actual" gives 0 and "15" gives
// 2; the list text "15%" matches no id and is rejected.
int TextureSizeIndex(std::string_view id, const std::string& text) {
  const auto sizes = TextureSizes();
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].id == id) return int(i);
  }
  BadStepValue(text, "SIZE actual, 10, 15, 20 or 25");
}

// Solid and gradient selectors need no file, so the step only calls AddNewSelector with the
// captured fill; the target is ignored because a selector is always a new layer.
CardStep AddSelector(SelectorFill fill) {
  return [fill](CardDocument& doc, const StepTarget&, Random&) { AddNewSelector(doc, fill); };
}

CardStep ParseSelector(std::string_view value, const std::string& text) {
  const std::vector<std::string_view> parts = SplitAtCommas(value);
  SelectorFill fill;
  // Each form needs its exact part count: "solid,FF0000" is accepted, while "solid" or
  // "solid,FF0000,00FF00" falls through to the rejection at the end.
  if (parts[0] == "solid" && parts.size() == 2) {
    fill.solid = ParseStepColour(parts[1], text);
    return AddSelector(fill);
  }
  if (parts[0] == "gradient" && parts.size() == 4 && (parts[1] == "h" || parts[1] == "v")) {
    fill.kind = SelectorFill::Kind::kGradient;
    fill.vertical = parts[1] == "v";
    fill.colour1 = ParseStepColour(parts[2], text);
    fill.colour2 = ParseStepColour(parts[3], text);
    return AddSelector(fill);
  }
  // Only the first and last parts of the split are used: "texture,a,b.png,15" gives the path
  // "a,b.png" and the size "15".
  if (parts[0] == "texture" && parts.size() >= 3) {
    // The file name may hold commas: it runs from the first comma to the last.
    const size_t first = value.find(','), last = value.rfind(',');
    // With at least three parts, the first comma comes before the last, so the length cannot go
    // negative; "texture,,15" leaves an empty path and is rejected.
    const std::string path(value.substr(first + 1, last - first - 1));
    if (path.empty()) BadStepValue(text, kSelectorExpected);
    const int size = TextureSizeIndex(parts.back(), text);
    fill.kind = SelectorFill::Kind::kTexture;
    // The file is checked when the step runs, not when it is parsed.
    return [fill, path, size](CardDocument& doc, const StepTarget&, Random&) {
      CheckFileExists(path);
      AddTexturedSelector(doc, fill, path, size);
    };
  }
  BadStepValue(text, kSelectorExpected);
}

// The layer that --layer chose; the base image is never masked.
Bitmap32& MaskTarget(CardDocument& doc, const StepTarget& target, const std::string& text) {
  // The base image is refused before the bitmap is looked up, and the error quotes the step's own
  // text.
  if (!target.is_layer()) {
    throw Error("step '" + text + "' needs a layer (--layer N): the base image has no mask");
  }
  Bitmap32* bitmap = StepTargetBitmap(doc, target);
  if (!bitmap) throw Error("the layer of --layer is gone");
  return *bitmap;
}

CardStep ParseMask(std::string_view value, const std::string& text) {
  constexpr std::string_view kInvert = ",invert";
  const bool invert = value.ends_with(kInvert);
  // Only a trailing ",invert" is stripped, so commas elsewhere stay in the name: "a,b.png,invert"
  // gives the path "a,b.png", inverted.
  const std::string path(invert ? value.substr(0, value.size() - kInvert.size()) : value);
  if (path.empty()) BadStepValue(text, "mask=FILE or mask=FILE,invert");
  // The step's text is captured so that the layer error can quote it when the step runs; the
  // picture is loaded on every run.
  return [path, invert, text](CardDocument& doc, const StepTarget& target, Random&) {
    Bitmap32& layer = MaskTarget(doc, target, text);
    MaskBitmap(layer, LoadPicture(path), invert);
  };
}

CardStep ParseUnmask(std::string_view value, const std::string& text) {
  // Any non-empty value is rejected.
  if (!value.empty()) BadStepValue(text, "unmask (no value)");
  return [text](CardDocument& doc, const StepTarget& target, Random&) {
    ClearMask(MaskTarget(doc, target, text));
  };
}

constexpr CardStepKind kSteps[] = {
    {"selector",
     "selector=solid,RRGGBB (adds a selector of one colour)\n"
     "  selector=gradient,h|v,C1,C2 (adds a selector shaded from C1 at the left (h) or top (v)\n"
     "      towards C2)\n"
     "  selector=texture,FILE,SIZE (adds a selector and tiles the texture FILE over it; SIZE\n"
     "      actual, 10, 15, 20 or 25, per cent of the card's width)",
     ParseSelector},
    {"mask",
     "mask=FILE[,invert] (the greyscale picture FILE as the alpha of the --layer layer,\n"
     "      stretched to it; invert uses its negative)",
     ParseMask},
    {"unmask", "unmask (makes the --layer layer fully opaque again)", ParseUnmask},
};

}  // namespace

std::span<const CardStepKind> SelectorMaskSteps() { return kSteps; }

}  // namespace velmora
