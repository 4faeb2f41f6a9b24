// The data folders as the build made them: each exists with its number of files, every picture
// opens with the program's own reader, and each folder keeps the conventions its users rely on.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kData = VELMORA_DATA_DIR;

std::vector<fs::path> FilesOf(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kData / folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Extension(const fs::path& p) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

struct FolderRule {
  const char* folder;
  int min_files, max_files;                // the pictures (or texts) it holds
  std::set<std::string> extensions;        // in lower case
};

const FolderRule kFolders[] = {
    {"Decor", 40, 80, {".png"}},
    {"Textures", 20, 30, {".jpg"}},
    {"Masks", 16, 20, {".png", ".jpg", ".bmp"}},
    {"SFrames", 12, 16, {".png", ".jpg", ".bmp"}},
    {"Patterns", 38, 38, {".bmp"}},
    {"Captions", 24, 30, {".png", ".jpg"}},
    {"BDG", 7, 7, {".txt"}},
    {"AC", 20, 24, {".jpg", ".jpeg"}},  // 10 to 12 designs, each with its mask
    {"Cards", 12, 16, {".jpg"}},
};

TEST(ContentTest, EveryFolderHoldsItsFilesAndEveryPictureOpens) {
  for (const FolderRule& rule : kFolders) {
    ASSERT_TRUE(fs::is_directory(kData / rule.folder)) << rule.folder;
    const auto files = FilesOf(rule.folder);
    EXPECT_GE(int(files.size()), rule.min_files) << rule.folder;
    EXPECT_LE(int(files.size()), rule.max_files) << rule.folder;
    for (const fs::path& file : files) {
      EXPECT_TRUE(rule.extensions.count(Extension(file))) << file;
      if (Extension(file) == ".txt") continue;
      try {
        const Bitmap32 picture = LoadPicture(file.string());
        EXPECT_FALSE(picture.empty()) << file;
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
}

// Clip art is keyed by the colour of its pixel (1, h - 1): that colour is the background, just
// off white, and the drawing never has it, so cutting it out leaves the whole drawing.
TEST(ContentTest, ClipArtIsKeyedByItsBottomLeftPixel) {
  constexpr Color32 kKey = 0xFFFEFEFE;
  for (const fs::path& file : FilesOf("Decor")) {
    const Bitmap32 picture = LoadPicture(file.string());
    ASSERT_GE(picture.height(), 2) << file;
    EXPECT_EQ(picture.Pixel(1, picture.height() - 1), kKey) << file;
    // Opaque everywhere (the key does the cutting), and the drawing is more than a speck.
    int64_t drawing = 0;
    bool opaque = true;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const Color32 c = picture.Pixel(x, y);
        opaque = opaque && (c >> 24) == 0xFF;
        drawing += c != kKey;
      }
    }
    EXPECT_TRUE(opaque) << file;
    EXPECT_GT(drawing, int64_t(picture.PixelCount() / 20)) << file;
  }
}

TEST(ContentTest, PatternsAreNumberedOneToThirtyEight) {
  std::set<std::string> expected, found;
  for (int n = 1; n <= 38; ++n) expected.insert("pat" + std::to_string(n) + ".bmp");
  for (const fs::path& file : FilesOf("Patterns")) found.insert(file.filename().string());
  EXPECT_EQ(found, expected);
}

TEST(ContentTest, EveryDesignHasItsMaskOfTheSameSize) {
  int designs = 0;
  for (const fs::path& file : FilesOf("AC")) {
    if (file.extension() != ".jpg") continue;
    ++designs;
    const fs::path mask = file.string() + ".jpeg";
    ASSERT_TRUE(fs::exists(mask)) << mask;
    const Bitmap32 design = LoadPicture(file.string()), alpha = LoadPicture(mask.string());
    EXPECT_EQ(design.width(), alpha.width()) << file;
    EXPECT_EQ(design.height(), alpha.height()) << file;
  }
  EXPECT_GE(designs, 10);
  EXPECT_LE(designs, 12);
}

TEST(ContentTest, GreetingTextsAreTheSevenSubjectsInUtf8) {
  std::set<std::string> found;
  for (const fs::path& file : FilesOf("BDG")) {
    found.insert(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(QString::fromUtf8(bytes.data(), int(bytes.size())).toUtf8().toStdString(), bytes)
        << file << " is not valid UTF-8";
  }
  EXPECT_EQ(found, (std::set<std::string>{"NewYear.txt", "Birthday.txt", "Wedding.txt",
                                          "MotherFather.txt", "ThankYou.txt", "Love.txt",
                                          "Friend.txt"}));
}

}  // namespace
}  // namespace velmora
