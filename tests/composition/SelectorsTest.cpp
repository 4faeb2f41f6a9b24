// Add New Selector worked by hand: the bitmap a tenth smaller (halves to even), the margin, the
// filling, the place at the bottom of the list, selected, with no undo step; and the texture
// tiled over a new selector with the base image as the undo step.

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "composition/Selectors.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kPink = 0xFFFF0080, kBlue = 0xFF0054E3, kGreen = 0xFF00C000;

TEST(Selectors, SizeAndMarginFollowTheCard) {
  const struct {
    int width, height;
    int bw, bh, margin;
  } cases[] = {
      {1000, 700, 900, 630, 30},
      // Round(1.5) = 2, so 13; Round(13 / 30) = 0: the selector covers the whole card.
      {15, 15, 13, 13, 0},
      // Round(2.5) = 2 and Round(0.5) = 0 (halves to even); Round(23 / 30) = 1.
      {25, 5, 23, 5, 1},
      // Round(45 / 30) = Round(1.5) = 2.
      {50, 50, 45, 45, 2},
      {1, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    CardDocument doc;
    doc.NewCanvas(c.width, c.height, 0xFFFFFFFF);
    BitmapLayer* layer = AddNewSelector(doc, {});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bitmap().width(), c.bw) << c.width;
    EXPECT_EQ(layer->bitmap().height(), c.bh) << c.height;
    const float m = float(c.margin);
    EXPECT_EQ(layer->location(), (Location{m, m, float(c.width) - m, float(c.height) - m}))
        << c.width << " x " << c.height;
  }
}

TEST(Selectors, FillingIsTheSolidColourOrTheGradient) {
  SelectorFill fill;
  fill.solid = kGreen;
  fill.colour1 = kPink;
  fill.colour2 = kBlue;
  // 40 x 20 gives a 36 x 18 bitmap. Its second column: 255 - Round(255 / 36) = 248,
  // 0 - Round(-84 / 36) = 2, 128 - Round(-99 / 36) = 131. Its second row: 255 - Round(14.17) =
  // 241, 0 - Round(-4.67) = 5, 128 - Round(-5.5) = 134 (halves to even).
  const struct {
    SelectorFill::Kind kind;
    bool vertical;
    Color32 top_left, right_of_it, below_it;
  } cases[] = {
      {SelectorFill::Kind::kSolid, false, kGreen, kGreen, kGreen},
      // "Texture" alone makes a selector of the solid colour.
      {SelectorFill::Kind::kTexture, true, kGreen, kGreen, kGreen},
      {SelectorFill::Kind::kGradient, false, kPink, 0xFFF80283, kPink},
      {SelectorFill::Kind::kGradient, true, kPink, kPink, 0xFFF10586},
  };
  for (const auto& c : cases) {
    CardDocument doc;
    doc.NewCanvas(40, 20, 0xFFFFFFFF);
    fill.kind = c.kind;
    fill.vertical = c.vertical;
    const Bitmap32& b = AddNewSelector(doc, fill)->bitmap();
    const int k = int(c.kind);
    EXPECT_EQ(b.Pixel(0, 0), c.top_left) << k;
    EXPECT_EQ(b.Pixel(1, 0), c.right_of_it) << k;
    EXPECT_EQ(b.Pixel(0, 1), c.below_it) << k;
    EXPECT_EQ(b.Pixel(35, 17) >> 24, 255u) << k;
  }
}

// The selector goes under the photos already on the card, is selected and drawn with blending
// at full opacity; Undo afterwards undoes what came before it, not the selector.
TEST(Selectors, NewSelectorLiesUnderThePhotosSelectedWithoutAnUndoStep) {
  CardDocument doc;
  doc.NewCanvas(100, 80, 0xFFFFFFFF);
  BitmapLayer& photo1 = doc.AppendBitmapLayer(Bitmap32(10, 10, kBlue), {0, 0, 10, 10});
  BitmapLayer& photo2 = doc.AppendBitmapLayer(Bitmap32(10, 10, kPink), {5, 5, 15, 15});
  doc.SelectLayer(&photo2);
  RememberEffect(doc);
  BitmapLayer* selector = AddNewSelector(doc, {});
  ASSERT_EQ(doc.LayerCount(), 3);
  EXPECT_EQ(&doc.LayerAt(0), selector);
  EXPECT_EQ(&doc.LayerAt(1), &photo1);
  EXPECT_EQ(&doc.LayerAt(2), &photo2);
  EXPECT_EQ(doc.selected_layer(), selector);
  EXPECT_EQ(selector->bitmap().draw_mode(), DrawMode::kBlend);
  EXPECT_EQ(selector->opacity(), 255);
  EXPECT_TRUE(selector->scaled());
  // The undo slot still holds photo2's step.
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kEffect);
  EXPECT_EQ(doc.undo_slot().layer_id, photo2.id());
  Undo(doc);
  EXPECT_EQ(doc.LayerCount(), 3);

  CardDocument empty;
  EXPECT_EQ(AddNewSelector(empty, {}), nullptr);
  EXPECT_EQ(empty.LayerCount(), 0);
}

class TexturedSelector : public ::testing::Test {
 protected:
  // A folder of its own: CTest runs the tests of this fixture at the same time.
  testing::TempFolder folder_;
  const std::string path_ = folder_ / "texture.bmp";
};

// A 200 x 100 texture at "25%" on an 800-wide card: tiles of 200 x 100 over the selector's whole
// bitmap from its top-left corner. The undo step is the base image's, so Undo keeps the
// selector.
TEST_F(TexturedSelector, TextureTilesTheNewSelectorAndUndoKeepsIt) {
  Bitmap32 texture(200, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) texture.SetPixel(x, y, MakeColor32(255, x, y, 7));
  }
  SavePicture(path_, texture);
  CardDocument doc;
  doc.NewCanvas(800, 300, 0xFFFFFFFF);
  BitmapLayer* selector = AddTexturedSelector(doc, {}, path_, 4);
  ASSERT_NE(selector, nullptr);
  const Bitmap32& b = selector->bitmap();
  ASSERT_EQ(b.width(), 720);
  ASSERT_EQ(b.height(), 270);
  for (const auto& [x, y] : {std::pair{0, 0}, {37, 41}, {199, 99}, {619, 169}}) {
    EXPECT_EQ(b.Pixel(x, y), texture.Pixel(x % 200, y % 100)) << x << "," << y;
  }
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kCanvas);
  Undo(doc);
  EXPECT_EQ(doc.LayerCount(), 1);
}

// A texture that cannot be read is found out before anything changes: no selector, no undo step.
TEST_F(TexturedSelector, UnreadableTextureLeavesTheCardAsItWas) {
  {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  CardDocument doc;
  doc.NewCanvas(100, 100, 0xFFFFFFFF);
  SelectorFill fill;
  fill.kind = SelectorFill::Kind::kTexture;
  fill.solid = kGreen;
  EXPECT_THROW(AddTexturedSelector(doc, fill, path_, 2), Error);
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_FALSE(doc.CanUndo());
}

}  // namespace
}  // namespace velmora
