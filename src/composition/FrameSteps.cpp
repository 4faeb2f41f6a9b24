/*
 * Parses "frame=FILE,PCT" into a card step that, when run, loads the tile file and frames either
 * the base image or the --layer bitmap layer, growing it by the frame on every side.
 */
#include "composition/FrameSteps.h"

#include <charconv>
#include <string>

#include "composition/Frames.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr std::string_view kExpected = "frame=FILE,PCT with PCT 1..35";

CardStep ParseFrame(std::string_view value, const std::string& text) {
  // The file name may hold commas: the size is after the last one.
  const size_t comma = value.rfind(',');
  // Example: "a,b.png,12" splits at the last comma into path "a,b.png" and digits "12"; a comma at
  // position 0 would leave an empty file name, so it is refused.
  if (comma == std::string_view::npos || comma == 0) BadStepValue(text, kExpected);
  const std::string_view digits = value.substr(comma + 1);
  int percent = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
  // from_chars must use every digit, so "12x" and an empty size are refused, as is any size
  // outside kMinFramePercent..kMaxFramePercent.
  if (ec != std::errc() || end != digits.data() + digits.size() || percent < kMinFramePercent ||
      percent > kMaxFramePercent) {
    BadStepValue(text, kExpected);
  }
  const std::string path(value.substr(0, comma));
  return [path, percent](CardDocument& doc, const StepTarget& target, Random&) {
    // The tile is loaded on every run and before the target is checked, so an unreadable file
    // fails the step even when the layer is gone.
    const Bitmap32 tile = LoadPicture(path);
    if (!target.is_layer()) {
      FrameBaseImage(doc, tile, percent);
      return;
    }
    Layer* layer = doc.FindLayer(target.layer_id);
    // AsBitmap gives null for a layer that is not a bitmap, which is refused in the same way as a
    // missing one.
    if (!layer || !layer->AsBitmap()) throw Error("the layer of --layer is gone");
    FrameLayerBitmap(*layer->AsBitmap(), tile, percent);
  };
}

constexpr CardStepKind kSteps[] = {
    {"frame",
     "frame=FILE,PCT (a picture frame built from the frame tile FILE round the target, PCT\n"
     "      1..35 per cent of its width on every side; the target grows by the frame)",
     ParseFrame},
};

}  // namespace

std::span<const CardStepKind> FrameSteps() { return kSteps; }

}  // namespace velmora
