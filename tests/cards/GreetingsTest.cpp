// Add This Caption: the greeting's place (a hundredth of the card's width from the corner), its
// transparency dropped, and no undo step of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cards/Greetings.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

// The offset is the card's width / 100, rounded half to even, for both the left and the top, so
// the card's height plays no part: 1000 x 700 gives 10, not 7.
TEST(Greetings, LandNearTheTopLeftCornerAtTheirOwnSize) {
  const struct {
    int card_width, card_height, w, h;
    Location expected;
  } cases[] = {
      {1000, 700, 400, 120, {10, 10, 410, 130}},
      {250, 100, 400, 120, {2, 2, 402, 122}},  // round(2.5) = 2
      {350, 100, 20, 10, {4, 4, 24, 14}},      // round(3.5) = 4
  };
  for (const auto& c : cases) {
    CardDocument doc;
    doc.NewCanvas(c.card_width, c.card_height, kWhite);
    const BitmapLayer& layer = AddGreeting(doc, Bitmap32(c.w, c.h, 0xFF204080));
    EXPECT_EQ(layer.location(), c.expected) << c.card_width;
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_EQ(layer.bitmap().stretch_filter(), StretchFilter::kLinear);
    EXPECT_EQ(layer.bitmap().draw_mode(), DrawMode::kBlend);
  }
}

// Whatever the file says about transparency, the greeting is opaque in the colours stored.
TEST(Greetings, FilesTransparencyIsDropped) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora_greetings_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Bitmap32 picture(4, 2, 0xFF306090);
  // One fully transparent and one half transparent pixel, both with the same colour.
  picture.SetPixel(0, 0, 0x00C81E1E);
  picture.SetPixel(1, 0, 0x80C81E1E);
  SaveOptions with_alpha;
  with_alpha.png_alpha = true;
  for (const char* name : {"greeting.bmp", "greeting.png"}) {
    const std::string path = (dir / name).string();
    SavePicture(path, picture, with_alpha);
    CardDocument doc;
    doc.NewCanvas(1000, 700, kWhite);
    const Bitmap32& b = AddGreetingFromFile(doc, path).bitmap();
    // Both come back with alpha 255 and their stored colour, even the pixel that was fully
    // transparent.
    EXPECT_EQ(b.Pixel(0, 0), 0xFFC81E1Eu) << name;
    EXPECT_EQ(b.Pixel(1, 0), 0xFFC81E1Eu) << name;
    EXPECT_EQ(b.Pixel(3, 1), 0xFF306090u) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST(Greetings, LeaveTheUndoStepBeforeThemAndDropAFrame) {
  CardDocument doc;
  doc.NewCanvas(100, 100, kWhite);
  // This canvas step must still be the undo slot after the greeting is added.
  RememberCanvas(doc);
  // The selected crop frame must be dropped, so that only the greeting's bitmap layer is left.
  doc.SelectLayer(&doc.CreateFrameLayer({50, 50}, FrameTag::kCrop));
  AddGreeting(doc, Bitmap32(20, 10, 0xFF000000));
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kCanvas);
  ASSERT_EQ(doc.LayerCount(), 1);
  EXPECT_TRUE(doc.LayerAt(0).is_bitmap());
}

TEST(Greetings, AFileThatCannotBeReadAddsNothing) {
  CardDocument doc;
  doc.NewCanvas(100, 100, kWhite);
  // A path that cannot be opened throws before any layer is added.
  EXPECT_THROW(AddGreetingFromFile(doc, "/nonexistent/greeting.jpg"), Error);
  EXPECT_EQ(doc.LayerCount(), 0);
}

}  // namespace
}  // namespace velmora
