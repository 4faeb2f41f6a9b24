/*
 * Shared helpers for the card steps: resolving a step's target to a writable bitmap, splitting a
 * value at commas, reading colours and bounded numbers, and raising one Error text that quotes the
 * whole step for any bad value.
 */
#include "document/CardStep.h"

#include <cctype>
#include <charconv>

#include "graphics/Error.h"

namespace velmora {

Bitmap32* StepTargetBitmap(CardDocument& doc, const StepTarget& target) {
  // The base image is reached through MutableBaseImage and a layer through MutableBitmap, so
  // resolving the target already raises that picture's pixel version.
  if (!target.is_layer()) return &doc.MutableBaseImage();
  Layer* layer = doc.FindLayer(target.layer_id);
  BitmapLayer* bitmap = layer ? layer->AsBitmap() : nullptr;
  return bitmap ? &bitmap->MutableBitmap() : nullptr;
}

void BadStepValue(const std::string& text, std::string_view expected) {
  throw Error("bad value in step '" + text + "': expected " + std::string(expected));
}

std::vector<std::string_view> SplitAtCommas(std::string_view value) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t comma = value.find(',', start);
    // When no comma is left, comma is npos and substr takes the rest; an empty value gives one
    // empty part, and a trailing comma gives a final empty part.
    parts.push_back(value.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

Color32 ParseStepColour(std::string_view value, const std::string& text) {
  if (value.size() != 6) BadStepValue(text, "a colour RRGGBB (red first, hexadecimal)");
  uint32_t rgb = 0;
  for (const char c : value) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      BadStepValue(text, "a colour RRGGBB (red first, hexadecimal)");
    }
    // Each digit shifts the total four bits up: "FF8000" gives 0xFF8000, and the opaque byte then
    // makes 0xFFFF8000.
    rgb = rgb * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(c))
                                  ? c - '0'
                                  : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return 0xFF000000u | rgb;
}

int ParseStepNumber(std::string_view value, int low, int high, const std::string& text,
                    std::string_view expected) {
  int v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // from_chars stops at the first non-digit, so the end check rejects trailing text such as
  // "12px"; a value past int sets ec.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || v < low ||
      v > high) {
    BadStepValue(text, expected);
  }
  return v;
}

}  // namespace velmora
