/*
 * Implements the services the content generators share. It holds a registry filled by static
 * FolderRegistration objects and a seeded SplitMix64 generator. It loads fonts from fixed file
 * paths, caching each family per font, and converts between QImage and Bitmap32 for the program's
 * writers. It also reads clip-art lists, checks licences and rasterises SVG through the
 * rsvg-convert process. FontFamily locks a mutex around its cache, and RasteriseSvg takes scratch
 * names from an atomic counter, so overlapping calls do not share a file.
 */
#include "ContentSupport.h"

#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora::content {
namespace {

// A function-local static is built on first call, so registrations made by other files' static
// initialisers find it constructed whatever the initialisation order.
std::vector<FolderGenerator>& Registry() {
  static std::vector<FolderGenerator> generators;
  return generators;
}

struct FontSource {
  Font font;
  const char* file;
};
// FontFile scans this table in order; a Font without an entry here throws "unknown font".
constexpr FontSource kFonts[] = {
    {Font::kDancingScript, "/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf"},
    {Font::kDancingScriptBold, "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf"},
    {Font::kLobsterTwo, "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Regular.otf"},
    {Font::kLobsterTwoBold, "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Bold.otf"},
    {Font::kLobsterTwoItalic, "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Italic.otf"},
    {Font::kGaramond, "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf"},
    {Font::kGaramondItalic, "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf"},
    {Font::kEmoji, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
};

// Reads the whole file in binary, so the text is byte for byte what is on disk.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The registry's order is the order in which static initialisers run across files, which the
// language does not fix between translation units.
FolderRegistration::FolderRegistration(std::string_view folder, Generator make) {
  Registry().push_back({folder, std::move(make)});
}

// The span views the vector directly, so it stays valid only while no further registration grows
// it.
std::span<const FolderGenerator> FolderGenerators() { return Registry(); }

// --- random numbers ----------------------------------------------------------------------------

Rng::Rng(std::string_view seed) : state_(0x9E3779B97F4A7C15ull) {
  // FNV-1a of the seed text.
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : seed) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
  // The seed hash is mixed into a fixed starting state, so equal seed texts always give equal
  // sequences.
  state_ ^= h;
}

// Each step advances the state by a fixed odd increment and then scrambles a copy with two
// xor-shift-multiply rounds, the SplitMix64 output function.
uint64_t Rng::Next() noexcept {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 fill a double's mantissa exactly; the largest result is (2^53 - 1) /
// 2^53, so 1 is never returned.
double Rng::Uniform() noexcept { return double(Next() >> 11) * 0x1.0p-53; }

// For n <= 1 no number is drawn, so the state does not advance; otherwise the top 31 bits are
// taken modulo n, e.g. n = 6 gives 0 .. 5.
int Rng::Below(int n) noexcept { return n <= 1 ? 0 : int((Next() >> 33) % uint64_t(n)); }

// --- fonts -------------------------------------------------------------------------------------

fs::path FontFile(Font font) {
  for (const FontSource& f : kFonts) {
    if (f.font == font) return f.file;
  }
  throw Error("unknown font");
}

// The lock covers the whole load, so each file is added to the font database at most once even
// when calls overlap.
QString FontFamily(Font font) {
  static std::mutex mutex;
  static std::map<Font, QString> families;
  const std::lock_guard lock(mutex);
  if (const auto it = families.find(font); it != families.end()) return it->second;
  const fs::path file = FontFile(font);
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
  // A negative id means Qt could not load the file, which is reported the same way as a file with
  // no family.
  const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (names.isEmpty()) {
    throw Error(file.string() + ": the font cannot be loaded (scripts/install-deps installs it)");
  }
  // Only a successful load is cached; a failure throws, and the next call tries the file again.
  return families[font] = names.first();
}

// --- pictures ----------------------------------------------------------------------------------

Bitmap32 ToBitmap(const QImage& image) {
  // The copy relies on Color32 holding a pixel as the same 32-bit 0xAARRGGBB word a
  // non-premultiplied ARGB32 QImage stores.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Bitmap32 b(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const Color32*>(argb.constScanLine(y));
    std::copy(row, row + argb.width(), b.Row(y));
  }
  return b;
}

QImage ToImage(const Bitmap32& bitmap) {
  // Left uninitialised by QImage; the loop overwrites every row.
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    const Color32* row = bitmap.Row(y);
    std::copy(row, row + bitmap.width(), reinterpret_cast<Color32*>(image.scanLine(y)));
  }
  return image;
}

QImage NewCanvas(int width, int height, QColor fill) {
  // Premultiplied ARGB32 is the format QPainter draws into fastest.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

namespace {

void Save(const QImage& image, const fs::path& path, PictureFormat format, int quality,
          bool opaque) {
  Bitmap32 b = ToBitmap(image);
  // Forcing alpha to 255 keeps the straight RGB and does not composite onto any background, e.g.
  // 0x80FF0000 (half-transparent red) becomes 0xFFFF0000.
  if (opaque) {
    for (int y = 0; y < b.height(); ++y) {
      Color32* row = b.Row(y);
      for (int x = 0; x < b.width(); ++x) row[x] |= 0xFF000000u;
    }
  }
  SaveOptions options;
  options.format = format;
  options.jpeg_quality = quality;
  SavePicture(path.string(), b, options);
}

}  // namespace

void SaveJpeg(const QImage& image, const fs::path& path, int quality) {
  Save(image, path, PictureFormat::kJpeg, quality, true);
}

void SavePng24(const QImage& image, const fs::path& path) {
  Save(image, path, PictureFormat::kPng, 90, true);
}

void SaveBmp32(const QImage& image, const fs::path& path) {
  // The only writer that keeps alpha, so BMP pictures keep their transparency.
  Save(image, path, PictureFormat::kBmp, 90, false);
}

// --- the open clip art -------------------------------------------------------------------------

bool IsPublicDomain(const fs::path& svg) {
  // A plain substring search over the whole file, so the licence attribute must appear with
  // exactly this spelling and quoting.
  const std::string text = ReadFile(svg);
  // openclipart's metadata: <cc:license rdf:resource="http://web.resource.org/cc/PublicDomain"/>,
  // or the CC0 dedication of its later drawings.
  for (const char* licence : {"license rdf:resource=\"http://web.resource.org/cc/PublicDomain\"",
                              "license rdf:resource=\"http://creativecommons.org/publicdomain/"
                              "zero/1.0/\""}) {
    if (text.find(licence) != std::string::npos) return true;
  }
  return false;
}

std::vector<fs::path> ClipArtList(const Context& context, std::string_view list_name) {
  std::ifstream in(context.sources / "lists" / list_name);
  if (!in) throw Error((context.sources / "lists" / list_name).string() + ": cannot be read");
  std::vector<fs::path> files;
  std::string line;
  while (std::getline(in, line)) {
    // Only empty lines and '#' lines are skipped; a line with trailing spaces or a carriage return
    // becomes part of the path and then fails the file check below.
    if (line.empty() || line[0] == '#') continue;
    const fs::path svg = context.clip_art / line;
    // A missing drawing throws rather than being skipped, so one absent file fails the whole
    // folder.
    if (!fs::is_regular_file(svg)) {
      throw Error(svg.string() + ": missing (scripts/install-deps installs openclipart-svg)");
    }
    if (!IsPublicDomain(svg)) {
      throw Error(svg.string() + ": its metadata does not carry the public-domain licence");
    }
    files.push_back(svg);
  }
  return files;
}

QImage RasteriseSvg(const Context& context, const fs::path& svg, int longest_side) {
  // The counter is shared by every call in the process, so concurrent rasterisations write to
  // different scratch files.
  static std::atomic<int> counter{0};
  const fs::path png = context.scratch / ("svg-" + std::to_string(counter++) + ".png");
  const QString side = QString::number(longest_side);
  QProcess rsvg;
  // With both -w and -h set to `side` and the aspect ratio kept, the drawing fits a square, e.g. a
  // 200×100 page at 512 becomes 512×256.
  rsvg.start("rsvg-convert", {"--keep-aspect-ratio", "-w", side, "-h", side, "-o",
                              QString::fromStdString(png.string()),
                              QString::fromStdString(svg.string())});
  // Failure to start, a timeout after 60 s, a crash or a nonzero exit code all throw with
  // rsvg-convert's error text.
  if (!rsvg.waitForFinished(60000) || rsvg.exitStatus() != QProcess::NormalExit ||
      rsvg.exitCode() != 0) {
    throw Error(svg.string() + ": rsvg-convert failed: " +
                rsvg.readAllStandardError().trimmed().toStdString());
  }
  QImage image(QString::fromStdString(png.string()));
  // The scratch file is removed before the check, so a failed read leaves no file behind.
  fs::remove(png);
  if (image.isNull()) throw Error(svg.string() + ": rsvg-convert wrote no picture");
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace velmora::content
