// The frame tiles: square, opaque, and repeating left to right without a seam, since the frame
// builder lays them end to end along every side.

#include <gtest/gtest.h>

#include <filesystem>

#include "Seams.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kFrames = fs::path(VELMORA_DATA_DIR) / "SFrames";

double SeamBound(const Seam& seam) { return 1.5 * seam.inside95 + 1; }

TEST(SFramesTest, TilesAreSquareOpaqueAndRepeatAlongTheFrame) {
  int tiles = 0;
  for (const auto& entry : fs::directory_iterator(kFrames)) {
    const fs::path& file = entry.path();
    const Bitmap32 tile = LoadPicture(file.string());
    ++tiles;
    EXPECT_EQ(tile.width(), 128) << file;
    EXPECT_EQ(tile.height(), 128) << file;
    bool opaque = true;
    for (int y = 0; y < tile.height(); ++y) {
      for (int x = 0; x < tile.width(); ++x) opaque = opaque && AlphaOf(tile.Pixel(x, y)) == 255;
    }
    EXPECT_TRUE(opaque) << file;
    // The columns that meet between two tiles are an ordinary pair of neighbours, which may be
    // among the most different ones inside; a bead or a stripe cut short jumps by tens of levels.
    const Seam seam = SeamOf(tile, tile.width(), true);
    EXPECT_LE(seam.across, SeamBound(seam))
        << file.filename() << ": the ends differ by " << seam.across << " against " << seam.inside95
        << " inside";
  }
  EXPECT_GE(tiles, 12);
}

// The measure finds a real seam: a tile cut short through its beads, strands or stripes.
TEST(SFramesTest, ATileCutShortShowsItsSeam) {
  for (const char* name : {"02 Gold beads.png", "11 Rope.png", "13 Candy stripe.png"}) {
    const Bitmap32 tile = LoadPicture((kFrames / name).string());
    const Seam seam = SeamOf(tile, 120, true);
    EXPECT_GT(seam.across, SeamBound(seam)) << name;
  }
}

}  // namespace
}  // namespace velmora
