#pragma once

#include <optional>
#include <string>

#include "graphics/Bitmap32.h"
#include "graphics/Geometry.h"

// Where the card goes on the printed sheet. Everything is in printer pixels; sizes shown to the
// user are converted with the printer's own resolution, so a typed 10 cm prints 10 cm on any
// printer.
namespace velmora::print {

enum class Placement { kActual, kFit, kStretch, kCustom, kHalfFold, kQuarterFold };
enum class SizeUnit { kCentimetres, kInches };

// The frame drawn on the preview and the margin every automatic placement keeps.
inline constexpr int kMargin = 100;
inline constexpr int kMarginFrame = 20;
inline constexpr double kMaxPreviewScale = 20.0;
inline constexpr double kMaxSizeValue = 30000.0;

// The preview's sheet: transparent white, a black frame kMarginFrame wide whose outer edge lies
// kMargin inside the edges, opaque white inside it.
Bitmap32 MakePageBitmap(IntSize page);

// Printer pixels per centimetre or per inch at `dpi`.
double PixelsPerUnit(SizeUnit unit, double dpi) noexcept;

// The preview zoom that shows the whole page in a client area, with some room around it.
double PreviewFitScale(IntSize page, IntSize client) noexcept;
// One wheel notch: in, at most kMaxPreviewScale, or out.
double WheelIn(double scale) noexcept;
double WheelOut(double scale) noexcept;

// The zoom list's text after the user typed `text`: blanks and '%' dropped, 1..2000 percent
// taken, anything else keeps `scale`. Nothing when no text is left (the typing goes on).
struct ScaleText {
  double scale = 1;
  std::string text;  // the percentage followed by "%"
};
std::optional<ScaleText> ReadScaleText(const std::string& text, double scale);

// The picture's rectangle for an automatic placement. `centre` is the centre of the visible part
// of the preview, in page pixels (used by kActual only). kCustom keeps `custom`.
struct PlacedPicture {
  FloatRect rect;
  // Printed turned half a turn (the front of a quarter-fold card).
  bool upside_down = false;
};
PlacedPicture Place(Placement placement, IntSize page, IntSize picture, FloatPoint centre,
                    const FloatRect& custom = {});

// The panel of the sheet that becomes the card's front once folded (the whole page for the
// flat placements). Half-fold: the longer side is halved, the half that stays in front is the
// right one (landscape sheet) or the lower one (portrait sheet). Quarter-fold: the upper half is
// folded back behind the lower one, then the left half forward over the right; the front is
// the upper left quarter, seen turned half a turn.
IntRect FrontPanel(Placement placement, IntSize page) noexcept;

// The two "Exact Size" fields as they are shown (two decimals), and the rectangle they give.
struct SizeFields {
  FloatRect rect;
  std::string width, height;
};
struct SizeRules {
  IntSize picture;  // the card, for Keep Proportions
  SizeUnit unit = SizeUnit::kCentimetres;
  double dpi = 600;
  bool keep_proportions = true;
};
// A value as the field shows it, two decimals.
std::string FieldText(double value);
// Shows the rectangle's size in the fields; writing each field whose text changes re-derives the
// rectangle from the shown values, as typing it would.
SizeFields ShowSize(SizeFields fields, const SizeRules& rules);
// The user typed into the width or height field. Text that is no number from 0 to
// kMaxSizeValue leaves everything as it was.
SizeFields TypeWidth(SizeFields fields, const std::string& text, const SizeRules& rules);
SizeFields TypeHeight(SizeFields fields, const std::string& text, const SizeRules& rules);

// The edges a handle drag moves.
enum DragEdges : unsigned {
  kDragNone = 0,
  kDragLeft = 1,
  kDragTop = 2,
  kDragRight = 4,
  kDragBottom = 8
};
// A handle resize of the picture from `old_rect` to `proposed` (a move has no edges): with
// `about_centre` (Ctrl) the picture grows or shrinks symmetrically about its old centre, each
// half-size at least 2; with Keep Proportions the bottom follows the width.
FloatRect ResizePicture(const FloatRect& old_rect, const FloatRect& proposed, unsigned edges,
                        bool about_centre, bool keep_proportions, IntSize picture) noexcept;

}  // namespace velmora::print
