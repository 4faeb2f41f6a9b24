/*
 * Maps card file names and save kinds to formats, builds the Qt filter strings for the open and
 * save dialogs, and reads or writes a card. OpenCardFile sends ".vlm" names (any letter case) to
 * the project reader and all others to the picture reader, while WriteCard sends project saves to
 * the project writer and flattens the card for every picture kind. The tables are constant, and
 * the open filter strings are built once and then kept.
 */
#include "files/CardFiles.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "files/ProjectFile.h"
#include "graphics/Error.h"
#include "graphics/PixelFilters.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// Each index matches the entry's place in SaveFilterText, from 1 to 6.
constexpr SaveFilter kSaveFilters[] = {
    {1, "Greeting Card project (*.vlm)", ".vlm", CardFileKind::kProject},
    {2, "Bitmaps (*.bmp)", ".bmp", CardFileKind::kBmp},
    {3, "JPEG Image File (*.jpg)", ".jpg", CardFileKind::kJpeg},
    {4, "CompuServe GIF Image (*.gif)", ".gif", CardFileKind::kGif},
    {5, "PNG Image (*.png)", ".png", CardFileKind::kPng},
    {6, "TIFF Image (*.tif)", ".tif", CardFileKind::kTiff},
};

// Save writes again what these exact spellings name.
struct SaveName {
  std::string_view extension;
  CardFileKind kind;
};
// Only these spellings count, so "card.Jpg" gives no save kind and is not written again by Save.
constexpr SaveName kSaveNames[] = {
    {".bmp", CardFileKind::kBmp},     {".BMP", CardFileKind::kBmp},
    {".vlm", CardFileKind::kProject}, {".VLM", CardFileKind::kProject},
    {".gif", CardFileKind::kGif},     {".GIF", CardFileKind::kGif},
    {".jpg", CardFileKind::kJpeg},    {".jpeg", CardFileKind::kJpeg},
    {".JPG", CardFileKind::kJpeg},    {".JPEG", CardFileKind::kJpeg},
    {".png", CardFileKind::kPng},     {".PNG", CardFileKind::kPng},
    {".tif", CardFileKind::kTiff},    {".TIF", CardFileKind::kTiff},
    {".tiff", CardFileKind::kTiff},   {".TIFF", CardFileKind::kTiff},
};

// PNG and TIFF names are missing here, so Save is not offered right after such a file is opened.
constexpr std::string_view kOfferedAfterOpening[] = {".gif",  ".GIF", ".JPG", ".jpg", ".JPEG",
                                                     ".jpeg", ".BMP", ".bmp", ".vlm", ".VLM"};

// A project never reaches here from WriteCard, which saves projects before it asks for a format.
PictureFormat FormatOf(CardFileKind kind) {
  switch (kind) {
    case CardFileKind::kBmp:
      return PictureFormat::kBmp;
    case CardFileKind::kJpeg:
      return PictureFormat::kJpeg;
    case CardFileKind::kGif:
      return PictureFormat::kGif;
    case CardFileKind::kPng:
      return PictureFormat::kPng;
    case CardFileKind::kTiff:
    case CardFileKind::kProject:
      break;
  }
  return PictureFormat::kTiff;
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  if (tail.size() > s.size()) return false;
  // The casts to unsigned char keep bytes above 127 from passing negative values to std::tolower.
  return std::equal(tail.begin(), tail.end(), s.end() - tail.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::span<const SaveFilter> SaveFilters() { return kSaveFilters; }

const SaveFilter& SaveFilterOf(CardFileKind kind) {
  for (const SaveFilter& f : kSaveFilters) {
    if (f.kind == kind) return f;
  }
  // Every CardFileKind has an entry above, so the loop returns before it gets here.
  return kSaveFilters[0];
}

namespace {

// The open dialogs' formats in their list order, each with its patterns; the first entry of a
// list gathers every pattern of the entries after it.
struct OpenFilter {
  std::string_view title;
  std::string_view patterns;  // blank-separated, as Qt's filter text takes them
  bool project;
};
constexpr OpenFilter kOpenFilters[] = {
    {"GIF Image", "*.gif", false},
    {"JPEG Image File", "*.jpg *.jpeg", false},
    {"Bitmaps", "*.bmp", false},
    {"Icons", "*.ico", false},
    {"Enhanced Metafiles", "*.emf", false},
    {"Metafiles", "*.wmf", false},
    {"Greeting Card Project", "*.vlm", true},
    {"PNG Image", "*.png", false},
};

std::string BuildOpenFilterText(bool with_projects) {
  std::string all, entries;
  for (const OpenFilter& f : kOpenFilters) {
    if (f.project && !with_projects) continue;
    // Projects lead the list of everything, as the open dialog has always shown it.
    all = f.project ? std::string(f.patterns) + (all.empty() ? "" : " ") + all
                    : all + (all.empty() ? "" : " ") + std::string(f.patterns);
    entries += ";;" + std::string(f.title) + " (" + std::string(f.patterns) + ")";
  }
  return "All supported formats (" + all + ")" + entries;
}

}  // namespace

std::string_view OpenFilterText() {
  // Built once on the first call; the static string outlives every view that is returned.
  static const std::string text = BuildOpenFilterText(true);
  return text;
}

std::string_view PictureFilterText() {
  static const std::string text = BuildOpenFilterText(false);
  return text;
}

std::string_view SaveFilterText() {
  // The same six texts, in the same order, as kSaveFilters, so a filter index chosen in the dialog
  // matches SaveFilter::index.
  return "Greeting Card project (*.vlm);;Bitmaps (*.bmp);;JPEG Image File (*.jpg);;"
         "CompuServe GIF Image (*.gif);;PNG Image (*.png);;TIFF Image (*.tif)";
}

std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash is in a folder name: "/a.b/card" gives "", "card." gives ".", and
  // "/x/.rc" gives ".rc".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot);
}

std::string NameWithExtension(const std::string& typed, std::string_view extension) {
  // "card.JPG" with ".jpg" stays as it is, and "card" becomes "card.jpg".
  if (EndsWithNoCase(typed, extension)) return typed;
  return typed + std::string(extension);
}

std::optional<CardFileKind> SaveKindOf(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  for (const SaveName& n : kSaveNames) {
    if (ext == n.extension) return n.kind;
  }
  return std::nullopt;
}

bool SaveOfferedAfterOpening(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  return std::find(std::begin(kOfferedAfterOpening), std::end(kOfferedAfterOpening), ext) !=
         std::end(kOfferedAfterOpening);
}

bool IsProjectName(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  // The length check asks for the whole extension, so ".xvlm" is not a project.
  return ext.size() == 4 && EndsWithNoCase(ext, ".vlm");
}

void OpenCardFile(CardDocument& doc, const std::string& path) {
  if (IsProjectName(path)) {
    LoadProject(doc, path);  // checks the whole file before the card is replaced
    return;
  }
  // The picture is read before the reset, so a read that throws leaves the card as it was.
  Bitmap32 picture = LoadPicture(path);
  doc.ResetDocument();
  // This is the same outer colour that ApplyProject gives a project's base image.
  picture.set_outer_color(0x7FFFFFFF);
  doc.MutableBaseImage() = std::move(picture);
  doc.Changed();
}

void WriteCard(CardDocument& doc, const std::string& path, CardFileKind kind,
               const SaveOptions& options) {
  if (kind == CardFileKind::kProject) {
    doc.ComposePicture();  // clears the selection, as for a picture
    SaveProject(doc, path);
    return;
  }
  // The caller's options stay unchanged, and the kind decides the format whatever options.format
  // says.
  SaveOptions o = options;
  o.format = FormatOf(kind);
  o.png_alpha = false;
  SavePicture(path, doc.FlatPixels(), o);
}

}  // namespace velmora
