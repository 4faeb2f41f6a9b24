// The textures: 512 x 512 tiles that repeat without a visible seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Seams.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kTextures = fs::path(VELMORA_DATA_DIR) / "Textures";

// The wrap edge falls on a JPEG block boundary (512 is a whole number of blocks), where the two
// sides are quantised apart; at quality 90 that adds up to about two levels to the mean
// difference there, more than inside a block. A seam in noise or a cut motif is ten levels and
// more.
constexpr double kJpegTolerance = 2.0;

std::vector<fs::path> Textures() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kTextures)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(TexturesTest, TilesRepeatWithoutASeam) {
  const auto files = Textures();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const Bitmap32 tile = LoadPicture(file.string());
    ASSERT_EQ(tile.width(), 512) << file;
    ASSERT_EQ(tile.height(), 512) << file;
    for (const bool columns : {true, false}) {
      const Seam seam = SeamOf(tile, 512, columns);
      EXPECT_LE(seam.across, seam.inside95 + kJpegTolerance)
          << file.filename() << (columns ? ": left and right edges" : ": top and bottom edges")
          << " differ by " << seam.across << " against " << seam.inside95 << " inside";
    }
  }
}

// The measure finds a real seam: half of a noise texture, repeated, shows its cut.
TEST(TexturesTest, HalfATileShowsItsSeam) {
  for (const char* name :
       {"01 Cream paper.jpg", "17 Blue watercolour.jpg", "11 White marble.jpg"}) {
    const Bitmap32 tile = LoadPicture((kTextures / name).string());
    for (const bool columns : {true, false}) {
      const Seam seam = SeamOf(tile, 256, columns);
      EXPECT_GT(seam.across, seam.inside95 + kJpegTolerance) << name;
    }
  }
}

}  // namespace
}  // namespace velmora
