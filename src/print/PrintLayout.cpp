/*
 * Computes where the card sits on the printed sheet, in printer pixels, and keeps the dialog's
 * size fields, zoom text and handle drags consistent with that rectangle. Place picks a rectangle
 * for each placement, using FrontPanel for the folded cards. ShowSize turns a rectangle into field
 * texts, and TypeWidth/TypeHeight turn texts back into a rectangle through CorrectSize, so the
 * rectangle matches the two decimals shown. ResizePicture shapes a rectangle during a handle drag.
 * Every shown size converts through PixelsPerUnit at the printer's dpi.
 */
#include "print/PrintLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "graphics/PixelLoops.h"
#include "graphics/PixelMath.h"

namespace velmora::print {

// Centimetres divide the dpi by 2.54: at 600 dpi one centimetre is about 236.22 printer pixels.
double PixelsPerUnit(SizeUnit unit, double dpi) noexcept {
  return unit == SizeUnit::kInches ? dpi : dpi / 2.54;
}

Bitmap32 MakePageBitmap(IntSize page) {
  // Hundreds of megabytes at a printer's resolution: each row is written once, in parallel.
  Bitmap32 sheet;
  sheet.SetSizeForOverwrite(page.width, page.height);
  const int w = sheet.width(), h = sheet.height();
  // inner is the frame's inner edge, 120 pixels in. Rows between kMargin and inner from the top or
  // bottom are solid frame; the other rows inside the margin get black sides and a white middle.
  const int inner = kMargin + kMarginFrame;
  ForEachRow(sheet, [w, h, inner](Color32* row, int y) {
    // SetSizeForOverwrite leaves the memory uncleared, so every row needs this fill; rows in the
    // outer margin are finished by it.
    std::fill_n(row, w, Color32{0x00FFFFFF});
    if (y < kMargin || y >= h - kMargin) return;
    const bool in_frame = y < inner || y >= h - inner;
    const auto span = [row](int from, int to, Color32 c) {
      // The guard keeps a page narrower than twice the margin from filling a reversed range.
      if (to > from) std::fill(row + from, row + to, c);
    };
    span(kMargin, w - kMargin, 0xFF000000);
    if (!in_frame) span(inner, w - inner, 0xFFFFFFFF);
  });
  return sheet;
}

double PreviewFitScale(IntSize page, IntSize client) noexcept {
  // Empty page or client sizes give 1 instead of dividing by zero.
  if (page.width <= 0 || page.height <= 0 || client.width <= 0 || client.height <= 0) return 1;
  // The aspects decide which side limits, and dividing by 1.2 leaves a border. Example: page
  // 4800x6600 in a 800x600 client is height-limited, 600/6600 ≈ 0.0909, shown at ≈ 0.0758.
  const double scale = double(page.width) / page.height >= double(client.width) / client.height
                           ? double(client.width) / page.width
                           : double(client.height) / page.height;
  return scale / 1.2;
}

// Each notch multiplies or divides by 1.1; only zooming in is capped.
double WheelIn(double scale) noexcept { return std::min(scale * 1.1, kMaxPreviewScale); }
double WheelOut(double scale) noexcept { return scale / 1.1; }

// Example: "150 %" gives scale 1.5 and text "150%"; "abc" or "5000" keep a scale of 0.758 and show
// "76%".
std::optional<ScaleText> ReadScaleText(const std::string& text, double scale) {
  std::string digits;
  for (char c : text)
    if (c != '%' && c != ' ') digits += c;
  if (digits.empty()) return std::nullopt;
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters, a sign alone or an overflow mark the value as -1, which falls to the
  // branch that keeps the scale.
  if (error != std::errc() || end != digits.data() + digits.size()) value = -1;
  ScaleText result;
  if (value >= 1 && value <= 2000) {
    result.scale = value / 100.0;
  } else {
    result.scale = scale;
    value = RoundHalfEvenInt(scale * 100);
  }
  result.text = std::to_string(value) + "%";
  return result;
}

IntRect FrontPanel(Placement placement, IntSize page) noexcept {
  const int w = page.width, h = page.height;
  switch (placement) {
    case Placement::kHalfFold:
      // Integer halves: on a 4801-wide landscape sheet the front panel runs from x 2400 to 4801.
      return w >= h ? IntRect{w / 2, 0, w, h} : IntRect{0, h / 2, w, h};
    case Placement::kQuarterFold:
      return {0, 0, w / 2, h / 2};
    default:
      return {0, 0, w, h};
  }
}

namespace {

// The picture fitted inside `panel` less the margin, proportions kept, centred.
FloatRect FitCentred(const IntRect& panel, IntSize picture) {
  // The box shrinks by kMargin on each side but never below 1 pixel, so the aspect test never
  // divides by zero.
  const double bw = std::max(1, panel.width() - 2 * kMargin);
  const double bh = std::max(1, panel.height() - 2 * kMargin);
  const double a = double(picture.width) / picture.height;
  // A picture wider than the box's aspect fills the box width, otherwise its height. Centring in
  // the whole panel equals centring in the box, because the margins are equal.
  const double w = a >= bw / bh ? bw : bh * a;
  const double h = a >= bw / bh ? bw / a : bh;
  const double left = panel.left + (panel.width() - w) / 2;
  const double top = panel.top + (panel.height() - h) / 2;
  return {left, top, left + w, top + h};
}

}  // namespace

PlacedPicture Place(Placement placement, IntSize page, IntSize picture, FloatPoint centre,
                    const FloatRect& custom) {
  const double pw = page.width, ph = page.height;
  // Picture sides are clamped to 1, so a zero height cannot give an infinite aspect.
  const double w = std::max(1, picture.width), h = std::max(1, picture.height);
  const double a = w / h;
  switch (placement) {
    case Placement::kActual:
      // One picture pixel per printer pixel, centred on the preview's visible centre; nothing
      // keeps it on the sheet.
      return {{centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2}};
    case Placement::kFit:
      // 200 is the two margins together. Example: page 4800x6600 and picture 1000x500 (aspect 2)
      // fill the width, giving 100,100 to 4700,2400.
      if (a >= pw / ph) return {{kMargin, kMargin, pw - kMargin, kMargin + (pw - 200) / a}};
      return {{kMargin, kMargin, kMargin + (ph - 200) * a, ph - kMargin}};
    case Placement::kStretch:
      // Fills the area inside the margin and ignores the picture's proportions.
      return {{kMargin, kMargin, pw - kMargin, ph - kMargin}};
    case Placement::kCustom:
      return {custom};
    case Placement::kHalfFold:
    case Placement::kQuarterFold:
      return {FitCentred(FrontPanel(placement, page), {int(w), int(h)}),
              placement == Placement::kQuarterFold};
  }
  // Reached only for a value outside the enum's listed members.
  return {custom};
}

std::string FieldText(double value) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A value whose fixed text does not fit 64 characters shows as "0.00".
  return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

namespace {

std::optional<double> FieldValue(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  const auto [end, error] = std::from_chars(first, last, value);
  // Only blanks are trimmed, so a leading '+', a unit or a decimal comma fails. The negated range
  // test also rejects NaN and infinity.
  if (error != std::errc() || end != last || !(value >= 0 && value <= kMaxSizeValue))
    return std::nullopt;
  return value;
}

// The rectangle from the two fields: left and top stay.
void CorrectSize(SizeFields& fields, const SizeRules& rules) {
  const double k = PixelsPerUnit(rules.unit, rules.dpi);
  // An unreadable field counts as 0, which gives a zero-width or zero-height rectangle.
  const double width = FieldValue(fields.width).value_or(0);
  const double height = FieldValue(fields.height).value_or(0);
  fields.rect.right = fields.rect.left + width * k;
  fields.rect.bottom = fields.rect.top + height * k;
}

double Aspect(IntSize picture) {
  return double(std::max(1, picture.width)) / std::max(1, picture.height);
}

SizeFields Typed(SizeFields fields, const std::string& text, const SizeRules& rules, bool width) {
  const auto value = FieldValue(text);
  // Invalid text is not stored, so the field keeps its previous text and the rectangle stays.
  if (!value) return fields;
  (width ? fields.width : fields.height) = text;
  if (rules.keep_proportions) {
    const double a = Aspect(rules.picture);
    (width ? fields.height : fields.width) = FieldText(width ? *value / a : *value * a);
  }
  // The typed text itself is kept unformatted, but the rectangle is always rebuilt from both field
  // texts.
  CorrectSize(fields, rules);
  return fields;
}

}  // namespace

SizeFields TypeWidth(SizeFields fields, const std::string& text, const SizeRules& rules) {
  return Typed(std::move(fields), text, rules, true);
}

SizeFields TypeHeight(SizeFields fields, const std::string& text, const SizeRules& rules) {
  return Typed(std::move(fields), text, rules, false);
}

SizeFields ShowSize(SizeFields fields, const SizeRules& rules) {
  const double k = PixelsPerUnit(rules.unit, rules.dpi);
  // Sizes are rounded to whole pixels and made positive, so a flipped rectangle still shows
  // positive sizes.
  const double width = std::abs(double(RoundHalfEven(fields.rect.right - fields.rect.left)));
  const double height = std::abs(double(RoundHalfEven(fields.rect.top - fields.rect.bottom)));
  // Each field is written in turn; a changed text acts as if typed.
  const std::string width_text = FieldText(width / k);
  // Rewriting a field rebuilds the rectangle from its two-decimal text. At 600 dpi in centimetres,
  // 1000 px shows "4.23" and the right edge moves to left + 999.21. With Keep Proportions the
  // width step already rewrites the height text, so the height step runs only when the rounded
  // height differs from it.
  if (width_text != fields.width) fields = TypeWidth(std::move(fields), width_text, rules);
  const std::string height_text = FieldText(height / k);
  if (height_text != fields.height) fields = TypeHeight(std::move(fields), height_text, rules);
  return fields;
}

FloatRect ResizePicture(const FloatRect& old_rect, const FloatRect& proposed, unsigned edges,
                        bool about_centre, bool keep_proportions, IntSize picture) noexcept {
  // A move has no edges and is taken unchanged.
  if (edges == kDragNone) return proposed;
  FloatRect rect = proposed;
  if (about_centre) {
    const double cx = (old_rect.left + old_rect.right) / 2;
    const double cy = (old_rect.top + old_rect.bottom) / 2;
    double half_width = (old_rect.right - old_rect.left) / 2;
    double half_height = (old_rect.bottom - old_rect.top) / 2;
    // Only the dragged edges set a new half-size from the old centre; the others keep their old
    // half-size.
    if (edges & kDragLeft) half_width = cx - proposed.left;
    if (edges & kDragRight) half_width = proposed.right - cx;
    if (edges & kDragTop) half_height = cy - proposed.top;
    if (edges & kDragBottom) half_height = proposed.bottom - cy;
    // The clamp stops an edge dragged past the centre from flipping the rectangle.
    half_width = std::max(half_width, 2.0);
    half_height = std::max(half_height, 2.0);
    rect = {cx - half_width, cy - half_height, cx + half_width, cy + half_height};
  }
  // The height follows the width, so a drag of only the top or bottom edge is undone. Example:
  // width 1000 on a 1000x500 picture gives height 500.
  if (keep_proportions)
    rect.bottom =
        rect.top + double(RoundHalfEven(std::abs(rect.right - rect.left) / Aspect(picture)));
  return rect;
}

}  // namespace velmora::print
