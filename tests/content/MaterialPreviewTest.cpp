// The preview routines follow the rules of the features that show the material (worked by hand
// on tiny tiles), and, when VELMORA_PREVIEW_DIR names a folder, write the material as those
// features show it, to look at: every frame built round a photo, the border list's icons and
// each pattern as a border, and each texture tiled over a card at the dialog's default size.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MaterialPreview.h"
#include "graphics/Draw.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A tile whose every pixel tells where it came from: red = x, green = y.
Bitmap32 CoordinateTile(int side) {
  Bitmap32 tile(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) tile.SetPixel(x, y, MakeColor32(255, x, y, 0));
  }
  return tile;
}

Color32 TileAt(int x, int y) { return MakeColor32(255, x, y, 0); }

TEST(MaterialPreviewTest, FrameSizesFollowTheFrameWidth) {
  // 1000 x 500 at 10 %: S = 100, the framed picture 1200 x 700 with the picture at (100, 100).
  const Bitmap32 picture = SamplePhoto(1000, 500);
  const Bitmap32 framed = FramePreview(CoordinateTile(60), picture, 10);
  EXPECT_EQ(framed.width(), 1200);
  EXPECT_EQ(framed.height(), 700);
  EXPECT_EQ(framed.Pixel(100, 100), picture.Pixel(0, 0));
  EXPECT_EQ(framed.Pixel(1099, 599), picture.Pixel(999, 499));
}

// With the frame width equal to the tile's side the canvas is the result, so its pixels can be
// read: a 4-pixel tile round a 40 x 20 picture at 10 % (S = 4) makes a 48 x 28 canvas with
// strips of 12 and 7 tiles squeezed into 40 and 20 pixels.
TEST(MaterialPreviewTest, FrameCornersSplitAlongTheDiagonals) {
  const Bitmap32 framed = FramePreview(CoordinateTile(4), SamplePhoto(40, 20), 10);
  ASSERT_EQ(framed.width(), 48);
  ASSERT_EQ(framed.height(), 28);
  struct Case {
    int x, y;
    Color32 expected;
    const char* what;
  };
  const Case cases[] = {
      {1, 0, TileAt(1, 0), "top-left corner above the diagonal: the top tile"},
      {2, 2, TileAt(2, 2), "top-left corner on the diagonal: the top tile"},
      {0, 1, TileAt(2, 0), "top-left corner below it: the left tile, outer edge outwards"},
      {47, 3, TileAt(3, 0), "top-right corner below the anti-diagonal: the right tile"},
      {44, 0, TileAt(0, 0), "top-right corner on the anti-diagonal: the top tile"},
      {47, 27, TileAt(3, 0), "bottom-right corner on the diagonal: the right tile"},
      {45, 27, TileAt(1, 0), "bottom-right corner left of it: the bottom tile"},
      {0, 27, TileAt(0, 0), "bottom-left corner on the anti-diagonal: the left tile"},
      {3, 27, TileAt(3, 0), "bottom-left corner right of it: the bottom tile"},
      {4, 0, TileAt(0, 0), "the top strip starts with a whole tile"},
      {4, 27, TileAt(0, 0), "the bottom strip: the tile flipped, outer edge at the bottom"},
      {4, 24, TileAt(0, 3), "the bottom strip's inner edge"},
      {47, 4, TileAt(0, 0), "the right strip: the tile turned clockwise"},
      {0, 4, TileAt(3, 0), "the left strip: the tile turned counter-clockwise"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framed.Pixel(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;
  }
}

TEST(MaterialPreviewTest, PatternIconShowsTheTileDoubledFromItsCorner) {
  const Bitmap32 icon = PatternIcon(CoordinateTile(12));
  // Stretched to 23 x 23: icon pixel 15 samples tile pixel floor(15.5 x 12 / 23) = 8.
  EXPECT_EQ(icon.Pixel(0, 0), TileAt(0, 0));
  EXPECT_EQ(icon.Pixel(15, 15), TileAt(8, 8));
  // An 8-pixel tile fills 15 x 15 and leaves the icon's last row and column white.
  const Bitmap32 small = PatternIcon(CoordinateTile(8));
  EXPECT_EQ(small.Pixel(14, 14), TileAt(7, 7));
  EXPECT_EQ(small.Pixel(15, 3), 0xFFFFFFFFu);
}

TEST(MaterialPreviewTest, TexturePageTilesAtTheDefaultShare) {
  // 1000 / 6.7 = 149.25: tiles 149 pixels wide and round(74.5) = 74 high (halves to even),
  // repeating from the top-left corner.
  Bitmap32 texture(200, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) texture.SetPixel(x, y, MakeColor32(255, x, y, 7));
  }
  const Bitmap32 page = TexturePage(texture, 1000, 300);
  EXPECT_EQ(page.Pixel(0, 0), page.Pixel(149, 0));
  EXPECT_EQ(page.Pixel(10, 5), page.Pixel(10 + 5 * 149, 5 + 2 * 74));
  EXPECT_NE(page.Pixel(0, 0), page.Pixel(148, 0));
}

}  // namespace
}  // namespace velmora
