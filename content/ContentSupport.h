#pragma once

// What the generators of the program's decorative material share: their registration, seeded
// random numbers, the open fonts, pictures between QImage and the program's own writers, and the
// open clip art rasterised from its SVG files.

#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Bitmap32.h"

namespace velmora::content {

namespace fs = std::filesystem;

// Where a generator reads its inputs and writes its folder.
struct Context {
  fs::path out;       // the folder being made; empty at the start, renamed into place when done
  fs::path sources;   // the generator's sources in the project (content/): lists, texts
  fs::path clip_art;  // the open clip art's SVG folder (/usr/share/openclipart/svg)
  fs::path scratch;   // a scratch folder of this run, removed at the end
};

// A generator: makes one data folder. Throws Error when it cannot.
using Generator = std::function<void(const Context&)>;

struct FolderGenerator {
  std::string_view folder;  // the data folder's name ("Decor"), also the generator file's name
  Generator make;
};

// Registers a generator; each folders/<Folder>.cpp registers its own with one static
// FolderRegistration, so the table is what the build holds.
class FolderRegistration {
 public:
  FolderRegistration(std::string_view folder, Generator make);
};
std::span<const FolderGenerator> FolderGenerators();

// --- random numbers ----------------------------------------------------------------------------

// A small deterministic generator (SplitMix64) seeded from a text, so every picture draws the
// same numbers in every build whatever else changes.
class Rng {
 public:
  explicit Rng(std::string_view seed);
  uint64_t Next() noexcept;
  // Uniform in [0, 1).
  double Uniform() noexcept;
  double Range(double low, double high) noexcept { return low + (high - low) * Uniform(); }
  // Uniform in 0 .. n - 1 (n >= 1).
  int Below(int n) noexcept;

 private:
  uint64_t state_;
};

// --- fonts -------------------------------------------------------------------------------------

// The open fonts the material is lettered in, loaded from their Debian files (never from the
// system's font configuration, so the result does not depend on what else is installed).
enum class Font : uint8_t {
  kDancingScript,      // script, regular
  kDancingScriptBold,  // script, bold
  kLobsterTwo,         // display script
  kLobsterTwoBold,
  kLobsterTwoItalic,
  kGaramond,       // book serif, regular
  kGaramondItalic,
  kEmoji,  // Noto Color Emoji: motifs the clip art lacks
};
// The family name to give QFont for `font`; loads its file on first use. Throws Error naming
// the file when it is missing (scripts/install-deps installs the packages).
QString FontFamily(Font font);
// The font's file, for the credits.
fs::path FontFile(Font font);

// --- pictures ----------------------------------------------------------------------------------

// Pixels of a QImage as a Bitmap32 (0xAARRGGBB, straight alpha) and back.
Bitmap32 ToBitmap(const QImage& image);
QImage ToImage(const Bitmap32& bitmap);
// A new ARGB32 picture filled with `fill` (premultiplied format, ready for QPainter).
QImage NewCanvas(int width, int height, QColor fill);
// Writes through the program's own writers, so the files are what the program writes.
void SaveJpeg(const QImage& image, const fs::path& path, int quality);
void SavePng24(const QImage& image, const fs::path& path);  // alpha dropped
void SaveBmp32(const QImage& image, const fs::path& path);  // 32 bits, alpha kept

// --- the open clip art -------------------------------------------------------------------------

// The SVG files a list names (one path a line, relative to the clip-art folder; blank lines and
// lines starting with '#' are skipped), each checked: a file that is missing or whose metadata
// does not carry the public-domain licence throws Error naming it.
std::vector<fs::path> ClipArtList(const Context& context, std::string_view list_name);
bool IsPublicDomain(const fs::path& svg);
// The drawing rendered by rsvg-convert so that its longer side is `longest_side` pixels, with
// its transparency. Throws Error when rsvg-convert fails.
QImage RasteriseSvg(const Context& context, const fs::path& svg, int longest_side);

}  // namespace velmora::content
