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
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "imageio/CodecSupport.h"
#include "imageio/IsolatedRun.h"

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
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
  return std::string(svg, length);
}

// ---- Drawing ----

// Qt aborts when a font is asked for without a QGuiApplication (the window, the tool and the
// fuzzers make one), so without it a drawing that names fonts is refused instead.
void CheckFontsAvailable(const std::string& svg, const std::string& name) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return;
  if (svg.find("text") != std::string::npos || svg.find("font") != std::string::npos) {
    FailPicture(name, "its text cannot be drawn without the Qt GUI application");
  }
}

void QuietSvgWarnings() {
  static std::once_flag once;
  // A damaged drawing is reported as one Error; Qt's warnings about it would only be noise.
  std::call_once(once, [] { QLoggingCategory::setFilterRules("qt.svg.warning=false"); });
}

// The SVG drawn opaque on white: the frame's view box onto its size, or without a frame the
// SVG's own size.
Bitmap32 DrawSvg(const std::string& svg, const std::optional<SvgFrame>& frame,
                 std::string_view title, const std::string& name) {
  CheckFontsAvailable(svg, name);
  QuietSvgWarnings();
  QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), qsizetype(svg.size())));
  if (!renderer.isValid()) FailPicture(name, "damaged " + std::string(title) + " file");
  IntSize size;
  if (frame) {
    renderer.setViewBox(frame->view_box);
    size = frame->size;
  } else {
    size = {renderer.defaultSize().width(), renderer.defaultSize().height()};
  }
  CheckDecodedSize(size.width, size.height, name);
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

}  // namespace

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
  CheckFileSize(bytes.size(), name);
  const SvgFrame frame = EmfFrame(bytes, name);
  CheckDecodedSize(frame.size.width, frame.size.height, name);
  const std::string svg =
      RunIsolated([&] { return EmfToSvg(bytes, name); }, kLimits, name, "damaged EMF file");
  return DrawSvg(svg, frame, "EMF", name);
}

Bitmap32 DecodeWmf(std::span<const uint8_t> bytes, const std::string& name) {
  CheckFileSize(bytes.size(), name);
  // libwmf reads the placeable header itself; the size is taken from it here too, so that it is
  // checked before the child starts.
  const std::optional<WmfPlacement> placement = WmfPlaceable(bytes, name);
  if (placement) CheckDecodedSize(placement->size.width, placement->size.height, name);
  const std::string svg = RunIsolated([&] { return WmfToSvg(bytes, placement, name); }, kLimits,
                                      name, "damaged WMF file");
  return DrawSvg(svg, std::nullopt, "WMF", name);
}

Bitmap32 ReadEmf(ByteSource& source) {
  std::vector<uint8_t> scratch;
  return DecodeEmf(ViewMetafile(source, scratch), source.name());
}

Bitmap32 ReadWmf(ByteSource& source) {
  std::vector<uint8_t> scratch;
  return DecodeWmf(ViewMetafile(source, scratch), source.name());
}

}  // namespace velmora
