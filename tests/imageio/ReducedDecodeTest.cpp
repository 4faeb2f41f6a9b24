#include <gtest/gtest.h>

#include "TestFiles.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using testing::TempFolder;

// A JPEG decoded for a box comes at the smallest n/8 whose size covers the picture fitted into
// the box. libjpeg rounds each scaled side up: n/8 of 801 x 601 is ceil(801 n / 8) x
// ceil(601 n / 8).
TEST(LoadPictureForSize, ChoosesTheSmallestJpegScaleThatCoversTheFittedSize) {
  struct Case {
    IntSize picture;
    IntSize box;
    IntSize fitted;   // worked by hand: proportions kept, halves to even, never enlarged
    IntSize decoded;  // the smallest n/8 at least that large
  };
  const Case cases[] = {
      {{800, 600}, {65, 65}, {65, 49}, {100, 75}},         // n = 1
      {{800, 600}, {100, 100}, {100, 75}, {100, 75}},      // exactly 1/8
      {{800, 600}, {101, 101}, {101, 76}, {200, 150}},     // just over: n = 2
      {{800, 600}, {300, 300}, {300, 225}, {300, 225}},    // n = 3
      {{800, 600}, {301, 1000}, {301, 226}, {400, 300}},   // n = 4
      {{800, 600}, {1000, 76}, {101, 76}, {200, 150}},     // the height limits
      {{800, 600}, {799, 799}, {799, 599}, {800, 600}},    // only the full size covers it
      {{800, 600}, {2000, 2000}, {800, 600}, {800, 600}},  // never enlarged
      {{800, 600}, {0, -5}, {1, 1}, {100, 75}},            // a box side below 1 counts as 1
      {{801, 601}, {101, 101}, {101, 76}, {101, 76}},      // 1/8 rounded up
      {{801, 601}, {202, 202}, {202, 152}, {301, 226}},    // 2/8 is 201 x 151: n = 3
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("photo.jpg");
    SavePicture(path, Bitmap32(c.picture.width, c.picture.height, 0xFF4080C0));
    const ReducedPicture r = LoadPictureForSize(path, c.box.width, c.box.height);
    const IntSize decoded{r.picture.width(), r.picture.height()};
    EXPECT_EQ(r.full, c.picture);
    EXPECT_EQ(decoded, c.decoded) << c.box.width << " x " << c.box.height;
    const Bitmap32 thumbnail = LoadThumbnail(path, c.box.width, c.box.height);
    EXPECT_EQ((IntSize{thumbnail.width(), thumbnail.height()}), c.fitted)
        << c.box.width << " x " << c.box.height;
    EXPECT_NEAR(int(GreenOf(thumbnail.Pixel(0, 0))), 0x80, 2);
  }
}

// Formats without a reduced decode come in full; the thumbnail is still the fitted size, and a
// BMP keeps LoadPicture's alpha rule.
TEST(LoadPictureForSize, OtherFormatsDecodeInFull) {
  TempFolder folder;
  const std::string png = folder.File("wide.png");
  SavePicture(png, Bitmap32(400, 100, 0xFF102030));
  const ReducedPicture r = LoadPictureForSize(png, 50, 50);
  EXPECT_EQ((IntSize{r.picture.width(), r.picture.height()}), (IntSize{400, 100}));
  const Bitmap32 thumbnail = LoadThumbnail(png, 50, 50);
  EXPECT_EQ((IntSize{thumbnail.width(), thumbnail.height()}), (IntSize{50, 12}));  // 12.5
  EXPECT_EQ(thumbnail.Pixel(25, 6), 0xFF102030u);

  const std::string bmp = folder.File("clear.bmp");
  SavePicture(bmp, Bitmap32(4, 4, 0x00FF0000));  // every alpha byte 0: meant opaque
  EXPECT_EQ(LoadPictureForSize(bmp, 2, 2).picture.Pixel(0, 0), 0xFFFF0000u);
}

TEST(LoadPictureForSize, DamagedJpegFailsNamingTheFile) {
  TempFolder folder;
  const std::string path = folder.File("cut.jpg");
  SavePicture(path, Bitmap32(640, 480, 0xFF808080));
  std::vector<uint8_t> bytes = testing::ReadBytes(path);
  bytes.resize(bytes.size() * 2 / 3);
  testing::WriteBytes(path, bytes);
  for (int box : {65, 2000}) {
    try {
      LoadThumbnail(path, box, box);
      ADD_FAILURE() << "decoded a cut JPEG for " << box;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), path + ": truncated");
    }
  }
}

}  // namespace
}  // namespace velmora
