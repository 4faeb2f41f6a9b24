// Crop Layer: the darkening and brightening arithmetic, the frame clamped to the picture, and the
// crop itself on the card (pixels kept exactly, top-left corner and display scale kept, one
// undo step; a frame off the picture refused with nothing changed).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "composition/CropLayer.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

// Distinct colours with an alpha that varies, so a moved, blended or thinned pixel shows.
Bitmap32 Picture(int w, int h, bool opaque) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.SetPixel(x, y, MakeColor32(opaque ? 255 : (x * 29 + y * 7) % 256, x * 5, y * 9, 200));
    }
  }
  return b;
}

TEST(CropLayer, ScaleBrightnessWorkedByHand) {
  // c + (k x c) div 255, truncating, then limited to 0..255.
  const struct {
    int k, c, expected;
  } cases[] = {
      {kCropDarken, 255, 125},
      {kCropDarken, 100, 50},
      {kCropDarken, 1, 1},
      {kCropDarken, 0, 0},
      {kCropBrighten, 125, 223},
      {kCropBrighten, 50, 89},
      {kCropBrighten, 200, 255},  // 200 + 156, limited
      {-300, 100, 0},             // 100 - 117, limited
  };
  for (const auto& c : cases) {
    Bitmap32 b(3, 1);
    b.SetPixel(0, 0, MakeColor32(77, c.c, 0, 0));
    b.SetPixel(1, 0, MakeColor32(0, 0, c.c, 0));
    b.SetPixel(2, 0, MakeColor32(255, 0, 0, c.c));
    ScaleBrightness(b, c.k);
    const uint32_t e = c.expected;
    EXPECT_EQ(b.Pixel(0, 0), MakeColor32(77, e, 0, 0)) << c.k << " " << c.c;
    EXPECT_EQ(b.Pixel(1, 0), MakeColor32(0, 0, e, 0)) << c.k << " " << c.c;
    EXPECT_EQ(b.Pixel(2, 0), MakeColor32(255, 0, 0, e)) << c.k << " " << c.c;
  }
}

// Every channel value and alpha against the rule computed here, for strengths on both sides of
// the fast path's limit, on rows long enough for it and with a tail after it.
TEST(CropLayer, ScaleBrightnessFollowsTheRuleForEveryValue) {
  for (const int k : {kCropDarken, kCropBrighten, -255, 255, -256, 300, -1, 1, 0}) {
    Bitmap32 b(259, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 259; ++x) {
        b.SetPixel(x, y, MakeColor32((x * 7) & 255, x & 255, (x + 85 * y) & 255, (255 - x) & 255));
      }
    }
    const Bitmap32 before = b;
    ScaleBrightness(b, k);
    const auto rule = [k](uint32_t c) {
      return uint32_t(std::clamp(int(c) + k * int(c) / 255, 0, 255));
    };
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 259; ++x) {
        const Color32 p = before.Pixel(x, y);
        ASSERT_EQ(b.Pixel(x, y),
                  MakeColor32(AlphaOf(p), rule(RedOf(p)), rule(GreenOf(p)), rule(BlueOf(p))))
            << k << " at " << x << "," << y;
      }
    }
  }
}

TEST(CropLayer, DarkenedCopyIsTheLayerDarkenedInPlace) {
  Bitmap32 layer = Picture(70, 3, false);
  layer.set_master_alpha(90);
  layer.set_stretch_filter(StretchFilter::kLinear);
  Bitmap32 expected = layer;
  ScaleBrightness(expected, kCropDarken);
  const Bitmap32 copy = DarkenedCopy(layer);
  EXPECT_TRUE(SamePixels(copy, expected));
  EXPECT_EQ(copy.master_alpha(), 90);
  EXPECT_EQ(copy.stretch_filter(), StretchFilter::kLinear);
}

TEST(CropLayer, CropWindowBrightensOnlyInsideTheFrameAndClipsToTheBuffer) {
  const struct {
    IntRect frame;
    IntRect inside;  // what must come out brightened
  } cases[] = {
      {{4, 3, 12, 9}, {4, 3, 12, 9}},
      {{-5, -5, 6, 4}, {0, 0, 6, 4}},  // partly beyond the buffer's top-left corner
      {{30, 0, 40, 5}, {0, 0, 0, 0}},  // wholly beyond it
  };
  for (const auto& c : cases) {
    Bitmap32 buffer(20, 12, MakeColor32(255, 125, 50, 0));
    PaintCropWindow(buffer, c.frame);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 20; ++x) {
        const Color32 want =
            c.inside.Contains(x, y) ? MakeColor32(255, 223, 89, 0) : MakeColor32(255, 125, 50, 0);
        ASSERT_EQ(buffer.Pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(CropLayer, FrameClampedToThePicture) {
  const struct {
    FloatRect frame;
    std::optional<IntRect> source;  // nullopt: refused
    int width, height;
  } cases[] = {
      {{8, 4, 24, 12}, IntRect{8, 4, 24, 12}, 16, 8},
      {{-10, -5, 20, 30}, IntRect{0, 0, 20, 20}, 20, 20},  // partly outside: cut to the picture
      {{30, 15, 90, 50}, IntRect{30, 15, 40, 20}, 10, 5},
      {{2.4, 1.6, 9.4, 5.6}, IntRect{2, 2, 9, 6}, 7, 4},
      // Clamped 1.5 wide: Round gives 2 pixels for the new bitmap, from the one source pixel.
      {{38.5, 0, 45, 4}, IntRect{38, 0, 40, 4}, 2, 4},
      {{-80, 0, -16, 10}, std::nullopt, 0, 0},  // wholly left of the picture
      {{41, 2, 105, 66}, std::nullopt, 0, 0},   // wholly right of it
      {{5, 25, 20, 89}, std::nullopt, 0, 0},    // below it
      {{39.7, 0, 60, 10}, std::nullopt, 0, 0},  // 0.3 pixels left: rounds to nothing
      {{20, 10, 10, 15}, std::nullopt, 0, 0},   // inverted
  };
  for (const auto& c : cases) {
    const std::optional<CropArea> area = ClampCropFrame(c.frame, 40, 20);
    ASSERT_EQ(area.has_value(), c.source.has_value()) << c.frame.left << "," << c.frame.top;
    if (!area) continue;
    EXPECT_EQ(area->source, *c.source) << c.frame.left;
    EXPECT_EQ(area->width, c.width) << c.frame.left;
    EXPECT_EQ(area->height, c.height) << c.frame.left;
  }
}

class CropLayerOnCard : public ::testing::Test {
 protected:
  BitmapLayer& AddLayer(const Bitmap32& pixels, const Location& where) {
    doc.NewCanvas(200, 150, 0xFFFFFFFF);
    BitmapLayer& layer = doc.AppendBitmapLayer(pixels, where);
    doc.SelectLayer(&layer);
    return layer;
  }
  CardDocument doc;
};

TEST_F(CropLayerOnCard, KeepsPixelsTopLeftCornerAndDisplayScale) {
  const struct {
    const char* name;
    bool opaque;
    Location where;   // the 40 x 20 layer on the card
    FloatRect frame;  // in its bitmap's pixels
    IntRect kept;     // the part of the bitmap that must remain
    Location expected;
  } cases[] = {
      {"1:1", true, {10, 20, 50, 40}, {8, 4, 24, 12}, {8, 4, 24, 12}, {10, 20, 26, 28}},
      {"half size", true, {10, 20, 30, 30}, {8, 4, 24, 12}, {8, 4, 24, 12}, {10, 20, 18, 24}},
      {"partly outside",
       true,
       {10, 20, 50, 40},
       {-10, -5, 20, 30},
       {0, 0, 20, 20},
       {10, 20, 30, 40}},
      {"partly transparent",
       false,
       {10, 20, 50, 40},
       {30, 2, 60, 18},
       {30, 2, 40, 18},
       {10, 20, 20, 36}},
      {"twice the size", false, {-4, 6, 76, 46}, {0, 10, 40, 20}, {0, 10, 40, 20}, {-4, 6, 76, 26}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap32 before = Picture(40, 20, c.opaque);
    BitmapLayer& layer = AddLayer(before, c.where);
    layer.set_opacity(120);
    layer.set_stretch_filter(StretchFilter::kLinear);
    CropLayer(doc, c.frame);

    const Bitmap32& after = layer.bitmap();
    ASSERT_EQ(after.width(), c.kept.width());
    ASSERT_EQ(after.height(), c.kept.height());
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        ASSERT_EQ(after.Pixel(x, y), before.Pixel(c.kept.left + x, c.kept.top + y))
            << x << "," << y;
      }
    }
    EXPECT_EQ(layer.location(), c.expected);
    EXPECT_EQ(layer.opacity(), 120);
    EXPECT_EQ(layer.bitmap().stretch_filter(), StretchFilter::kLinear);
    EXPECT_EQ(after.draw_mode(), DrawMode::kBlend);
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_EQ(doc.undo_slot().kind, UndoKind::kGeometry);

    Undo(doc);
    EXPECT_TRUE(SamePixels(layer.bitmap(), before));
    EXPECT_EQ(layer.location(), c.where);
  }
}

TEST_F(CropLayerOnCard, FrameOffThePictureIsRefusedWithNothingChanged) {
  const Bitmap32 before = Picture(40, 20, true);
  BitmapLayer& layer = AddLayer(before, {10, 20, 50, 40});
  for (const FloatRect frame :
       {FloatRect{-80, 0, -16, 10}, FloatRect{50, 5, 114, 69}, FloatRect{39.8, 0, 70, 10}}) {
    doc.set_modified_mark(100);
    EXPECT_THROW(CropLayer(doc, frame), Error);
    EXPECT_TRUE(SamePixels(layer.bitmap(), before));
    EXPECT_EQ(layer.location(), (Location{10, 20, 50, 40}));
    EXPECT_EQ(doc.undo_slot().kind, UndoKind::kNone);
    EXPECT_EQ(doc.modified_mark(), 100);
  }
}

TEST_F(CropLayerOnCard, WithoutASelectedBitmapLayerIsAnError) {
  doc.NewCanvas(30, 20, 0xFFFFFFFF);
  EXPECT_THROW(CropLayer(doc, {0, 0, 10, 10}), Error);
  doc.SelectLayer(&doc.CreateFrameLayer({10, 10}, FrameTag::kCrop));
  EXPECT_THROW(CropLayer(doc, {0, 0, 10, 10}), Error);
  EXPECT_EQ(doc.base_image().width(), 30);
}

}  // namespace
}  // namespace velmora
