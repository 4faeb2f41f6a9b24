// The ready cards and greeting plates as the build made them: of the sizes the album and the
// greetings page are designed for.

#include <gtest/gtest.h>

#include <filesystem>

#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct FolderSize {
  const char* folder;
  int width, height;
  bool either_way;  // portrait or landscape
};

TEST(PictureSizesTest, CardsAndPlatesAreOfTheirFoldersSizes) {
  for (const FolderSize& rule :
       {FolderSize{"Cards", 1800, 1200, true}, FolderSize{"Captions", 640, 260, false}}) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / rule.folder)) {
      ++pictures;
      const Bitmap32 picture = LoadPicture(entry.path().string());
      const bool turned = rule.either_way && picture.height() > picture.width();
      EXPECT_EQ(picture.width(), turned ? rule.height : rule.width) << entry.path();
      EXPECT_EQ(picture.height(), turned ? rule.width : rule.height) << entry.path();
    }
    EXPECT_GT(pictures, 0) << rule.folder;
  }
}

}  // namespace
}  // namespace velmora
