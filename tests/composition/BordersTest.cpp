// Borders: the band, the contour ring and the picture at (w, w) in a result larger by 2w each
// way; the pattern band; blending of a masked layer over the contour; the layer's Location; the
// width limits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "composition/Borders.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kBand = 0xFF0054E3, kContour = 0xFFFFFFFF, kGreen = 0xFF00FF00;

// Distinct opaque pixels, so a misplaced picture shows.
Bitmap32 Picture(int w, int h, uint32_t alpha = 255) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(alpha, x & 255, y & 255, 7));
  }
  return b;
}

BorderStyle Style(int w, int c) {
  BorderStyle style;
  style.width = w;
  style.contour = c;
  return style;
}

// What each result pixel should be, worked from the rectangles: the ring of the band, the
// contour rectangle, the picture inside it.
Color32 Expected(const Bitmap32& picture, int w, int c, int x, int y) {
  const int pw = picture.width(), ph = picture.height();
  if (x >= w && x < w + pw && y >= w && y < w + ph) return picture.Pixel(x - w, y - w);
  if (x >= w - c && x < pw + w + c && y >= w - c && y < ph + w + c) return kContour;
  return kBand;
}

TEST(Borders, BandContourAndPictureInTheirRings) {
  const struct {
    int pw, ph, w, c;
  } cases[] = {
      {300, 200, 20, 3},  // 340 x 240: band ring 17, contour ring 3, picture at (20, 20)
      {30, 20, 5, 4},     // c = w - 1: one pixel of band remains
      {30, 20, 5, 0},     // no contour: the rectangle is the picture's place
      {1, 1, 1, 0},      {0, 0, 3, 1},  // an empty picture still gets its border
  };
  for (const auto& k : cases) {
    for (DrawMode mode : {DrawMode::kOpaque, DrawMode::kBlend}) {
      const Bitmap32 picture = Picture(k.pw, k.ph);
      const Bitmap32 out = BorderedPicture(picture, Style(k.w, k.c), mode);
      ASSERT_EQ(out.width(), k.pw + 2 * k.w);
      ASSERT_EQ(out.height(), k.ph + 2 * k.w);
      int wrong = 0;
      for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
          if (out.Pixel(x, y) != Expected(picture, k.w, k.c, x, y) && wrong++ < 3) {
            ADD_FAILURE() << k.pw << "x" << k.ph << " w " << k.w << " c " << k.c << " at " << x
                          << "," << y;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
  // The worked example's ring edges, from the outside in along the middle row.
  const Bitmap32 out = BorderedPicture(Picture(300, 200), Style(20, 3), DrawMode::kOpaque);
  EXPECT_EQ(out.Pixel(16, 120), kBand);
  EXPECT_EQ(out.Pixel(17, 120), kContour);
  EXPECT_EQ(out.Pixel(19, 120), kContour);
  EXPECT_EQ(out.Pixel(20, 120), Picture(300, 200).Pixel(0, 100));
}

TEST(Borders, ResultKeepsThePicturesDrawingSettings) {
  Bitmap32 picture = Picture(4, 3);
  picture.set_draw_mode(DrawMode::kBlend);
  picture.set_master_alpha(90);
  picture.set_stretch_filter(StretchFilter::kSpline);
  const Bitmap32 out = BorderedPicture(picture, Style(2, 1), DrawMode::kBlend);
  EXPECT_EQ(out.draw_mode(), DrawMode::kBlend);
  EXPECT_EQ(out.master_alpha(), 90);
  EXPECT_EQ(out.stretch_filter(), StretchFilter::kSpline);
}

// Transparent parts of a layer show the contour colour; a half-transparent red pixel over white
// follows the blend rule on all four bytes: G (256 x 255 - 255 x 128 + 128) / 256 = 128, alpha
// (256 x 255 - 127 x 128 + 128) / 256 = 192. Copying takes the pixels as they are.
TEST(Borders, MaskedLayerShowsTheContourInsideThePicture) {
  Bitmap32 picture(3, 1);
  picture.SetPixel(0, 0, 0x00123456);  // masked away
  picture.SetPixel(1, 0, 0x80FF0000);
  picture.SetPixel(2, 0, kGreen);
  const struct {
    DrawMode mode;
    Color32 expected[3];
  } cases[] = {
      {DrawMode::kBlend, {kContour, 0xC0FF8080, kGreen}},
      {DrawMode::kOpaque, {0x00123456, 0x80FF0000, kGreen}},
  };
  for (const auto& k : cases) {
    const Bitmap32 out = BorderedPicture(picture, Style(4, 2), k.mode);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.Pixel(4 + x, 4), k.expected[x]) << x;
  }
}

// The pattern is tiled from the result's top-left corner over the whole band, cut at the edges;
// with its file missing the band stays transparent black. The contour and picture are as usual.
TEST(Borders, PatternBandIsTiledFromTheTopLeftCorner) {
  Bitmap32 tile(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) tile.SetPixel(x, y, MakeColor32(255, 10 * x, 10 * y, 1));
  }
  const Bitmap32 picture = Picture(7, 5);
  for (const bool missing : {false, true}) {
    BorderStyle style = Style(4, 1);
    style.ornate = true;
    if (!missing) style.pattern = tile;
    const Bitmap32 out = BorderedPicture(picture, style, DrawMode::kOpaque);
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        const bool in_band = x < 3 || y < 3 || x >= 7 + 5 || y >= 5 + 5;
        if (!in_band) continue;
        const Color32 want = missing ? 0u : tile.Pixel(x % 3, y % 2);
        ASSERT_EQ(out.Pixel(x, y), want) << missing << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(out.Pixel(3, 3), kContour);
    EXPECT_EQ(out.Pixel(4, 4), picture.Pixel(0, 0));
  }
}

TEST(Borders, WidthsBeyondTheLimitsAreRefused) {
  const struct { int w, c; } bad[] = {{0, 0}, {-5, 0}, {1001, 3}, {20, 20}, {20, 25}, {20, -1}};
  CardDocument doc;
  doc.NewCanvas(10, 8, kGreen);
  for (const auto& k : bad) {
    EXPECT_THROW(BorderedPicture(Picture(3, 3), Style(k.w, k.c), DrawMode::kOpaque), Error)
        << k.w << " " << k.c;
    EXPECT_THROW(ApplyBorders(doc, Style(k.w, k.c)), Error);
  }
  EXPECT_EQ(doc.base_image().width(), 10) << "a refused border changes nothing";
  EXPECT_NO_THROW(BorderedPicture(Picture(3, 3), Style(1000, 999), DrawMode::kOpaque));
}

// The layer's rectangle grows by 2w card pixels to the right and down whatever its display
// scale, so a half-size layer's scale changes slightly; it stays selected.
TEST(Borders, LayerLocationGrowsByTwiceTheWidthInCardPixels) {
  const struct {
    Location before, after;
  } cases[] = {
      {{10, 20, 110, 70}, {10, 20, 150, 110}},  // 1:1 stays 1:1 (100 x 50 -> 140 x 90)
      {{10, 20, 60, 45}, {10, 20, 100, 85}},    // half size: grows by 40, not by 20
  };
  for (const auto& k : cases) {
    CardDocument doc;
    doc.NewCanvas(400, 300, kGreen);
    Bitmap32 pixels = Picture(100, 50);
    pixels.set_draw_mode(DrawMode::kBlend);
    BitmapLayer& layer = doc.AppendBitmapLayer(pixels, k.before);
    doc.SelectLayer(&layer);
    ApplyBorders(doc, Style(20, 3));
    EXPECT_EQ(layer.location(), k.after);
    EXPECT_EQ(layer.bitmap().width(), 140);
    EXPECT_EQ(layer.bitmap().height(), 90);
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_EQ(doc.base_image().width(), 400) << "the base image is left alone";
  }
}

// A layer drawn at reduced opacity keeps its own pixels: the opacity stays the layer's setting
// instead of being mixed into the picture over the contour colour.
TEST(Borders, LayerOpacityIsNotMixedIntoThePicture) {
  CardDocument doc;
  doc.NewCanvas(50, 50, kGreen);
  Bitmap32 pixels = Picture(6, 4);
  pixels.set_draw_mode(DrawMode::kBlend);
  pixels.set_master_alpha(128);
  BitmapLayer& layer = doc.AppendBitmapLayer(pixels, {0, 0, 6, 4});
  doc.SelectLayer(&layer);
  ApplyBorders(doc, Style(3, 1));
  EXPECT_EQ(layer.opacity(), 128);
  EXPECT_EQ(layer.bitmap().Pixel(3 + 5, 3 + 2), pixels.Pixel(5, 2));
}

// The base image is copied whatever its pixels' alpha, and the layers keep their places.
TEST(Borders, BaseImageIsCopiedAndLayersStay) {
  CardDocument doc;
  doc.NewCanvas(30, 20, 0x40102030);
  BitmapLayer& layer = doc.AppendBitmapLayer(Picture(5, 5), {1, 2, 6, 7});
  ApplyBorders(doc, Style(10, 2));
  EXPECT_EQ(doc.base_image().width(), 50);
  EXPECT_EQ(doc.base_image().height(), 40);
  EXPECT_EQ(doc.base_image().Pixel(10, 10), 0x40102030u);
  EXPECT_EQ(doc.base_image().Pixel(8, 8), kContour);
  EXPECT_EQ(layer.location(), (Location{1, 2, 6, 7}));
}

TEST(Borders, PatternFilesByNumber) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("velmora_border_patterns_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Bitmap32 tile(2, 2, kGreen);
  SavePicture((folder / "pat7.bmp").string(), tile);
  EXPECT_EQ(BorderPatternPath(folder.string(), 7), (folder / "pat7.bmp").string());
  EXPECT_EQ(LoadBorderPattern(folder.string(), 7).Pixel(1, 1), kGreen);
  EXPECT_TRUE(LoadBorderPattern(folder.string(), 8).empty()) << "a missing file is no pattern";
  std::ofstream(folder / "pat9.bmp") << "not a picture";
  EXPECT_THROW(LoadBorderPattern(folder.string(), 9), Error);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora
