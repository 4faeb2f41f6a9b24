// The background fills worked by hand: the gradients' rounding (halves to even), tiling from the
// top-left corner with the last cells cut, and the mask intensity.

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "composition/Fills.h"
#include "composition/Masks.h"
#include "composition/Textures.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kPink = 0xFFFF0080, kBlue = 0xFF0054E3;

TEST(Fills, GradientColumnsRoundHalvesToEven) {
  const struct {
    int width;
    std::vector<Color32> columns;
  } cases[] = {
      // One column: all colour1.
      {1, {kPink}},
      // Two: 255 - Round(0.5 x 255) = 255 - 128 (127.5 to even); 0 - Round(0.5 x -84) = 42;
      // 128 - Round(0.5 x -99) = 128 + 50 (-49.5 to even).
      {2, {kPink, 0xFF7F2AB2}},
      // Four: t = 0.25 gives 255 - 64 (63.75), 0 + 21, 128 + 25 (24.75); t = 0.5 as above;
      // t = 0.75 gives 255 - 191 (191.25), 0 + 63, 128 + 74 (74.25).
      {4, {kPink, 0xFFBF1599, 0xFF7F2AB2, 0xFF403FCA}},
  };
  for (const auto& c : cases) {
    Bitmap32 b(c.width, 3);
    Gradient(kPink, kBlue, b);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(b.Pixel(x, y), c.columns[x]) << c.width << " " << x;
    }
  }
}

TEST(Fills, GradientDownFollowsTheRows) {
  Bitmap32 b(3, 2);
  GradientDown(kBlue, kPink, b);
  // Row 1: 0 - Round(0.5 x -255) = 128 (127.5 to even), 84 - 42, 227 - Round(49.5) = 227 - 50.
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(b.Pixel(x, 0), kBlue);
    EXPECT_EQ(b.Pixel(x, 1), 0xFF802AB1u);
  }
}

TEST(Fills, TilesStartTopLeftAndTheLastAreCut) {
  // A 2 x 2 tile of four colours over a 5 x 3 target.
  Bitmap32 tile(2, 2);
  tile.SetPixel(0, 0, 0xFF000001);
  tile.SetPixel(1, 0, 0xFF000002);
  tile.SetPixel(0, 1, 0xFF000003);
  tile.SetPixel(1, 1, 0x80000004);  // copied as it is: no blending
  Bitmap32 target(5, 3, 0xFFFFFFFF);
  TileBitmap(tile, target);
  const uint32_t expected[3][5] = {{1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(target.Pixel(x, y) & 0xFF, expected[y][x]) << x << "," << y;
    }
  }
  EXPECT_EQ(target.Pixel(1, 1), 0x80000004u);
  // A tile that divides the target leaves no partial cell: the last column is the tile's last.
  Bitmap32 exact(4, 4);
  TileBitmap(tile, exact);
  EXPECT_EQ(exact.Pixel(3, 3), 0x80000004u);
}

TEST(Fills, TilePicOfAMissingFileChangesNothing) {
  Bitmap32 target(3, 3, 0xFF123456);
  TilePic("/nonexistent/texture.jpg", target);
  EXPECT_EQ(target.Pixel(2, 2), 0xFF123456u);
}

TEST(Textures, TileWidthsFollowTheSizeList) {
  const struct {
    int card_width, size, tile_width;
  } cases[] = {{1000, 0, 0},   {1000, 1, 100}, {1000, 2, 149},  // 1000 / 6.7 = 149.25
               {800, 4, 200},  {1000, 4, 250}, {1005, 1, 100},  // 100.5 to even
               {1015, 1, 102}, {67, 2, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextureTileWidth(c.card_width, c.size), c.tile_width)
        << c.card_width << " " << c.size;
  }
}

// A 200 x 100 texture at "25%" is tiled 200 x 100 on an 800-wide card and 250 x 125 on a
// 1000-wide one: a pixel repeats exactly one tile further on.
TEST(Textures, ScaledTilesKeepTheTexturesProportions) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "velmora-texture.bmp").string();
  Bitmap32 texture(200, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) texture.SetPixel(x, y, MakeColor32(255, x, y, (x * y) & 255));
  }
  SavePicture(path, texture);
  for (const auto& [card, tw, th] : {std::tuple{800, 200, 100}, std::tuple{1000, 250, 125}}) {
    Bitmap32 target(card, 300);
    ApplyTexture(path, 4, card, target);
    EXPECT_EQ(target.Pixel(37, 41), target.Pixel(37 + tw, 41)) << card;
    EXPECT_EQ(target.Pixel(37, 41), target.Pixel(37, 41 + th)) << card;
    EXPECT_NE(target.Pixel(37, 41), target.Pixel(37 + tw - 1, 41)) << card;
  }
  std::filesystem::remove(path);
}

TEST(Masks, MaskOfWeighsTheChannels) {
  const struct {
    Color32 pixel;
    int alpha;
  } cases[] = {{0xFFFFFFFF, 255}, {0xFF000000, 0},   {0xFF808080, 128},
               {0xFFFF0000, 60},  {0xFF00FF00, 173}, {0xFF0000FF, 20}};
  for (const auto& c : cases) EXPECT_EQ(MaskOf(c.pixel), c.alpha) << std::hex << c.pixel;
}

}  // namespace
}  // namespace velmora
