// Add This Image and MakeColourTransparent: where the clip art lands, which pixels become
// transparent (the exact 32-bit key only), and what Undo gives back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "composition/ClipArt.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kKey = 0xFFFEFEFE, kRed = 0xFFC81E1E, kWhite = 0xFFFFFFFF;

// A clip art as the folder holds them: a drawing (red) on the key colour.
Bitmap32 ClipArtPicture(int w, int h) {
  Bitmap32 picture(w, h, kKey);
  picture.FillRect({w / 4, h / 4, w * 3 / 4, h * 3 / 4}, kRed);
  return picture;
}

TEST(ClipArt, LandsAtOneHundredthOfTheCardsWidthFromTheCorner) {
  const struct {
    int card_width, w, h;
    Location expected;
  } cases[] = {
      {1000, 120, 80, {10, 10, 130, 90}}, {250, 40, 30, {2, 2, 42, 32}},  // 2.5 to even
      {1050, 40, 30, {10, 10, 50, 40}},                                   // 10.5 to even
      {1150, 40, 30, {12, 12, 52, 42}},                                   // 11.5 to even
      {40, 120, 80, {0, 0, 120, 80}},  // larger than the card: its own size all the same
  };
  for (const auto& c : cases) {
    CardDocument doc;
    doc.NewCanvas(c.card_width, 700, kWhite);
    doc.AppendBitmapLayer(Bitmap32(5, 5, kRed), {300, 300, 305, 305});
    const BitmapLayer& layer = AddClipArt(doc, ClipArtPicture(c.w, c.h));
    EXPECT_EQ(layer.location(), c.expected) << c.card_width;
    EXPECT_EQ(doc.IndexOf(&layer), 1) << "on top";
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_TRUE(layer.scaled());
    EXPECT_EQ(layer.bitmap().stretch_filter(), StretchFilter::kLinear);
    EXPECT_EQ(layer.bitmap().draw_mode(), DrawMode::kBlend);
  }
}

TEST(ClipArt, OnlyTheExactKeyColourBecomesTransparent) {
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  Bitmap32 picture = ClipArtPicture(120, 80);
  picture.SetPixel(60, 40, kKey);        // inside the drawing: cleared too
  picture.SetPixel(61, 40, 0xFFFDFEFE);  // one step off the key: kept
  picture.SetPixel(5, 5, 0x00FEFEFE);    // the file's own alpha is dropped first: cleared
  picture.SetPixel(6, 5, 0x10C81E1E);    // and an almost invisible drawing pixel is kept
  const BitmapLayer& layer = AddClipArt(doc, picture);
  const Bitmap32& b = layer.bitmap();
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const Color32 in = picture.Pixel(x, y) | 0xFF000000u;
      const Color32 expected = in == kKey ? in & 0x00FFFFFFu : in;
      ASSERT_EQ(b.Pixel(x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(b.Pixel(0, 0), 0x00FEFEFEu) << "colours stay under alpha 0";
  EXPECT_EQ(b.Pixel(61, 40), 0xFFFDFEFEu);
}

// The key is one pixel; when it lies in the drawing, the drawing's colour goes and the
// background stays.
TEST(ClipArt, AKeyPixelInTheDrawingClearsTheDrawingsColour) {
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  Bitmap32 picture = ClipArtPicture(8, 4);
  picture.FillRect({0, 3, 4, 4}, kRed);  // the bottom row's left half, (1, 3) among it
  const Bitmap32& b = AddClipArt(doc, picture).bitmap();
  EXPECT_EQ(b.Pixel(1, 3), kRed & 0x00FFFFFFu);
  EXPECT_EQ(b.Pixel(3, 1), kRed & 0x00FFFFFFu) << "the drawing's middle";
  EXPECT_EQ(b.Pixel(7, 3), kKey);
  EXPECT_EQ(b.Pixel(0, 0), kKey);
}

// Column 1 does not exist in a picture one pixel wide; its bottom pixel is the key then.
TEST(ClipArt, KeyOfAPictureOnePixelWideIsItsBottomPixel) {
  Bitmap32 column(1, 3, kRed);
  column.SetPixel(0, 2, 0x40FEFEFE);
  EXPECT_EQ(ClipArtKey(column), kKey);
  Bitmap32 row(3, 1, kRed);
  row.SetPixel(1, 0, kKey);
  EXPECT_EQ(ClipArtKey(row), kKey);

  CardDocument doc;
  doc.NewCanvas(100, 100, kWhite);
  const Bitmap32& b = AddClipArt(doc, column).bitmap();
  EXPECT_EQ(b.Pixel(0, 0), kRed);
  EXPECT_EQ(b.Pixel(0, 2), 0x00FEFEFEu);
}

// The undo step is the opaque layer as it was added: Undo makes the clip art opaque again and
// keeps the layer.
TEST(ClipArt, UndoMakesTheClipArtOpaqueAgain) {
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  const Bitmap32 picture = ClipArtPicture(120, 80);
  BitmapLayer& layer = AddClipArt(doc, picture);
  EXPECT_EQ(AlphaOf(layer.bitmap().Pixel(0, 0)), 0u);
  ASSERT_EQ(doc.undo_slot().kind, UndoKind::kEffect);
  Undo(doc);
  EXPECT_EQ(doc.LayerCount(), 1);
  EXPECT_TRUE(SamePixels(layer.bitmap(), picture));
}

TEST(ClipArt, MakeColourTransparentComparesAll32Bits) {
  CardDocument doc;
  doc.NewCanvas(10, 10, kWhite);
  Bitmap32 pixels(3, 1);
  pixels.SetPixel(0, 0, kKey);
  pixels.SetPixel(1, 0, 0x80FEFEFE);  // the key's colour at another alpha
  pixels.SetPixel(2, 0, 0x00C81E1E);
  BitmapLayer& layer = doc.AppendBitmapLayer(pixels, {0, 0, 3, 1});
  doc.SelectLayer(&layer);
  MakeColourTransparent(doc, kKey);
  EXPECT_EQ(layer.bitmap().Pixel(0, 0), 0x00FEFEFEu);
  EXPECT_EQ(layer.bitmap().Pixel(1, 0), kKey);
  EXPECT_EQ(layer.bitmap().Pixel(2, 0), kRed);
  EXPECT_TRUE(SamePixels(doc.undo_slot().snapshot, pixels));
}

TEST(ClipArt, MakeColourTransparentWithoutASelectedBitmapDoesNothing) {
  CardDocument doc;
  doc.NewCanvas(10, 10, kKey);
  FrameLayer& frame = doc.CreateFrameLayer({5, 5}, FrameTag::kSelection);
  for (Layer* selected : {static_cast<Layer*>(nullptr), static_cast<Layer*>(&frame)}) {
    doc.SelectLayer(selected);
    MakeColourTransparent(doc, kKey);
    EXPECT_EQ(doc.undo_slot().kind, UndoKind::kNone);
    EXPECT_EQ(doc.base_image().Pixel(0, 0), kKey);
  }
}

TEST(ClipArt, APendingSelectionFrameGoes) {
  CardDocument doc;
  doc.NewCanvas(100, 100, kWhite);
  doc.SelectLayer(&doc.CreateFrameLayer({50, 50}, FrameTag::kSelection));
  const BitmapLayer& layer = AddClipArt(doc, ClipArtPicture(8, 4));
  ASSERT_EQ(doc.LayerCount(), 1);
  EXPECT_EQ(&doc.LayerAt(0), &layer);
}

class ClipArtFile : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  const std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("velmora_clipart_" + std::to_string(getpid()));
};

TEST_F(ClipArtFile, IsReadAndKeyed) {
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  SavePicture(File("heart.png"), ClipArtPicture(120, 80));
  const BitmapLayer& layer = AddClipArtFromFile(doc, File("heart.png"));
  EXPECT_EQ(layer.location(), (Location{10, 10, 130, 90}));
  EXPECT_EQ(layer.bitmap().Pixel(0, 0), 0x00FEFEFEu);
  EXPECT_EQ(layer.bitmap().Pixel(60, 40), kRed);
}

TEST_F(ClipArtFile, ThatCannotBeReadAddsNothing) {
  CardDocument doc;
  doc.NewCanvas(100, 100, kWhite);
  std::ofstream(File("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
  for (const char* name : {"broken.png", "missing.png"}) {
    EXPECT_THROW(AddClipArtFromFile(doc, File(name)), Error) << name;
  }
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kNone);
}

}  // namespace
}  // namespace velmora
