// The card wizard's designs as the build made them: each is a card of the wizard's size whose
// mask is black in one window the design surrounds and white away from it, after the JPEG round
// trip the files went through.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The wizard's intensity of a mask pixel.
int Intensity(Color32 c) {
  return (61 * int((c >> 16) & 0xFF) + 174 * int((c >> 8) & 0xFF) + 21 * int(c & 0xFF)) >> 8;
}

TEST(ACTest, EachMaskIsBlackInItsWindowAndWhiteAwayFromIt) {
  int designs = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / "AC")) {
    if (entry.path().extension() != ".jpg") continue;
    ++designs;
    const std::string name = entry.path().filename().string();
    const Bitmap32 design = LoadPicture(entry.path().string());
    const Bitmap32 mask = LoadPicture(entry.path().string() + ".jpeg");
    const bool portrait = design.height() > design.width();
    EXPECT_EQ(design.width(), portrait ? 1200 : 1800) << name;
    EXPECT_EQ(design.height(), portrait ? 1800 : 1200) << name;
    ASSERT_EQ(mask.width(), design.width()) << name;
    ASSERT_EQ(mask.height(), design.height()) << name;
    // The window: the dark part of the mask.
    int left = mask.width(), right = -1, top = mask.height(), bottom = -1;
    int64_t dark = 0;
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        if (Intensity(mask.Pixel(x, y)) >= 64) continue;
        ++dark;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << name << ": no window";
    // The photo is the card's subject, and the design surrounds it.
    EXPECT_GT(dark, int64_t(mask.PixelCount()) / 6) << name;
    EXPECT_LT(dark, int64_t(mask.PixelCount()) * 4 / 5) << name;
    const int margin = std::min(mask.width(), mask.height()) / 25;
    EXPECT_TRUE(left >= margin && top >= margin && right < mask.width() - margin &&
                bottom < mask.height() - margin)
        << name << ": the window reaches the card's edge";
    EXPECT_LE(Intensity(mask.Pixel((left + right) / 2, (top + bottom) / 2)), 8) << name;
    // Away from the window (a few pixels for the feathered edge) the design is kept whole.
    constexpr int kEdge = 4;
    int lightest_outside = 255;
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        if (x >= left - kEdge && x <= right + kEdge && y >= top - kEdge && y <= bottom + kEdge) {
          continue;
        }
        lightest_outside = std::min(lightest_outside, Intensity(mask.Pixel(x, y)));
      }
    }
    EXPECT_GE(lightest_outside, 240) << name;
  }
  EXPECT_GE(designs, 10);
}

}  // namespace
}  // namespace velmora
