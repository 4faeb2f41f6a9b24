// Layer masks: the mask stretched to the layer's pixel size with nearest sampling and its
// intensity made the layer's alpha, colours kept; inverting; Remove Mask; the card commands.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "composition/Masks.h"
#include "document/UndoRedo.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGrey = 0xFF808080, kRed = 0xFFFF0000;

// A layer of distinct colours with alpha already carrying a shape.
Bitmap32 Layer(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32((x * 37 + y) & 255, x, y, 99));
  }
  return b;
}

TEST(Masks, TwoByTwoMaskStretchedOverFourByTwoWorkedByHand) {
  Bitmap32 mask(2, 2);
  mask.SetPixel(0, 0, kWhite);
  mask.SetPixel(1, 0, kBlack);
  mask.SetPixel(0, 1, kGrey);
  mask.SetPixel(1, 1, kRed);
  const struct {
    bool invert;
    uint32_t alpha[2][4];
  } cases[] = {
      {false, {{255, 255, 0, 0}, {128, 128, 60, 60}}},
      // Complements: black, white, 0x7F grey, cyan (174 x 255 + 21 x 255) >> 8 = 194.
      {true, {{0, 0, 255, 255}, {127, 127, 194, 194}}},
  };
  for (const auto& c : cases) {
    const Bitmap32 before = Layer(4, 2);
    Bitmap32 layer = before;
    MaskBitmap(layer, mask, c.invert);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(AlphaOf(layer.Pixel(x, y)), c.alpha[y][x]) << c.invert << " " << x << "," << y;
        EXPECT_EQ(layer.Pixel(x, y) & 0xFFFFFF, before.Pixel(x, y) & 0xFFFFFF);
      }
    }
  }
}

// Against the rule done step by step: the mask (or its complement) stretched with the nearest
// filter to the layer's size, then MaskOf of each pixel. Sizes shrink, grow and mix.
TEST(Masks, AlphaIsMaskOfTheNearestStretchedMask) {
  Bitmap32 mask(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) mask.SetPixel(x, y, MakeColor32(x * 9, x * 40, y * 60, x * y * 11));
  }
  for (const auto& [w, h] : {std::pair{7, 5}, {3, 2}, {20, 13}, {1, 9}, {30, 1}, {400, 200}}) {
    for (const bool invert : {false, true}) {
      Bitmap32 source = mask;
      if (invert) {
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 7; ++x) source.SetPixel(x, y, ~source.Pixel(x, y));
      }
      const Bitmap32 stretched = Resized(source, w, h, StretchFilter::kNearest);
      const Bitmap32 before = Layer(w, h);
      Bitmap32 layer = before;
      MaskBitmap(layer, mask, invert);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          ASSERT_EQ(layer.Pixel(x, y), WithAlpha(before.Pixel(x, y), MaskOf(stretched.Pixel(x, y))))
              << w << "x" << h << " " << invert << " at " << x << "," << y;
        }
      }
    }
  }
}

// A square mask with a disc is stretched to the 400 x 200 layer: an oval, not a circle.
TEST(Masks, SquareMaskOnAWideLayerBecomesAnOval) {
  Bitmap32 disc(100, 100, kBlack);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const double dx = x + 0.5 - 50, dy = y + 0.5 - 50;
      if (dx * dx + dy * dy < 45 * 45) disc.SetPixel(x, y, kWhite);
    }
  }
  Bitmap32 layer(400, 200, 0xFF336699);
  MaskBitmap(layer, disc, false);
  // 180 pixels left of the middle is still inside (mask column 5); a circle 200 high would end
  // 90 pixels from it.
  EXPECT_EQ(AlphaOf(layer.Pixel(20, 100)), 255u);
  EXPECT_EQ(AlphaOf(layer.Pixel(200, 12)), 255u);
  EXPECT_EQ(AlphaOf(layer.Pixel(30, 20)), 0u);
  EXPECT_EQ(AlphaOf(layer.Pixel(200, 100)), 255u);
  EXPECT_EQ(AlphaOf(layer.Pixel(2, 100)), 0u);
}

class MaskCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_.NewCanvas(40, 30, kWhite);
    layer_ = &doc_.AppendBitmapLayer(Layer(8, 6), {5, 5, 21, 17});
    doc_.SelectLayer(layer_);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  void WriteMask(const Bitmap32& mask) { SavePicture(path_, mask); }

  CardDocument doc_;
  BitmapLayer* layer_ = nullptr;
  // One file a process: CTest runs the tests of this fixture at the same time.
  const std::string path_ = (std::filesystem::temp_directory_path() /
                             ("velmora-mask-test-" + std::to_string(::getpid()) + ".png"))
                                .string();
};

// A black mask makes the layer transparent and keeps its colours, so Remove Mask brings the
// picture back fully opaque; Remove Mask's undo step gives the masked layer back.
TEST_F(MaskCommands, BlackMaskThenRemoveMaskBringsTheColoursBack) {
  const Bitmap32 original = layer_->bitmap();
  WriteMask(Bitmap32(3, 3, kBlack));
  AppplyMask(doc_, path_, false);
  const Bitmap32 masked = layer_->bitmap();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(masked.Pixel(x, y), WithAlpha(original.Pixel(x, y), 0)) << x << "," << y;
    }
  }
  EXPECT_FALSE(doc_.CanUndo()) << "applying a mask records no undo step of its own";

  RemoveMask(doc_);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(layer_->bitmap().Pixel(x, y), WithAlpha(original.Pixel(x, y), 255));
    }
  }
  EXPECT_EQ(doc_.undo_slot().kind, UndoKind::kEffect);
  EXPECT_EQ(doc_.undo_slot().layer_id, layer_->id());
  Undo(doc_);
  EXPECT_TRUE(SamePixels(layer_->bitmap(), masked));
}

TEST_F(MaskCommands, WhiteMaskMakesTheLayerOpaque) {
  WriteMask(Bitmap32(5, 5, kWhite));
  AppplyMask(doc_, path_, false);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(AlphaOf(layer_->bitmap().Pixel(x, y)), 255u);
  }
  // Inverted, white is black.
  AppplyMask(doc_, path_, true);
  EXPECT_EQ(AlphaOf(layer_->bitmap().Pixel(3, 3)), 0u);
}

// The base image is never masked, and a mask that cannot be read changes nothing.
TEST_F(MaskCommands, NoLayerOrAnUnreadableMaskChangesNothing) {
  const Bitmap32 original = layer_->bitmap();
  WriteMask(Bitmap32(2, 2, kBlack));
  doc_.SelectLayer(nullptr);
  AppplyMask(doc_, path_, false);
  RemoveMask(doc_);
  EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(40, 30, kWhite)));
  EXPECT_TRUE(SamePixels(layer_->bitmap(), original));
  EXPECT_FALSE(doc_.CanUndo());

  doc_.SelectLayer(layer_);
  {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fputs("damaged", f);
    std::fclose(f);
  }
  EXPECT_THROW(AppplyMask(doc_, path_, false), Error);
  EXPECT_THROW(AppplyMask(doc_, path_ + ".missing.png", false), Error);
  EXPECT_TRUE(SamePixels(layer_->bitmap(), original));
}

}  // namespace
}  // namespace velmora
