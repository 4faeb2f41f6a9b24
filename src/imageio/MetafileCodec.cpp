#include "imageio/MetafileCodec.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "graphics/Error.h"
#include "graphics/Geometry.h"
#include "graphics/PixelMath.h"
#include "imageio/CodecSupport.h"
#include "imageio/IsolatedRun.h"

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/svg.h>
}

namespace velmora {

namespace {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Small pictures and short limits, so the fuzzer spends its time on parsing and stays under its
// own timeout.
constexpr int64_t kMetafileMaxPixels = int64_t{1} << 20;
constexpr IsolationLimits kLimits{2, 3000, uint64_t{1} << 30, size_t{16} << 20};
#else
// A vector picture has no pixels of its own, so a tiny file can state a frame of gigabytes;
// beyond this it is drawn smaller (128 MB of pixels, an A4 page at 300 dpi fits).
constexpr int64_t kMetafileMaxPixels = int64_t{1} << 25;
constexpr IsolationLimits kLimits{5, 10000, uint64_t{1} << 30, size_t{64} << 20};
#endif
// Elements x pixels a drawing may cost; about 2.5 s for full-frame fills on this machine.
constexpr double kMaxDrawWork = double(int64_t{1} << 34);
// Larger files are refused before they are read: real metafiles are far smaller, and the
// converters hold the file and its SVG in memory at once.
constexpr uint64_t kMaxMetafileBytes = uint64_t{64} << 20;
// A WMF without a placeable header states no size.
constexpr double kWmfDefaultSide = 1024;
constexpr double kScreenDpi = 96;
constexpr double kPointsPerInch = 72;  // libwmf's device units

int32_t Le32Signed(std::span<const uint8_t> b, size_t at) noexcept {
  return static_cast<int32_t>(Le32(b, at));
}
int16_t Le16Signed(std::span<const uint8_t> b, size_t at) noexcept {
  return static_cast<int16_t>(Le16(b, at));
}

// Where the picture lies in the converter's SVG, and its size in pixels.
struct SvgFrame {
  QRectF view_box;
  IntSize size;
};

// ---- EMF ----

constexpr size_t kEmfHeaderBytes = 88;

SvgFrame EmfFrame(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() < kEmfHeaderBytes) FailPicture(name, "truncated");
  const uint32_t header_size = Le32(bytes, 4);
  if (header_size < kEmfHeaderBytes || header_size > bytes.size()) {
    FailPicture(name, "damaged EMF header");
  }
  // libemf2svg reads the header's description and pixel format wherever they are said to be
  // (fuzzing found it reading past the end of the file), so they must lie inside the file.
  const auto inside = [&](uint64_t offset, uint64_t length) {
    return length == 0 || offset + length <= bytes.size();
  };
  const bool has_pixel_format = header_size >= 100;
  if (!inside(Le32(bytes, 68), uint64_t{Le32(bytes, 64)} * 2) ||
      (has_pixel_format && !inside(Le32(bytes, 92), Le32(bytes, 88)))) {
    FailPicture(name, "damaged EMF header");
  }
  auto rect = [&](size_t at) {
    return std::array<double, 4>{double(Le32Signed(bytes, at)), double(Le32Signed(bytes, at + 4)),
                                 double(Le32Signed(bytes, at + 8)),
                                 double(Le32Signed(bytes, at + 12))};
  };
  const auto bounds = rect(8);  // device pixels, inclusive
  const auto frame = rect(24);  // 0.01 mm, inclusive
  const double device_x = Le32Signed(bytes, 72), device_y = Le32Signed(bytes, 76);
  const double mm_x = Le32Signed(bytes, 80), mm_y = Le32Signed(bytes, 84);
  // Device pixels in 0.01 mm; a header without a reference device means the screen.
  const bool has_device = device_x > 0 && device_y > 0 && mm_x > 0 && mm_y > 0;
  const double per_x = has_device ? device_x / (mm_x * 100) : kScreenDpi / 2540;
  const double per_y = has_device ? device_y / (mm_y * 100) : kScreenDpi / 2540;
  // libemf2svg draws device pixels moved by the bounds' top left corner.
  const double frame_width = (frame[2] - frame[0]) * per_x;
  const double frame_height = (frame[3] - frame[1]) * per_y;
  if (frame_width >= 0.5 && frame_height >= 0.5) {
    return {QRectF(frame[0] * per_x - bounds[0], frame[1] * per_y - bounds[1], frame_width,
                   frame_height),
            MetafilePictureSize(frame_width, frame_height)};
  }
  const double bounds_width = bounds[2] - bounds[0] + 1;
  const double bounds_height = bounds[3] - bounds[1] + 1;
  if (bounds_width < 1 || bounds_height < 1) FailPicture(name, "the EMF file states no size");
  return {QRectF(0, 0, bounds_width, bounds_height),
          MetafilePictureSize(bounds_width, bounds_height)};
}

// Runs in the child process.
std::string EmfToSvg(std::span<const uint8_t> bytes, const std::string& name) {
  std::vector<char> contents(bytes.begin(), bytes.end());
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("svg");
  options.svgDelimiter = true;
  // EMF+ records come with EMF records drawing the same; libemf2svg draws those fully.
  options.emfplus = false;
  char* svg = nullptr;
  size_t length = 0;
  const int ok = emf2svg(contents.data(), contents.size(), &svg, &length, &options);
  if (!ok || svg == nullptr || length == 0) FailPicture(name, "damaged EMF file");
  return std::string(svg, length);
}

// ---- WMF ----

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableBytes = 22;

// The placeable header's bounding box in points (libwmf's device units) and pixels.
struct WmfPlacement {
  double width_points, height_points;
  IntSize size;
};

std::optional<WmfPlacement> WmfPlaceable(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() < 4 || Le32(bytes, 0) != kPlaceableKey) return std::nullopt;
  if (bytes.size() < kPlaceableBytes) FailPicture(name, "truncated");
  const double width = std::abs(double(Le16Signed(bytes, 10)) - Le16Signed(bytes, 6));
  const double height = std::abs(double(Le16Signed(bytes, 12)) - Le16Signed(bytes, 8));
  const double inch = Le16(bytes, 14);
  if (inch == 0 || width == 0 || height == 0) FailPicture(name, "the WMF file states no size");
  return WmfPlacement{width * kPointsPerInch / inch, height * kPointsPerInch / inch,
                      MetafilePictureSize(width * kScreenDpi / inch, height * kScreenDpi / inch)};
}

// libwmf writes polylines without a fill, and SVG fills a shape with black unless told
// otherwise; a polyline is never filled in a metafile.
std::string WithUnfilledPolylines(std::string svg) {
  static constexpr std::string_view kTag = "<polyline ";
  static constexpr std::string_view kUnfilled = "<polyline fill=\"none\" ";
  for (size_t at = svg.find(kTag); at != std::string::npos; at = svg.find(kTag, at)) {
    svg.replace(at, kTag.size(), kUnfilled);
    at += kUnfilled.size();
  }
  return svg;
}

constexpr size_t kWmfHeaderBytes = 18;

// libwmf allocates a buffer of the largest record's size the header states before it reads a
// record, so a header of a few bytes could make it ask for 8 GB; no record is larger than the
// file.
void CheckWmfHeader(std::span<const uint8_t> bytes, const std::string& name) {
  const size_t at = bytes.size() >= 4 && Le32(bytes, 0) == kPlaceableKey ? kPlaceableBytes : 0;
  if (bytes.size() < at + kWmfHeaderBytes) FailPicture(name, "truncated");
  const uint64_t largest_record = uint64_t{Le32(bytes, at + 12)} * 2;
  if (Le16(bytes, at + 2) != 9 || largest_record > bytes.size() - at) {
    FailPicture(name, "damaged WMF header");
  }
}

// libwmf's SVG device writes every colour as the nearest of the SVG colour names, which turns a
// light blue into aquamarine. Each drawing call is therefore wrapped: before it, a comment holds
// the exact brush, pen and text colours of the call; after it, an end comment. The names the
// call wrote are then replaced with those colours (`WithExactColours`). Only the child process
// runs this, one conversion at a time, so the original functions can live in a static.
wmfFunctionReference original_svg_device;

constexpr std::string_view kColoursMark = "<!--colours ";
constexpr std::string_view kColoursEnd = "<!--/colours-->";

void PutColours(wmfAPI* api, wmfDC* dc) {
  // An unmarked call keeps its names; a lone end mark is only a comment.
  if (dc == nullptr || WMF_DC_BRUSH(dc) == nullptr || WMF_DC_PEN(dc) == nullptr) return;
  const wmfRGB* fill = WMF_BRUSH_COLOR(WMF_DC_BRUSH(dc));
  const wmfRGB* stroke = WMF_PEN_COLOR(WMF_DC_PEN(dc));
  const wmfRGB* text = WMF_DC_TEXTCOLOR(dc);
  wmf_stream_printf(api, WMF_SVG_GetData(api)->out,
                    const_cast<char*>("<!--colours #%02x%02x%02x #%02x%02x%02x #%02x%02x%02x-->"),
                    fill->r, fill->g, fill->b, stroke->r, stroke->g, stroke->b, text->r, text->g,
                    text->b);
}

template <auto kSlot, class Arg>
void WithColours(wmfAPI* api, Arg* arg) {
  PutColours(api, arg->dc);
  (original_svg_device.*kSlot)(api, arg);
  wmf_stream_printf(api, WMF_SVG_GetData(api)->out, const_cast<char*>("<!--/colours-->"));
}

void MarkColours(wmfAPI* api) {
  auto* device = static_cast<wmfFunctionReference*>(api->function_reference);
  original_svg_device = *device;
  using F = wmfFunctionReference;
  device->draw_pie = WithColours<&F::draw_pie, wmfDrawArc_t>;
  device->draw_chord = WithColours<&F::draw_chord, wmfDrawArc_t>;
  device->draw_arc = WithColours<&F::draw_arc, wmfDrawArc_t>;
  device->draw_ellipse = WithColours<&F::draw_ellipse, wmfDrawArc_t>;
  device->draw_line = WithColours<&F::draw_line, wmfDrawLine_t>;
  device->poly_line = WithColours<&F::poly_line, wmfPolyLine_t>;
  device->draw_polygon = WithColours<&F::draw_polygon, wmfPolyLine_t>;
  device->draw_polypolygon = WithColours<&F::draw_polypolygon, wmfPolyPoly_t>;
  device->draw_rectangle = WithColours<&F::draw_rectangle, wmfDrawRectangle_t>;
  device->draw_text = WithColours<&F::draw_text, wmfDrawText_t>;
}

// In the style attributes of `part`, every "<property>:<name>" becomes "<property>:<colour>";
// "none" stays. A text's own characters are left alone.
void ReplaceColourNames(std::string& part, std::string_view property, std::string_view colour) {
  static constexpr std::string_view kStyle = "style=\"";
  const std::string key = std::string(property) + ":";
  for (size_t style = part.find(kStyle); style != std::string::npos;
       style = part.find(kStyle, style + 1)) {
    const size_t style_end = part.find('"', style + kStyle.size());
    if (style_end == std::string::npos) return;
    std::string attribute = part.substr(style, style_end - style);
    for (size_t at = attribute.find(key); at != std::string::npos;
         at = attribute.find(key, at + 1)) {
      const size_t begin = at + key.size();
      size_t end = begin;
      while (end < attribute.size() && std::islower(static_cast<unsigned char>(attribute[end]))) {
        ++end;
      }
      const std::string_view name(attribute.data() + begin, end - begin);
      if (name.empty() || name == "none") continue;
      attribute.replace(begin, end - begin, colour);
    }
    part.replace(style, style_end - style, attribute);
  }
}

// The marked calls' colour names replaced by their exact colours, the marks removed. A text's
// fill is the text colour, any other fill the brush's, a stroke the pen's.
std::string WithExactColours(const std::string& svg) {
  std::string out;
  out.reserve(svg.size());
  size_t at = 0;
  for (;;) {
    const size_t mark = svg.find(kColoursMark, at);
    const size_t mark_end = mark == std::string::npos ? mark : svg.find("-->", mark);
    const size_t end = mark_end == std::string::npos ? mark_end : svg.find(kColoursEnd, mark_end);
    if (end == std::string::npos) break;
    out.append(svg, at, mark - at);
    // "#rrggbb #rrggbb #rrggbb": brush, pen, text.
    const std::string colours =
        svg.substr(mark + kColoursMark.size(), mark_end - mark - kColoursMark.size());
    std::string part = svg.substr(mark_end + 3, end - mark_end - 3);
    if (colours.size() == 23) {
      const bool text = part.find("<text") != std::string::npos;
      ReplaceColourNames(part, "fill", colours.substr(text ? 16 : 0, 7));
      ReplaceColourNames(part, "stroke", colours.substr(8, 7));
    }
    out += part;
    at = end + kColoursEnd.size();
  }
  out.append(svg, at, std::string::npos);
  return out;
}

// libwmf's handle, freed on every way out.
struct WmfApi {
  wmfAPI* api = nullptr;
  ~WmfApi() {
    if (api) wmf_api_destroy(api);
  }
};

// Runs in the child process. The SVG's width and height are the picture's size in pixels.
std::string WmfToSvg(std::span<const uint8_t> bytes, const std::optional<WmfPlacement>& placement,
                     const std::string& name) {
  std::vector<unsigned char> contents(bytes.begin(), bytes.end());
  WmfApi wmf;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&wmf.api, flags, &options) != wmf_E_None) {
    FailPicture(name, "cannot start the WMF reader");
  }
  MarkColours(wmf.api);
  wmfD_Rect drawing{};
  if (wmf_mem_open(wmf.api, contents.data(), long(contents.size())) != wmf_E_None ||
      wmf_scan(wmf.api, 0, &drawing) != wmf_E_None) {
    FailPicture(name, "damaged WMF file");
  }
  wmf_svg_t* device = WMF_SVG_GetData(wmf.api);
  IntSize size;
  if (placement) {
    device->bbox.TL = {0, 0};
    device->bbox.BR = {float(placement->width_points), float(placement->height_points)};
    size = placement->size;
  } else {
    const double width = double(drawing.BR.x) - drawing.TL.x;
    const double height = double(drawing.BR.y) - drawing.TL.y;
    if (!(width > 0 && height > 0)) FailPicture(name, "the WMF file draws nothing");
    const double scale = kWmfDefaultSide / std::max(width, height);
    device->bbox = drawing;
    size = MetafilePictureSize(width * scale, height * scale);
  }
  device->width = unsigned(size.width);
  device->height = unsigned(size.height);
  device->Description = const_cast<char*>("");
  device->out = wmf_stream_create(wmf.api, nullptr);
  if (device->out == nullptr) FailPicture(name, "cannot start the WMF reader");
  wmfD_Rect bbox = device->bbox;
  const bool played = wmf_play(wmf.api, 0, &bbox) == wmf_E_None;
  char* svg = nullptr;
  unsigned long length = 0;
  wmf_stream_destroy(wmf.api, device->out, &svg, &length);
  if (!played || svg == nullptr || length == 0) FailPicture(name, "damaged WMF file");
  return WithExactColours(WithUnfilledPolylines(std::string(svg, length)));
}

// ---- Drawing ----

std::atomic<bool (*)()> font_application_maker{nullptr};

// Qt aborts when a font is asked for without a QGuiApplication (the window and the fuzzers make
// one, the tool when it is asked for), so without it a drawing that names fonts is refused.
void CheckFontsAvailable(const std::string& svg, const std::string& name) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return;
  if (svg.find("text") != std::string::npos || svg.find("font") != std::string::npos) {
    bool (*maker)() = font_application_maker.load();
    if (maker != nullptr && maker()) return;
    FailPicture(name, "its text cannot be drawn without the Qt GUI application");
  }
}

void QuietSvgWarnings() {
  static std::once_flag once;
  // A damaged drawing is reported as one Error; Qt's warnings about it would only be noise.
  std::call_once(once, [] { QLoggingCategory::setFilterRules("qt.svg.warning=false"); });
}

// Start tags: '<' followed by a letter (comments, declarations and end tags are not elements).
int64_t CountElements(const std::string& svg) noexcept {
  int64_t count = 0;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (at + 1 < svg.size() && std::isalpha(static_cast<unsigned char>(svg[at + 1]))) ++count;
  }
  return count;
}

// The SVG drawn opaque on white: the frame's view box onto its size, or without a frame the
// SVG's own size. With a box, it is drawn straight at the size fitted into the box (a vector
// picture needs no reduction afterwards); `full` receives the picture's own size.
Bitmap32 DrawSvg(const std::string& svg, const std::optional<SvgFrame>& frame,
                 std::string_view title, const std::string& name, const std::optional<IntSize>& box,
                 IntSize& full) {
  CheckFontsAvailable(svg, name);
  QuietSvgWarnings();
  QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), qsizetype(svg.size())));
  if (!renderer.isValid()) FailPicture(name, "damaged " + std::string(title) + " file");
  if (frame) {
    renderer.setViewBox(frame->view_box);
    full = frame->size;
  } else {
    full = {renderer.defaultSize().width(), renderer.defaultSize().height()};
  }
  CheckDecodedSize(full.width, full.height, name);
  const IntSize size =
      MetafileDrawnSize(box ? FittedSize(full.width, full.height, box->width, box->height) : full,
                        CountElements(svg));
  Bitmap32 picture(size.width, size.height, 0xFFFFFFFF);
  QImage target(reinterpret_cast<uchar*>(picture.Bits()), picture.width(), picture.height(),
                picture.width() * 4, QImage::Format_RGB32);
  QPainter painter(&target);
  renderer.render(&painter, QRectF(0, 0, picture.width(), picture.height()));
  painter.end();
  MakeOpaque(picture);
  return picture;
}

void CheckFileSize(uint64_t size, const std::string& name) {
  if (size > kMaxMetafileBytes) FailPicture(name, "metafile too large");
}

// The whole file, checked for size before it is read.
std::span<const uint8_t> ViewMetafile(ByteSource& source, std::vector<uint8_t>& scratch) {
  CheckFileSize(source.size(), source.name());
  return source.View(0, source.size(), scratch);
}

Bitmap32 DecodeEmfFor(std::span<const uint8_t> bytes, const std::string& name,
                      const std::optional<IntSize>& box, IntSize& full) {
  CheckFileSize(bytes.size(), name);
  const SvgFrame frame = EmfFrame(bytes, name);
  CheckDecodedSize(frame.size.width, frame.size.height, name);
  const std::string svg =
      RunIsolated([&] { return EmfToSvg(bytes, name); }, kLimits, name, "damaged EMF file");
  return DrawSvg(svg, frame, "EMF", name, box, full);
}

Bitmap32 DecodeWmfFor(std::span<const uint8_t> bytes, const std::string& name,
                      const std::optional<IntSize>& box, IntSize& full) {
  CheckFileSize(bytes.size(), name);
  // libwmf reads the placeable header itself; the size is taken from it here too, so that it is
  // checked before the child starts.
  const std::optional<WmfPlacement> placement = WmfPlaceable(bytes, name);
  CheckWmfHeader(bytes, name);
  if (placement) CheckDecodedSize(placement->size.width, placement->size.height, name);
  const std::string svg = RunIsolated([&] { return WmfToSvg(bytes, placement, name); }, kLimits,
                                      name, "damaged WMF file");
  return DrawSvg(svg, std::nullopt, "WMF", name, box, full);
}

}  // namespace

IntSize MetafileDrawnSize(IntSize size, int64_t elements) noexcept {
  const double work = double(std::max<int64_t>(elements, 1)) * size.width * size.height;
  if (work <= kMaxDrawWork) return size;
  const double scale = std::sqrt(kMaxDrawWork / work);
  return {std::max(1, int(size.width * scale)), std::max(1, int(size.height * scale))};
}

void SetFontApplicationMaker(bool (*maker)()) { font_application_maker.store(maker); }

IntSize MetafilePictureSize(double width, double height) noexcept {
  const double scale = std::min({1.0, kMaxPictureSide / width, kMaxPictureSide / height,
                                 std::sqrt(double(kMetafileMaxPixels) / width / height)});
  // Reduced sides are rounded down, so that their product stays within the limit.
  const auto side = [&](double v) {
    const double scaled = v * scale;
    return int(std::max<int64_t>(1, scale < 1 ? int64_t(scaled) : RoundHalfEven(scaled)));
  };
  return {side(width), side(height)};
}

Bitmap32 DecodeEmf(std::span<const uint8_t> bytes, const std::string& name) {
  IntSize full;
  return DecodeEmfFor(bytes, name, std::nullopt, full);
}

Bitmap32 DecodeWmf(std::span<const uint8_t> bytes, const std::string& name) {
  IntSize full;
  return DecodeWmfFor(bytes, name, std::nullopt, full);
}

Bitmap32 ReadEmf(ByteSource& source) {
  std::vector<uint8_t> scratch;
  return DecodeEmf(ViewMetafile(source, scratch), source.name());
}

Bitmap32 ReadWmf(ByteSource& source) {
  std::vector<uint8_t> scratch;
  return DecodeWmf(ViewMetafile(source, scratch), source.name());
}

Bitmap32 ReadEmfForBox(ByteSource& source, IntSize box, IntSize& full) {
  std::vector<uint8_t> scratch;
  return DecodeEmfFor(ViewMetafile(source, scratch), source.name(), box, full);
}

Bitmap32 ReadWmfForBox(ByteSource& source, IntSize box, IntSize& full) {
  std::vector<uint8_t> scratch;
  return DecodeWmfFor(ViewMetafile(source, scratch), source.name(), box, full);
}

}  // namespace velmora
