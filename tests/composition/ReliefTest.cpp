// Relief contour and button effect: the outline lines and their blend on all four bytes, the
// rings' contrasts on a layer 800 pixels wide, the band of "Frame Outside", the depth preset, and
// the card commands' targets.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "composition/Relief.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr Color32 kGrey = 0xFF808080, kSilver = 0xFFC0C0C0, kTeal = 0xFF207050;

// The blend of a colour with alpha a onto a pixel, byte by byte, written straight from the rule:
// floor((256 old + (colour - old) a + 128) / 256), a = 255 replacing. A line's alpha is its
// colour's alpha byte.
Color32 Blended(Color32 old, Color32 colour, int a) {
  if (a == 0) return old;
  if (a == 255) return colour;
  Color32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int o = int((old >> shift) & 0xFF);
    const int c = int((colour >> shift) & 0xFF);
    const int numerator = 256 * o + (c - o) * a + 128;  // never negative: a <= 255
    out |= Color32(numerator / 256) << shift;
  }
  return out;
}
Color32 Blended(Color32 old, Color32 line) { return Blended(old, line, int(line >> 24)); }

Color32 White(uint32_t a) { return (a << 24) | 0xFFFFFF; }
Color32 Black(uint32_t a) { return a << 24; }

TEST(RaiseRect, LineColoursFollowTheContrast) {
  const struct {
    int contrast;
    Color32 light, dark;
  } cases[] = {
      {24, White(122), Black(61)},   // 512 x 24 div 100 = 122.88, 255 x 24 div 100 = 61.2
      {48, White(245), Black(122)},  // the button's outermost ring
      {-22, Black(56), White(112)},  // sunken: black light line, white dark line
      {50, White(255), Black(127)},  // 256 capped
      {1, White(5), Black(2)},      {0, White(0), Black(0)}, {100000, White(255), Black(255)},
  };
  for (const auto& c : cases) {
    const ReliefLines lines = ReliefLinesFor(c.contrast);
    EXPECT_EQ(lines.light, c.light) << c.contrast;
    EXPECT_EQ(lines.dark, c.dark) << c.contrast;
  }
}

// A picture whose pixels all differ in every byte, partly transparent, so that the blend of each
// of the four bytes shows.
Bitmap32 Varied(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.SetPixel(x, y,
                 MakeColor32((x * 53 + y * 31) & 255, (x * 17 + 90) & 255, y * 40 & 255,
                             (x * y * 7 + 3) & 255));
    }
  }
  return b;
}

// Every pixel checked against the lines it lies on, in the order they are drawn.
TEST(RaiseRect, BlendsEachLineOnAllFourBytesAndClips) {
  const struct {
    int x1, y1, x2, y2, contrast;
  } cases[] = {
      {1, 1, 5, 4, 30},    // inside
      {1, 1, 5, 4, -70},   // sunken
      {-2, -1, 4, 3, 24},  // left and top beyond the picture: those lines are clipped away
      {3, 2, 9, 8, 64},    // right and bottom beyond
      {2, 1, 5, 2, 40},    // one row high: the row gets the light line, then the dark one
      {2, 0, 3, 5, 40},    // one column wide: the light column, then the dark one
  };
  const Bitmap32 before = Varied(6, 5);
  for (const auto& c : cases) {
    Bitmap32 b = before;
    RaiseRect(b, c.x1, c.y1, c.x2, c.y2, c.contrast);
    const ReliefLines lines = ReliefLinesFor(c.contrast);
    for (int y = 0; y < b.height(); ++y) {
      for (int x = 0; x < b.width(); ++x) {
        Color32 expected = before.Pixel(x, y);
        const bool across = x >= c.x1 && x<c.x2, down = y> c.y1 && y < c.y2 - 1;
        if (across && y == c.y1) expected = Blended(expected, lines.light);
        if (across && y == c.y2 - 1) expected = Blended(expected, lines.dark);
        if (down && x == c.x1) expected = Blended(expected, lines.light);
        if (down && x == c.x2 - 1) expected = Blended(expected, lines.dark);
        EXPECT_EQ(b.Pixel(x, y), expected)
            << "rect " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << " c " << c.contrast
            << " at " << x << "," << y;
      }
    }
  }
}

TEST(RaiseRect, DrawsNothingForEmptyOutsideOrZeroContrast) {
  const struct {
    int x1, y1, x2, y2, contrast;
  } cases[] = {
      {2, 1, 2, 4, 30},  {1, 3, 5, 3, 30},  {6, 0, 9, 4, 30}, {0, 5, 4, 9, 30},
      {-4, 0, 0, 4, 30}, {0, -3, 4, 0, 30}, {0, 0, 6, 5, 0},
  };
  const Bitmap32 before = Varied(6, 5);
  for (const auto& c : cases) {
    Bitmap32 b = before;
    RaiseRect(b, c.x1, c.y1, c.x2, c.y2, c.contrast);
    EXPECT_TRUE(SamePixels(b, before)) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST(RaiseRect, LineOverTransparentPixelsMakesThemPartlyVisible) {
  Bitmap32 b(3, 3, 0);
  RaiseRect(b, 0, 0, 3, 3, 24);
  // White at 122 over transparent black: every byte moves to (122 x 255 + 128) >> 8 = 122, the
  // alpha byte to (122 x 122 + 128) >> 8 = 58.
  EXPECT_EQ(b.Pixel(1, 0), 0x3A7A7A7Au);
  EXPECT_EQ(b.Pixel(1, 1), 0u);
}

// Ring b drawn with this contrast (0: left alone), checked at the middle of its four lines on a
// picture of one colour.
struct RingCase {
  int ring;
  int contrast;
};

void ExpectRings(const Bitmap32& drawn, Color32 under, const std::vector<RingCase>& rings) {
  const int w = drawn.width(), h = drawn.height();
  for (const RingCase& r : rings) {
    const ReliefLines lines = ReliefLinesFor(r.contrast);
    const int b = r.ring;
    EXPECT_EQ(drawn.Pixel(w / 2, b), Blended(under, lines.light)) << "top of ring " << b;
    EXPECT_EQ(drawn.Pixel(b, h / 2), Blended(under, lines.light)) << "left of ring " << b;
    EXPECT_EQ(drawn.Pixel(w / 2, h - 1 - b), Blended(under, lines.dark)) << "bottom of " << b;
    EXPECT_EQ(drawn.Pixel(w - 1 - b, h / 2), Blended(under, lines.dark)) << "right of " << b;
  }
}

TEST(ReliefContour, RingsOfALayer800PixelsWide) {
  EXPECT_EQ(ReliefRingCount(800, 3), 24);
  Bitmap32 b(800, 60, kGrey);
  DrawReliefContour(b, ReliefSettings{});
  EXPECT_EQ(b.width(), 800);
  EXPECT_EQ(b.Pixel(0, 0), Blended(kGrey, White(122))) << "outermost light line";
  EXPECT_EQ(b.Pixel(400, 59), Blended(kGrey, Black(61))) << "outermost dark line";
  ExpectRings(b, kGrey,
              {{0, 24}, {1, 22}, {11, 2}, {12, 0}, {13, -2}, {23, -22}, {24, 0}, {29, 0}});
}

TEST(ReliefContour, FrameOutsideAddsTheBandAroundThePicture) {
  const struct {
    int border_percent, band;
  } cases[] = {
      {0, 24},    // Round(2400 x 1 / 100)
      {3, 25},    // 24.72
      {100, 48},  // Round(2400 x 2 / 100): the rings lie in the outer half of the band
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReliefBandWidth(800, 3, c.border_percent), c.band);
    Bitmap32 b(800, 600, kTeal);
    ReliefSettings settings;
    settings.outside = true;
    settings.band = 0x00C0C0C0;  // the band is opaque whatever alpha the colour carries
    settings.border_percent = c.border_percent;
    DrawReliefContour(b, settings);
    ASSERT_EQ(b.width(), 800 + 2 * c.band) << c.border_percent;
    ASSERT_EQ(b.height(), 600 + 2 * c.band);
    // The ring count comes from the width before the band was added.
    ExpectRings(b, kSilver, {{0, 24}, {23, -22}});
    EXPECT_EQ(b.Pixel(c.band, c.band + 100), kTeal) << "the picture's left column";
    EXPECT_EQ(b.Pixel(c.band + 50, c.band + 50), kTeal);
    if (c.band > 24) {
      EXPECT_EQ(b.Pixel(24, 300), kSilver) << "band inside the rings";
    }
  }
}

TEST(ReliefContour, FrameOutsideDrawsThePictureByItsDrawModeAtFullStrength) {
  const Color32 half_red = 0x80FF0000;
  const struct {
    DrawMode mode;
    uint8_t opacity;
    Color32 expected;
  } cases[] = {
      {DrawMode::kOpaque, 100, half_red},                   // copied, alpha and all
      {DrawMode::kBlend, 255, Blended(kSilver, half_red)},  // by its own alpha
      // at full strength: the opacity is applied once, when the layer is shown
      {DrawMode::kBlend, 51, Blended(kSilver, half_red)},
  };
  for (const auto& c : cases) {
    Bitmap32 b(100, 40, half_red);
    b.set_draw_mode(c.mode);
    b.set_master_alpha(c.opacity);
    ReliefSettings settings;
    settings.thickness = 1;  // one ring, on the band
    settings.outside = true;
    settings.border_percent = 100;
    DrawReliefContour(b, settings);
    ASSERT_EQ(b.width(), 104);
    EXPECT_EQ(b.Pixel(50, 20), c.expected);
    EXPECT_EQ(b.Pixel(50, 1), kSilver) << "band";
    EXPECT_EQ(b.draw_mode(), c.mode) << "drawing settings kept";
    EXPECT_EQ(b.master_alpha(), c.opacity);
  }
}

TEST(ReliefContour, BandTooLargeIsRefusedBeforeAnythingChanges) {
  Bitmap32 b(31000, 2, kGrey);
  ReliefSettings settings;
  settings.outside = true;
  settings.thickness = 39;
  EXPECT_THROW(DrawReliefContour(b, settings), Error);
  EXPECT_EQ(b.width(), 31000);
  EXPECT_EQ(b.Pixel(0, 0), kGrey);
}

TEST(ButtonEffect, RingsOfAPicture800PixelsWide) {
  EXPECT_EQ(ButtonDepthPreset(800), 6);
  const struct {
    bool ridge;
    std::vector<RingCase> rings;
  } cases[] = {
      {false, {{0, 48}, {1, 45}, {14, 6}, {15, 3}, {16, 0}}},
      {true, {{0, 48}, {1, 42}, {7, 6}, {8, 0}, {9, -6}, {15, -42}, {16, 0}}},
  };
  for (const auto& c : cases) {
    Bitmap32 b(800, 40, kGrey);
    DrawButtonEffect(b, {2, 6, c.ridge});
    EXPECT_EQ(b.Pixel(0, 0), Blended(kGrey, White(245))) << c.ridge;
    EXPECT_EQ(b.Pixel(799, 39), Blended(kGrey, Black(122))) << c.ridge;
    ExpectRings(b, kGrey, c.rings);
  }
}

TEST(ButtonEffect, OddDepthRoundsHalvesToEven) {
  // 7 rings at depth 3: (7 - b) x 1.5 = 10.5, 9, 7.5, 6, 4.5, 3, 1.5 -> 10, 9, 8, 6, 4, 3, 2.
  Bitmap32 b(700, 30, kGrey);
  DrawButtonEffect(b, {1, 3, false});
  ExpectRings(b, kGrey, {{0, 10}, {2, 8}, {4, 4}, {6, 2}, {7, 0}});
}

TEST(ButtonEffect, NarrowPictureGetsNoRings) {
  for (const int w : {50, 30, 1}) {
    Bitmap32 b(w, 20, kGrey);
    DrawButtonEffect(b, {1, 16, false});
    EXPECT_TRUE(SamePixels(b, Bitmap32(w, 20, kGrey))) << w;  // Round(0.5) = 0 rings
  }
  Bitmap32 b(51, 20, kGrey);
  DrawButtonEffect(b, {1, 16, false});
  EXPECT_NE(b.Pixel(25, 0), kGrey) << "0.51 rounds to one ring";
}

TEST(ButtonEffect, DepthPresetKeptWithinOneToSixteen) {
  const struct {
    int width, depth;
  } cases[] = {{800, 6},  {50, 16},  {300, 16}, {400, 12}, {1920, 2},  // 2.5 -> 2
               {3200, 2},                                              // 1.5 -> 2
               {4800, 1}, {9600, 1},                                   // 0.5 -> 0, kept at 1
               {20000, 1}};
  for (const auto& c : cases) EXPECT_EQ(ButtonDepthPreset(c.width), c.depth) << c.width;
}

// The rings are drawn row by row; drawn one RaiseRect after another they must come out the same,
// also where rings run past the middle and where a ring is one pixel high or wide.
TEST(ReliefRings, SameAsOneRaiseRectAfterAnother) {
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 2}, {60, 7}, {60, 8}, {41, 60}, {64, 64}};
  for (const auto& size : sizes) {
    const Bitmap32 before = Varied(size.w, size.h);
    for (const int thickness : {1, 17, 39}) {
      Bitmap32 rows = before, plain = before;
      DrawReliefContour(rows, ReliefSettings{thickness});
      const int a = int(std::nearbyint(thickness * size.w / 100.0));
      for (int b = 0; b < a; ++b) RaiseRect(plain, b, b, size.w - b, size.h - b, a - 2 * b);
      EXPECT_TRUE(SamePixels(rows, plain)) << size.w << "x" << size.h << " relief " << thickness;
    }
    for (const bool ridge : {false, true}) {
      Bitmap32 rows = before, plain = before;
      DrawButtonEffect(rows, {9, 5, ridge});
      const int a = int(std::nearbyint(9 * size.w / 100.0)), k = ridge ? 2 : 1;
      for (int b = 0; b < a; ++b) {
        const int c = int(std::nearbyint((a - k * b) * 2.5));
        RaiseRect(plain, b, b, size.w - b, size.h - b, c);
      }
      EXPECT_TRUE(SamePixels(rows, plain)) << size.w << "x" << size.h << " button " << ridge;
    }
  }
}

TEST(CardRelief, CommandsReachTheirTargets) {
  CardDocument doc;
  doc.NewCanvas(200, 100, kGrey);
  // Button Effect on the base image when nothing is selected.
  ApplyButtonEffect(doc, {2, 6, false});
  EXPECT_EQ(doc.base_image().Pixel(100, 0), Blended(kGrey, White(61)));  // 4 rings, c 12
  // Relief Contour needs a selected layer: on the base image it does nothing.
  const Bitmap32 base = doc.base_image();
  ApplyReliefContour(doc, ReliefSettings{});
  EXPECT_TRUE(SamePixels(doc.base_image(), base));

  BitmapLayer& layer = doc.AppendBitmapLayer(Bitmap32(100, 50, kTeal), {10, 10, 60, 35});
  doc.SelectLayer(&layer);
  ReliefSettings settings;
  settings.outside = true;
  ApplyReliefContour(doc, settings);
  EXPECT_EQ(layer.bitmap().width(), 106);
  EXPECT_EQ(layer.location().right, 60) << "the band is shown inside the same rectangle";
  ApplyButtonEffect(doc, {2, 6, false});
  EXPECT_TRUE(SamePixels(doc.base_image(), base)) << "the layer was the target";
}

}  // namespace
}  // namespace velmora
