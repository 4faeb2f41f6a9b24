// Picture frames: the frame width from the width alone, the canvas at the tile's scale with its
// squeezed strips and diagonal corners (against a plain per-pixel reading of the construction),
// the framed picture with the target at (S, S) opaque or blended, and the card-level command on
// the base image and on layers shown at any scale.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "composition/Frames.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

// An opaque square tile whose every pixel differs, so any wrong orientation shows.
Bitmap32 DistinctTile(int t) {
  Bitmap32 b(t, t);
  for (int y = 0; y < t; ++y)
    for (int x = 0; x < t; ++x) b.SetPixel(x, y, MakeColor32(255, 3 * x + 1, 5 * y + 2, x * y));
  return b;
}

// A w x h picture of distinct colours with the given alpha.
Bitmap32 Photo(int w, int h, uint8_t alpha = 255) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(alpha, x % 251, y % 241, 7));
  return b;
}

// The construction read plainly, one pixel at a time: which side or corner holds (x, y), which
// tile variant it comes from, and where in the variant.
Color32 ReferenceCanvasPixel(const Bitmap32& tile, int cw, int ch, int x, int y) {
  const int t = tile.width();
  auto T = [&](int u, int v) { return tile.Pixel(u, v); };
  auto F = [&](int u, int v) { return tile.Pixel(u, t - 1 - v); };
  auto R = [&](int u, int v) { return tile.Pixel(v, t - 1 - u); };
  auto L = [&](int u, int v) { return tile.Pixel(t - 1 - v, u); };
  const int dw = cw - 2 * t, dh = ch - 2 * t;
  const int nx = int(std::nearbyint(double(cw) / t)), ny = int(std::nearbyint(double(ch) / t));
  const bool left = x < t, right = x >= cw - t, top = y < t, bottom = y >= ch - t;
  const int cx = right ? x - (cw - t) : x, cy = bottom ? y - (ch - t) : y;
  if (top && left) return cx >= cy ? T(cx, cy) : L(cx, cy);
  if (top && right) return cx <= t - 1 - cy ? T(cx, cy) : R(cx, cy);
  if (bottom && right) return cx >= cy ? R(cx, cy) : F(cx, cy);
  if (bottom && left) return cx <= t - 1 - cy ? L(cx, cy) : F(cx, cy);
  // A strip of n tiles (n t pixels) squeezed into d pixels, nearest: strip pixel floor((i + 0.5)
  // x n t / d).
  auto strip = [t](int i, int n, int d) { return int((2 * int64_t(i) + 1) * n * t / (2 * d)) % t; };
  if (top) return T(strip(x - t, nx, dw), y);
  if (bottom) return F(strip(x - t, nx, dw), y - (ch - t));
  if (left) return L(x, strip(y - t, ny, dh));
  if (right) return R(x - (cw - t), strip(y - t, ny, dh));
  return 0;
}

TEST(FrameWidthTest, ComesFromTheWidthAloneAndIsAtLeastOnePixel) {
  const struct {
    int width, percent, s;
  } cases[] = {
      {1000, 10, 100}, {500, 10, 50}, {6000, 10, 600},
      {1000, 35, 350}, {40, 1, 1},  // 0.4 rounds to 0: one pixel
      {150, 1, 2},                  // 1.5 rounds to even
      {250, 1, 2},                  // 2.5 rounds to even
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameWidth(c.width, c.percent), c.s) << c.width << " at " << c.percent;
  }
}

TEST(FrameCanvasTest, SizeAtTheTileScale) {
  const struct {
    int t, w, h, s, cw, ch;
  } cases[] = {
      {60, 1000, 500, 100, 720, 420},  // Round(0.6 x 1200) by Round(0.6 x 700)
      {8, 500, 1000, 50, 96, 176},
      {5, 7, 3, 1, 45, 25},
  };
  for (const auto& c : cases) {
    const Bitmap32 canvas = FrameCanvas(DistinctTile(c.t), c.w, c.h, c.s);
    EXPECT_EQ(canvas.width(), c.cw);
    EXPECT_EQ(canvas.height(), c.ch);
  }
}

TEST(FrameCanvasTest, StripsHoldRoundedTileCountsSqueezedBetweenTheCorners) {
  // 12 tiles (720 pixels) squeezed into the 600 of the top side: side pixel 49 is the first
  // tile's last column, 50 the second tile's first; 7 tiles (420) into the 300 of the left side.
  const Bitmap32 tile = DistinctTile(60);
  const Bitmap32 c = FrameCanvas(tile, 1000, 500, 100);
  const struct {
    int x, y, tile_x, tile_y;
  } top[] = {{60, 7, 0, 7}, {60 + 49, 7, 59, 7}, {60 + 50, 7, 0, 7}, {60 + 599, 0, 59, 0}};
  for (const auto& p : top) EXPECT_EQ(c.Pixel(p.x, p.y), tile.Pixel(p.tile_x, p.tile_y)) << p.x;
  // L at (x, v) is T at (59 - v, x): strip row 59 then row 0 of the next copy.
  EXPECT_EQ(c.Pixel(3, 60 + 42), tile.Pixel(0, 3));
  EXPECT_EQ(c.Pixel(3, 60 + 43), tile.Pixel(59, 3));
  EXPECT_EQ(c.Pixel(360, 210), 0u);  // the middle stays transparent
}

TEST(FrameCanvasTest, EveryPixelAsTheConstructionSays) {
  const struct {
    int t, w, h, s;
  } cases[] = {{5, 7, 3, 1}, {4, 30, 20, 3}, {6, 10, 40, 2}, {60, 1000, 500, 100}, {3, 1, 1, 1}};
  for (const auto& c : cases) {
    const Bitmap32 tile = DistinctTile(c.t);
    const Bitmap32 canvas = FrameCanvas(tile, c.w, c.h, c.s);
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        wrong +=
            canvas.Pixel(x, y) != ReferenceCanvasPixel(tile, canvas.width(), canvas.height(), x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "tile " << c.t << " on " << c.w << " x " << c.h;
  }
}

TEST(FrameCanvasTest, CornersSplitAlongTheirDiagonals) {
  // Hand-read on a 4 x 4 tile of distinct pixels, canvas 4 / 1 x (2 + 2) = 16 square.
  const Bitmap32 tile = DistinctTile(4);
  const Bitmap32 c = FrameCanvas(tile, 2, 2, 1);
  ASSERT_EQ(c.width(), 16);
  const struct {
    int x, y, tile_x, tile_y;
  } cases[] = {
      {1, 1, 1, 1},    // top-left, diagonal: T
      {0, 1, 2, 0},    // top-left below it: L(0, 1) = T(4 - 1 - 1, 0)
      {12, 0, 0, 0},   // top-right, above the anti-diagonal: T
      {15, 1, 1, 0},   // top-right below it: R(3, 1) = T(1, 3 - 3)
      {15, 15, 3, 0},  // bottom-right, diagonal: R(3, 3) = T(3, 0)
      {12, 15, 0, 0},  // bottom-right below it: F(0, 3) = T(0, 3 - 3)
      {0, 12, 3, 0},   // bottom-left, on the anti-diagonal side: L(0, 0) = T(3, 0)
      {3, 15, 3, 0},   // bottom-left below it: F(3, 3) = T(3, 0)
  };
  for (const auto& p : cases) {
    EXPECT_EQ(c.Pixel(p.x, p.y), tile.Pixel(p.tile_x, p.tile_y)) << p.x << ", " << p.y;
  }
}

TEST(FramedBitmapTest, PictureSitsAtTheFrameWidthAndKeepsEveryPixel) {
  const struct {
    int w, h, percent, ew, eh, s;
  } cases[] = {
      {1000, 500, 10, 1200, 700, 100},
      {500, 1000, 10, 600, 1100, 50},  // a tall picture: the width decides
      {40, 20, 1, 42, 22, 1},          // S would round to 0
  };
  const Bitmap32 tile = DistinctTile(60);
  for (const auto& c : cases) {
    const Bitmap32 photo = Photo(c.w, c.h);
    const Bitmap32 e = FramedBitmap(tile, photo, DrawMode::kOpaque, c.percent);
    ASSERT_EQ(e.width(), c.ew);
    ASSERT_EQ(e.height(), c.eh);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) wrong += e.Pixel(c.s + x, c.s + y) != photo.Pixel(x, y);
    EXPECT_EQ(wrong, 0);
    // The opaque tile gives an opaque frame all round the picture (a one-pixel frame shrunk from
    // a 60-pixel tile mixes in the canvas's transparent middle).
    if (c.s < 50) continue;
    for (const auto& [x, y] : {std::pair{0, 0},
                               {c.s / 2, c.eh / 2},
                               {c.ew - 1, c.eh / 2},
                               {c.ew / 2, c.eh - 1},
                               {c.ew - 1 - c.s / 2, c.s / 2}}) {
      EXPECT_EQ(AlphaOf(e.Pixel(x, y)), 255u) << x << ", " << y;
    }
  }
}

// The framed picture made the long way: the whole canvas resampled, then the picture drawn.
Bitmap32 PlainFramedBitmap(const Bitmap32& tile, const Bitmap32& target, DrawMode mode,
                           int percent) {
  const int s = FrameWidth(target.width(), percent);
  const Bitmap32 c = FrameCanvas(tile, target.width(), target.height(), s);
  Bitmap32 e = Resized(c, target.width() + 2 * s, target.height() + 2 * s, StretchFilter::kLinear);
  Draw(e, s, s, target, target.BoundsRect(), e.BoundsRect(), DrawStyle{mode, 255});
  return e;
}

TEST(FramedBitmapTest, SameAsResamplingTheWholeCanvas) {
  const struct {
    int t, w, h, percent;
  } cases[] = {
      {60, 1000, 500, 10},  // magnified
      {64, 300, 200, 2},    // tile wider than 2 S: shrunk below half
      {16, 120, 90, 35},   {9, 333, 77, 7}, {32, 30, 900, 5},
  };
  for (const auto& c : cases) {
    const Bitmap32 tile = DistinctTile(c.t);
    Bitmap32 target = Photo(c.w, c.h, 255);
    // Holes and half-transparent pixels show whatever lies under the picture.
    for (int y = 0; y < c.h; y += 3)
      for (int x = 0; x < c.w; x += 2)
        target.SetPixel(x, y, WithAlpha(target.Pixel(x, y), y % 256));
    for (const DrawMode mode : {DrawMode::kOpaque, DrawMode::kBlend}) {
      EXPECT_TRUE(SamePixels(FramedBitmap(tile, target, mode, c.percent),
                             PlainFramedBitmap(tile, target, mode, c.percent)))
          << "tile " << c.t << " on " << c.w << " x " << c.h << " at " << c.percent;
    }
  }
}

TEST(FramedBitmapTest, BlendedPictureOverTheTransparentMiddle) {
  // Deep inside, the frame leaves transparent black: a pixel of alpha 128 comes out at half
  // strength on all four bytes, a transparent one stays 0.
  Bitmap32 target(200, 100, kWhite);
  target.SetPixel(100, 50, 0x80C86432);
  target.SetPixel(101, 50, 0x00FFFFFF);
  const Bitmap32 e = FramedBitmap(DistinctTile(8), target, DrawMode::kBlend, 10);
  EXPECT_EQ(e.Pixel(120, 70), 0x40643219u);
  EXPECT_EQ(e.Pixel(121, 70), 0u);
  EXPECT_EQ(e.Pixel(20, 20), kWhite);
}

TEST(FramedBitmapTest, OblongTileKeepsItsProfileAcrossTheFrame) {
  // Rows of one colour each: squeezed along the frame to a square, the rows stay, so the frame
  // is the one a square tile of those rows makes.
  Bitmap32 wide(12, 4), square(4, 4);
  for (int y = 0; y < 4; ++y) {
    const Color32 row = MakeColor32(255, 60 * y, 255 - 60 * y, 30);
    for (int x = 0; x < 12; ++x) wide.SetPixel(x, y, row);
    for (int x = 0; x < 4; ++x) square.SetPixel(x, y, row);
  }
  const Bitmap32 photo = Photo(100, 60);
  EXPECT_TRUE(SamePixels(FramedBitmap(wide, photo, DrawMode::kOpaque, 10),
                         FramedBitmap(square, photo, DrawMode::kOpaque, 10)));
}

TEST(FramedBitmapTest, ThinFrameFromALargeTileNeedsNoHugeCanvas) {
  // At the tile's scale the canvas would be 13056 x 13056 (680 MB), or 128 000 pixels high.
  const struct { int w, h, s; } cases[] = {{1000, 1000, 10}, {300, 3000, 3}, {40, 20000, 1}};
  const Bitmap32 tile = DistinctTile(128);
  for (const auto& c : cases) {
    const Bitmap32 photo = Photo(c.w, c.h);
    const Bitmap32 e = FramedBitmap(tile, photo, DrawMode::kOpaque, 1);
    ASSERT_EQ(e.width(), c.w + 2 * c.s);
    ASSERT_EQ(e.height(), c.h + 2 * c.s);
    EXPECT_EQ(e.Pixel(c.s, c.s), photo.Pixel(0, 0));
    EXPECT_EQ(e.Pixel(c.s + c.w - 1, c.s + c.h - 1), photo.Pixel(c.w - 1, c.h - 1));
    EXPECT_GT(AlphaOf(e.Pixel(0, e.height() / 2)), 0u);  // the frame is there
  }
}

TEST(FramedBitmapTest, RefusesWhatCannotBeFramed) {
  const Bitmap32 tile = DistinctTile(4), photo = Photo(10, 10);
  EXPECT_THROW(FramedBitmap(Bitmap32(), photo, DrawMode::kOpaque, 10), Error);
  EXPECT_THROW(FramedBitmap(tile, Bitmap32(), DrawMode::kOpaque, 10), Error);
  EXPECT_THROW(FramedBitmap(tile, photo, DrawMode::kOpaque, 0), Error);
  EXPECT_THROW(FramedBitmap(tile, photo, DrawMode::kOpaque, 36), Error);
  EXPECT_THROW(FrameCanvas(Bitmap32(4, 2), 10, 10, 1), Error);
}

class BuildFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { doc.NewCanvas(2000, 1500, kWhite); }
  CardDocument doc;
  Bitmap32 tile = DistinctTile(60);
};

TEST_F(BuildFrameTest, BaseImageGrowsAndLayersStay) {
  doc.NewCanvas(1000, 500, kWhite);
  BitmapLayer& layer = doc.AppendBitmapLayer(Photo(10, 10), {5, 6, 15, 16});
  doc.SelectLayer(nullptr);
  BuildFrame(doc, tile, 10);
  EXPECT_EQ(doc.base_image().width(), 1200);
  EXPECT_EQ(doc.base_image().height(), 700);
  EXPECT_EQ(doc.base_image().Pixel(100, 100), kWhite);
  EXPECT_EQ(layer.location(), (Location{5, 6, 15, 16}));
  EXPECT_EQ(layer.bitmap().width(), 10);
}

TEST_F(BuildFrameTest, LayerKeepsItsCornerAndDisplayScale) {
  const struct {
    int w, h;
    Location at, framed;
  } cases[] = {
      {500, 1000, {0, 0, 500, 1000}, {0, 0, 600, 1100}},      // 50-pixel frame
      {1000, 500, {10, 20, 510, 270}, {10, 20, 610, 370}},    // half size: moves by S / 2
      {1000, 500, {10, 20, 2010, 520}, {10, 20, 2410, 720}},  // twice as wide, as high
  };
  for (const auto& c : cases) {
    Bitmap32 photo = Photo(c.w, c.h);
    photo.set_draw_mode(DrawMode::kBlend);
    photo.set_master_alpha(100);
    BitmapLayer& layer = doc.AppendBitmapLayer(photo, c.at);
    doc.SelectLayer(&layer);
    BuildFrame(doc, tile, 10);
    EXPECT_EQ(layer.location(), c.framed);
    EXPECT_EQ(layer.bitmap().width(), c.w + c.w / 5);
    EXPECT_EQ(layer.opacity(), 100);  // drawn at full strength, given back afterwards
    EXPECT_EQ(layer.bitmap().draw_mode(), DrawMode::kBlend);
    EXPECT_EQ(layer.bitmap().Pixel(c.w / 10, c.w / 10), photo.Pixel(0, 0));
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_EQ(doc.base_image().width(), 2000);
  }
}

}  // namespace
}  // namespace velmora
