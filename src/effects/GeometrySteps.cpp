/*
 * Turns the text of one geometry step into a GeometryStep closure, checking the whole value before
 * any picture is touched. ParseGeometryStep looks the id up in kSteps and calls either the entry's
 * make function (no value) or its parse function (the text after the '='). The parse helpers
 * report a malformed value only by throwing the local BadValue, and ParseGeometryStep alone turns
 * that into an Error carrying the step's usage text. ParseResizeStep, GeometryStepWorksOnRows and
 * GeometryStepUsage read the same table and parsers, so help, parsing and the row test agree on
 * the ids.
 */
#include "effects/GeometrySteps.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "effects/GeometryTransforms.h"
#include "effects/PerspectiveCorrection.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

// Degrees beyond a full turn either way are rejected, not reduced.
constexpr int kMaxDegrees = 360;
// Corners further out than this are surely a typing error (and would overflow the arithmetic).
constexpr int kMaxCorner = 1000000;

// A step's value does not fit its syntax.
struct BadValue {};

// Always yields at least one part: "" gives one empty part and "a,,b" gives "a", "", "b", so
// callers check the count and ParseInt rejects empty parts.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Accepts only a whole decimal integer within lo..hi: from_chars takes no leading space or '+', so
// " 5", "+5", "5x" and "" throw BadValue, as does a number outside int's range (ec is set).
int ParseInt(std::string_view s, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) {
    throw BadValue{};
  }
  return v;
}

GeometryStep Turn(TurnDirection direction) {
  return [direction](Bitmap32&& b) { return Rotated90(b, direction); };
}

// Flips in place and hands back the same bitmap, so no second picture is made.
GeometryStep Mirror(FlipDirection direction) {
  return [direction](Bitmap32&& b) {
    Flip(b, direction);
    return std::move(b);
  };
}

// "90" gives a bilinear turn by 90 degrees and "90,nearest" a nearest-neighbour one; "90,bilinear"
// is accepted as the explicit default, while any other second part or a third part is BadValue.
GeometryStep ParseRotate(std::string_view value) {
  const auto parts = Split(value, ',');
  if (parts.size() > 2) throw BadValue{};
  const int degrees = ParseInt(parts[0], -kMaxDegrees, kMaxDegrees);
  StretchFilter filter = StretchFilter::kLinear;
  if (parts.size() == 2) {
    if (parts[1] == "nearest") {
      filter = StretchFilter::kNearest;
    } else if (parts[1] != "bilinear") {
      throw BadValue{};
    }
  }
  return [degrees, filter](Bitmap32&& b) {
    const Location whole{0, 0, float(b.width()), float(b.height())};
    return RotateByAngle(b, whole, degrees, filter).bitmap;
  };
}

// "640x480,spline" splits into "640x480" and "spline", then into "640" and "480"; the filter name
// is looked up in ResampleMethods, so the tool takes the same ids as the Image Size dialog's list.
ResizeStep ParseResizeValue(std::string_view value) {
  const auto parts = Split(value, ',');
  if (parts.size() != 2) throw BadValue{};
  const auto size = Split(parts[0], 'x');
  if (size.size() != 2) throw BadValue{};
  const int w = ParseInt(size[0], 1, kMaxPictureSide);
  const int h = ParseInt(size[1], 1, kMaxPictureSide);
  const ResampleMethod* method = FindResampleMethod(parts[1]);
  if (!method) throw BadValue{};
  return {{w, h}, method->filter};
}

GeometryStep ParseResize(std::string_view value) {
  // Parsing happens once, when the step is built; CheckPictureSize runs each time the step is
  // applied.
  return [resize = ParseResizeValue(value)](Bitmap32&& b) {
    CheckPictureSize(resize.size.width, resize.size.height, "resize");
    return Resized(b, resize.size.width, resize.size.height, resize.filter);
  };
}

GeometryStep ParsePerspective(std::string_view value) {
  const auto parts = Split(value, ',');
  if (parts.size() != 8) throw BadValue{};
  Corners corners;
  for (int i = 0; i < 4; ++i) {
    corners[i] = {ParseInt(parts[2 * i], -kMaxCorner, kMaxCorner),
                  ParseInt(parts[2 * i + 1], -kMaxCorner, kMaxCorner)};
  }
  // Corners whose corrected size at scale 1.0 is under one pixel either way are refused at parse
  // time.
  const PixelSize size = CorrectedSize(corners, 1.0);
  if (size.width < 1 || size.height < 1) throw BadValue{};
  return
      [corners](Bitmap32&& b) { return CorrectPerspective(b, corners, 1.0, true, std::nullopt); };
}

// Each kSteps entry sets exactly one of parse and make; ParseGeometryStep decides by parse alone.
struct StepSyntax {
  std::string_view id;
  std::string_view usage;                         // after the id
  GeometryStep (*parse)(std::string_view value);  // null: the step takes no value
  GeometryStep (*make)();                         // for a step without a value
  bool per_row = false;                           // see GeometryStepWorksOnRows
};

const StepSyntax kSteps[] = {
    {"rotate-cw", " (a quarter turn clockwise)", nullptr,
     [] { return Turn(TurnDirection::kClockwise); }},
    {"rotate-ccw", " (a quarter turn counterclockwise)", nullptr,
     [] { return Turn(TurnDirection::kCounterclockwise); }},
    {"flip-vertical", " (top to bottom)", nullptr,
     [] { return Mirror(FlipDirection::kTopToBottom); }},
    {"flip-horizontal", " (left to right)", nullptr,
     [] { return Mirror(FlipDirection::kLeftToRight); }, true},
    {"rotate", "=DEG[,nearest] (DEG -360..360, clockwise; bilinear unless nearest)", ParseRotate,
     nullptr},
    {"resize", "=WxH,FILTER (W, H 1..32000; FILTER nearest, bilinear or spline)", ParseResize,
     nullptr},
    {"perspective",
     "=X0,Y0,X1,Y1,X2,Y2,X3,Y3 (the corners top-left, top-right, bottom-right, bottom-left in "
     "pixels)",
     ParsePerspective, nullptr},
};

}  // namespace

std::optional<GeometryStep> ParseGeometryStep(const std::string& text) {
  // Without '=' the id is the whole text; the value is everything after the first '=' and may
  // contain more.
  const size_t eq = text.find('=');
  const std::string_view id = std::string_view(text).substr(0, eq);
  for (const StepSyntax& step : kSteps) {
    if (step.id != id) continue;
    const bool has_value = eq != std::string::npos;
    // Only BadValue is translated here; an Error thrown by a parser itself passes through
    // unchanged.
    try {
      if (!step.parse) {
        if (has_value) throw BadValue{};
        return step.make();
      }
      if (!has_value) throw BadValue{};
      return step.parse(std::string_view(text).substr(eq + 1));
    } catch (const BadValue&) {
      // For example "rotate-cw=1" gives "bad value in step 'rotate-cw=1': expected rotate-cw (a
      // quarter turn clockwise)".
      throw Error("bad value in step '" + text + "': expected " + std::string(step.id) +
                  std::string(step.usage));
    }
  }
  return std::nullopt;
}

std::optional<ResizeStep> ParseResizeStep(const std::string& text) {
  constexpr std::string_view kPrefix = "resize=";
  // "resize" alone, any other step and a malformed value all give nullopt rather than an
  // exception.
  if (!std::string_view(text).starts_with(kPrefix)) return std::nullopt;
  try {
    return ParseResizeValue(std::string_view(text).substr(kPrefix.size()));
  } catch (const BadValue&) {
    return std::nullopt;  // ParseGeometryStep gives the message
  }
}

bool GeometryStepWorksOnRows(const std::string& text) {
  for (const StepSyntax& step : kSteps) {
    // The whole text must equal the id, so only a valueless step can match; unknown text is false.
    if (step.id == text) return step.per_row;
  }
  return false;
}

std::vector<std::string> GeometryStepUsage() {
  std::vector<std::string> lines;
  for (const StepSyntax& step : kSteps)
    lines.push_back(std::string(step.id) + std::string(step.usage));
  return lines;
}

}  // namespace velmora
