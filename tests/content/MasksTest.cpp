// The masks as the mask command reads them: large greyscale pictures that keep the middle of a
// layer (white) and clear its corners (black).

#include <gtest/gtest.h>

#include <filesystem>

#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kData = VELMORA_DATA_DIR;

TEST(MasksTest, EveryMaskIsGreyLargeAndKeepsTheMiddle) {
  int masks = 0;
  for (const auto& entry : fs::directory_iterator(kData / "Masks")) {
    SCOPED_TRACE(entry.path().filename().string());
    ++masks;
    // Short names: the dialog shows them under 65-pixel thumbnails.
    EXPECT_LE(entry.path().stem().string().size(), 10u);
    const Bitmap32 mask = LoadPicture(entry.path().string());
    // Stretched with nearest sampling, a small mask would show steps on a photo.
    ASSERT_EQ(mask.width(), 1024);
    ASSERT_EQ(mask.height(), 1024);
    bool grey = true;
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        const Color32 c = mask.Pixel(x, y);
        grey = grey && RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
      }
    }
    // Grey, so the mask's alpha rule gives exactly its grey level.
    EXPECT_TRUE(grey);
    EXPECT_GE(RedOf(mask.Pixel(512, 512)), 250u);
    for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 1023}, {1023, 1023}}) {
      EXPECT_LE(RedOf(mask.Pixel(x, y)), 5u) << x << ", " << y;
    }
  }
  EXPECT_GT(masks, 0);
}

}  // namespace
}  // namespace velmora
