// The border patterns: small opaque tiles, each different, each showing its motif in the
// border list's icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MaterialPreview.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

Bitmap32 LoadPattern(int n) {
  return LoadPicture(std::string(VELMORA_DATA_DIR) + "/Patterns/pat" + std::to_string(n) + ".bmp");
}

// The largest difference in any channel between two pixels of the picture.
int Contrast(const Bitmap32& p) {
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const Color32 c = p.Pixel(x, y);
      const int channels[3] = {int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c))};
      for (int i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], channels[i]);
        high[i] = std::max(high[i], channels[i]);
      }
    }
  }
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

TEST(PatternsTest, TilesAreSmallOpaqueAndShowTheirMotifInTheIcon) {
  std::vector<Bitmap32> seen;
  for (int n = 1; n <= 38; ++n) {
    const Bitmap32 tile = LoadPattern(n);
    EXPECT_GE(std::min(tile.width(), tile.height()), 8) << n;
    EXPECT_LE(std::max(tile.width(), tile.height()), 24) << n;
    // The border copies the tile with its alpha; a transparent pixel would be a hole in it.
    bool opaque = true;
    for (int y = 0; y < tile.height(); ++y) {
      for (int x = 0; x < tile.width(); ++x) opaque = opaque && AlphaOf(tile.Pixel(x, y)) == 255;
    }
    EXPECT_TRUE(opaque) << "pat" << n;
    // The icon's 16 x 16 pixels (the tile's top-left corner, enlarged) hold more than one plain
    // colour: ink and ground both show.
    Bitmap32 icon = PatternIcon(tile);
    Bitmap32 shown(std::min(16, 2 * tile.width() - 1), std::min(16, 2 * tile.height() - 1));
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) shown.SetPixel(x, y, icon.Pixel(x, y));
    }
    EXPECT_GE(Contrast(shown), 40) << "pat" << n << "'s icon shows no motif";
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_FALSE(SamePixels(seen[i], tile)) << "pat" << n << " repeats pat" << i + 1;
    }
    seen.push_back(tile);
  }
}

}  // namespace
}  // namespace velmora
