/*
 * Binds each effect routine to an EffectAction whose form says whether it works on whole 32-bit
 * pixels (kArgb) or only on colour (kRgb), in which case RunEffect wraps it in ApplyRgbEffect. Two
 * tables draw on these actions: BrowserEffects, with nine entries for the browser, and StepTable,
 * with the command-line steps, their value names and their ranges. ParseEffectStep turns "id" or
 * "id=value" into an EffectStep, checks the value against the ranges and throws an Error that
 * carries the usage line. ApplyEffectStep then calls the run function chosen at parse time.
 */
#include "effects/EffectTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "effects/BlurEffects.h"
#include "effects/ColorAdjust.h"
#include "effects/ColorEffects.h"
#include "effects/Colorize.h"
#include "effects/DistortEffects.h"
#include "effects/NoiseEffects.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

using Params = const EffectParams&;

// Each routine once, with its parameters unpacked.
constexpr EffectAction kBlur{[](Bitmap32& b, Params p, Random&) { SplitBlur(b, p[0]); },
                             EffectForm::kRgb};
// The noise and spray routines are the only ones that draw from the generator they are given.
constexpr EffectAction kColorNoise{
    [](Bitmap32& b, Params p, Random& r) { AddColorNoise(b, p[0], r); }, EffectForm::kRgb};
constexpr EffectAction kMonoNoise{
    [](Bitmap32& b, Params p, Random& r) { AddMonoNoise(b, p[0], r); }, EffectForm::kRgb};
constexpr EffectAction kGrayscale{[](Bitmap32& b, Params, Random&) { MakeGrayscale(b); },
                                  EffectForm::kRgb};
constexpr EffectAction kInvert{[](Bitmap32& b, Params, Random&) { InvertColors(b); },
                               EffectForm::kRgb};
// The browser inverts the 32-bit target in place, alpha kept, instead of going through a
// picture without alpha: on the base image the alpha bytes stay as they were.
constexpr EffectAction kInvertArgb{[](Bitmap32& b, Params, Random&) { InvertColors(b); },
                                   EffectForm::kArgb};
constexpr EffectAction kMosaic{[](Bitmap32& b, Params p, Random&) { Mosaic(b, p[0]); },
                               EffectForm::kRgb};
constexpr EffectAction kSpray{[](Bitmap32& b, Params p, Random& r) { Spray(b, p[0], r); },
                              EffectForm::kRgb};
// Wave passes its three parameters in the order of its step values: amount, inference, style.
constexpr EffectAction kWave{[](Bitmap32& b, Params p, Random&) { Wave(b, p[0], p[1], p[2]); },
                             EffectForm::kRgb};
// The kArgb adjustments get the target directly: no alpha is saved, restored or made opaque around
// them.
constexpr EffectAction kBrightness{
    [](Bitmap32& b, Params p, Random&) { AdjustBrightness(b, p[0]); }, EffectForm::kArgb};
constexpr EffectAction kContrast{[](Bitmap32& b, Params p, Random&) { AdjustContrast(b, p[0]); },
                                 EffectForm::kArgb};
constexpr EffectAction kBalanceFast{
    [](Bitmap32& b, Params p, Random&) { BalanceFast(b, p[0], p[1], p[2]); }, EffectForm::kArgb};
constexpr EffectAction kBalanceQuality{
    [](Bitmap32& b, Params p, Random&) { BalanceQuality(b, p[0], p[1], p[2]); }, EffectForm::kArgb};

// ----- Command-line steps

using StepRun = decltype(EffectStep::run);

// Each instantiation is a plain function with its action fixed at compile time, so it can be
// stored in a StepSyntax without captured state.
template <const EffectAction& kAction>
void RunAction(Bitmap32& target, TargetKind kind, Params params, Random& random) {
  RunEffect(target, kind, kAction, params, random);
}

// Sepia and colorize take the target kind themselves instead of going through RunEffect.
void RunSepia(Bitmap32& target, TargetKind kind, Params, Random&) { Sepia(target, kind); }

void RunColorize(Bitmap32& target, TargetKind kind, Params p, Random&) {
  // ParseColor leaves the six hexadecimal digits as one integer, at most 0xFFFFFF.
  Colorize(target, kind, static_cast<Color32>(p[0]));
}

// kNone takes no "=" part, kColor six hexadecimal digits, kIntegers a comma-separated list.
enum class ValueKind : uint8_t { kNone, kColor, kIntegers };

struct StepValue {
  std::string_view name;  // empty: no further value
  // Inclusive bounds checked by ParseIntegers; for the colour value they are never checked or
  // printed.
  int min, max;
};

struct StepSyntax {
  std::string_view id;
  ValueKind kind;
  std::array<StepValue, 3> values;
  StepRun run;
  // True only for grayscale, sepia, colorize, the tone and balance steps, and invert; it is copied
  // into the EffectStep.
  bool per_pixel = false;
};

// A noise amount of 511 already spreads the offsets over -255..255.
constexpr StepValue kNoiseAmount{"AMOUNT", 1, 511};
constexpr StepValue kTone{"AMOUNT", -255, 255};
constexpr StepValue kSize{"SIZE", 1, kMaxPictureSide};
// The balance steps share one set of three values.
constexpr std::array<StepValue, 3> kBalance = {
    {{"RED", -255, 255}, {"GREEN", -255, 255}, {"BLUE", -255, 255}}};

const std::vector<StepSyntax>& StepTable() {
  // Lookup takes the first entry whose id matches exactly, and EffectStepUsage lists the steps in
  // this order.
  static const std::vector<StepSyntax> table = {
      {"grayscale", ValueKind::kNone, {}, RunAction<kGrayscale>, true},
      {"sepia", ValueKind::kNone, {}, RunSepia, true},
      {"colorize", ValueKind::kColor, {{{"RRGGBB", 0, 0xFFFFFF}}}, RunColorize, true},
      {"brightness", ValueKind::kIntegers, {kTone}, RunAction<kBrightness>, true},
      {"contrast", ValueKind::kIntegers, {kTone}, RunAction<kContrast>, true},
      {"balance-fast", ValueKind::kIntegers, kBalance, RunAction<kBalanceFast>, true},
      {"balance-quality", ValueKind::kIntegers, kBalance, RunAction<kBalanceQuality>, true},
      {"color-noise", ValueKind::kIntegers, {kNoiseAmount}, RunAction<kColorNoise>},
      {"mono-noise", ValueKind::kIntegers, {kNoiseAmount}, RunAction<kMonoNoise>},
      {"blur", ValueKind::kIntegers, {{{"DISTANCE", 0, kMaxPictureSide}}}, RunAction<kBlur>},
      {"spray", ValueKind::kIntegers, {{{"RADIUS", 0, kMaxPictureSide}}}, RunAction<kSpray>},
      {"mosaic", ValueKind::kIntegers, {kSize}, RunAction<kMosaic>},
      {"wave",
       ValueKind::kIntegers,
       {{{"AMOUNT", 1, kMaxPictureSide}, {"INFERENCE", -1000, 1000}, {"STYLE", 0, 2}}},
       RunAction<kWave>},
      {"invert", ValueKind::kNone, {}, RunAction<kInvert>, true},
  };
  return table;
}

// Names are filled from the front, so this count is the number of values a step expects (0 for
// kNone).
int ValueCount(const StepSyntax& s) {
  return static_cast<int>(std::count_if(s.values.begin(), s.values.end(),
                                        [](const StepValue& v) { return !v.name.empty(); }));
}

// Builds, for example, "brightness=AMOUNT (AMOUNT -255..255)", "balance-fast=RED,GREEN,BLUE (RED
// -255..255, ...)", or "colorize=RRGGBB (six hexadecimal digits)".
std::string Usage(const StepSyntax& s) {
  std::string usage(s.id);
  if (s.kind == ValueKind::kNone) return usage;
  const int n = ValueCount(s);
  std::string ranges;
  for (int i = 0; i < n; ++i) {
    const StepValue& v = s.values[i];
    usage.append(i == 0 ? "=" : ",").append(v.name);
    ranges.append(i == 0 ? " (" : ", ").append(v.name).append(" ");
    ranges.append(std::to_string(v.min)).append("..").append(std::to_string(v.max));
  }
  if (s.kind == ValueKind::kColor) return usage.append(" (six hexadecimal digits)");
  return usage.append(ranges).append(")");
}

// The message quotes the whole value, not just the part that failed.
[[noreturn]] void BadValue(const StepSyntax& s, std::string_view value) {
  throw Error("bad value '" + std::string(value) + "' for effect step '" + std::string(s.id) +
              "': expected " + Usage(s));
}

// The whole of text as an integer, or false.
bool ParseInt(std::string_view text, int base, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
  // The whole text must be consumed, so "12x" and "" fail; from_chars takes a leading "-" but no
  // "+" or spaces, and a value out of int range sets ec.
  return !text.empty() && ec == std::errc() && ptr == end;
}

EffectParams ParseIntegers(const StepSyntax& s, std::string_view value) {
  EffectParams params{};
  const int n = ValueCount(s);
  std::string_view rest = value;
  for (int i = 0; i < n; ++i) {
    // The last value takes the rest, commas included, so a fourth value such as "5,20,1,9" for
    // wave fails when "1,9" is parsed.
    const size_t comma = i + 1 < n ? rest.find(',') : std::string_view::npos;
    const std::string_view part = rest.substr(0, comma);
    if (!ParseInt(part, 10, params[i]) || params[i] < s.values[i].min ||
        params[i] > s.values[i].max) {
      BadValue(s, value);
    }
    if (i + 1 < n) {
      // Too few values fail here: "wave=5" parses 5 but finds no comma before the second value.
      if (comma == std::string_view::npos) BadValue(s, value);
      rest.remove_prefix(comma + 1);
    }
  }
  return params;
}

EffectParams ParseColor(const StepSyntax& s, std::string_view value) {
  EffectParams params{};
  // The digits are checked first because from_chars in base 16 would also accept a leading minus
  // sign, as in "-00001".
  const bool hex = value.size() == 6 && std::all_of(value.begin(), value.end(), [](char c) {
                     return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
  if (!hex || !ParseInt(value, 16, params[0])) BadValue(s, value);
  return params;
}

}  // namespace

void RunEffect(Bitmap32& target, TargetKind kind, const EffectAction& action,
               const EffectParams& params, Random& random) {
  // A kArgb routine sees the full pixels, and the kind plays no part.
  if (action.form == EffectForm::kArgb) {
    action.routine(target, params, random);
    return;
  }
  // A kRgb routine runs inside ApplyRgbEffect, so the alpha is kept, or made opaque on a base
  // image.
  ApplyRgbEffect(target, kind, [&](Bitmap32& picture) { action.routine(picture, params, random); });
}

const std::vector<EffectEntry>& BrowserEffects() {
  // The table order is the grid order of the browser. The two parameter sets differ only for wave,
  // and each build rank is distinct.
  static const std::vector<EffectEntry> table = {
      {"blur", "Blur", "Blur.bmp", kBlur, {1}, {1}, 1},
      {"color-noise", "Color Noise", "Color Noise.bmp", kColorNoise, {70}, {70}, 4},
      {"contrast", "Contrast", "Contrast.bmp", kContrast, {90}, {90}, 0},
      {"grayscale", "Grayscale", "GrayScale.bmp", kGrayscale, {}, {}, 6},
      {"invert", "Invert", "Invert.bmp", kInvertArgb, {}, {}, 7},
      {"mono-noise", "Mono Noise", "Mono Noise.bmp", kMonoNoise, {70}, {70}, 5},
      {"mosaic", "Mosaic", "Mosaic.bmp", kMosaic, {5}, {5}, 3},
      {"spray", "Spray", "Spray.bmp", kSpray, {7}, {7}, 2},
      {"wave", "Wave", "Wave.bmp", kWave, {27, 20, 1}, {7, 20, 1}, 8},
  };
  return table;
}

// Sorted by build rank: contrast, blur, spray, mosaic, color-noise, mono-noise, grayscale, invert,
// wave. The ranks are distinct, so std::sort gives one fixed order.
std::vector<const EffectEntry*> ThumbnailBuildOrder() {
  std::vector<const EffectEntry*> order;
  for (const EffectEntry& e : BrowserEffects()) order.push_back(&e);
  std::sort(order.begin(), order.end(), [](const EffectEntry* a, const EffectEntry* b) {
    return a->build_rank < b->build_rank;
  });
  return order;
}

EffectStep ParseEffectStep(const std::string& text) {
  const size_t eq = text.find('=');
  // Without "=", find gives npos and the whole text becomes the id.
  const std::string_view id = std::string_view(text).substr(0, eq);
  const auto& table = StepTable();
  const auto it =
      std::find_if(table.begin(), table.end(), [id](const StepSyntax& s) { return s.id == id; });
  if (it == table.end()) throw Error("unknown effect step '" + std::string(id) + "'");
  const StepSyntax& s = *it;
  const bool has_value = eq != std::string::npos;
  const std::string_view value =
      has_value ? std::string_view(text).substr(eq + 1) : std::string_view();
  // A value must be present exactly when the step takes one: "grayscale=" and a bare "brightness"
  // are both rejected.
  if (has_value != (s.kind != ValueKind::kNone)) BadValue(s, value);
  EffectParams params{};
  if (s.kind == ValueKind::kColor) params = ParseColor(s, value);
  if (s.kind == ValueKind::kIntegers) params = ParseIntegers(s, value);
  // The id returned views the static table, not the text, so it outlives the parsed string.
  return {s.id, params, s.run, s.per_pixel};
}

void ApplyEffectStep(const EffectStep& step, Bitmap32& target, TargetKind kind, Random& random) {
  step.run(target, kind, step.params, random);
}

std::vector<std::string> EffectStepUsage() {
  std::vector<std::string> lines;
  // One usage line per step, in table order.
  for (const StepSyntax& s : StepTable()) lines.push_back(Usage(s));
  return lines;
}

}  // namespace velmora
