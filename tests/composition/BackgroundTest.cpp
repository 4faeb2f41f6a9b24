// The Background page's fills on a card: which colour goes where, the undo step each one takes
// (and does not take when its file cannot be read), the card's size, the layers left alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "composition/Background.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kPink = 0xFFFF0080;  // GC2, the left colour
constexpr Color32 kBlue = 0xFF0054E3;  // GC1, the right colour
constexpr Color32 kGrey = 0xFF808080;

// Distinct colours so that a shifted or mirrored tile shows.
Bitmap32 Numbered(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(255, x, y, 7));
  }
  return b;
}

class Background : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    doc_.NewCanvas(4, 2, kGrey);
    doc_.SetBaseStretchFilter(StretchFilter::kLinear);
    layer_ = &doc_.AppendBitmapLayer(Bitmap32(1, 1, 0xFF00FF00), {1, 1, 3, 2});
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  std::string Saved(const std::string& name, const Bitmap32& picture) const {
    SavePicture(File(name), picture);
    return File(name);
  }
  // A PNG cut off after its signature.
  void WriteCorrupt() const {
    std::ofstream(File("bad.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
  }
  // An undo step of another command that a failed fill must leave in place.
  void EarlierStep() {
    RememberEffect(doc_);
    doc_.MutableBaseImage().SetPixel(0, 0, 0xFF010203);
    doc_.Changed();
  }
  void ExpectEarlierStepKept() {
    EXPECT_EQ(doc_.undo_slot().kind, UndoKind::kEffect);
    EXPECT_EQ(doc_.base_image().Pixel(0, 0), 0xFF010203u);
  }
  // The step taken is "holst" and puts the grey card back.
  void ExpectCanvasUndo() {
    ASSERT_EQ(doc_.undo_slot().kind, UndoKind::kCanvas);
    Undo(doc_);
    EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(4, 2, kGrey)));
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("velmora_background_" + std::to_string(getpid()));
  CardDocument doc_;
  BitmapLayer* layer_ = nullptr;
};

TEST_F(Background, GradientRunsFromTheLeftColourAndFromTheRightColourAtTheTop) {
  const struct {
    GradientDirection direction;
    int width, height;
    std::vector<Color32> pixels;  // row by row
  } cases[] = {
      // One column: all the left colour.
      {GradientDirection::kHorizontal, 1, 2, {kPink, kPink}},
      // Two: the left colour, then 255 - 128, 0 + 42, 128 + 50 (halves to even).
      {GradientDirection::kHorizontal, 2, 1, {kPink, 0xFF7F2AB2}},
      // Vertical: the right colour (GC1) at the top; row 1 is 0 + 128, 84 - 42, 227 - 50.
      {GradientDirection::kVertical, 2, 2, {kBlue, kBlue, 0xFF802AB1, 0xFF802AB1}},
  };
  for (const auto& c : cases) {
    Bitmap32 base(c.width, c.height, 0x00000000);
    DrawBackgroundGradient(base, c.direction, kBlue, kPink);
    for (int i = 0; i < int(c.pixels.size()); ++i) {
      EXPECT_EQ(base.Pixel(i % c.width, i / c.width), c.pixels[size_t(i)])
          << c.width << "x" << c.height << " pixel " << i;
    }
  }
}

TEST_F(Background, SolidAndGradientFillTheWholeCardOpaqueInOneStep) {
  FillBackgroundSolid(doc_, 0x00123456);
  EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(4, 2, 0xFF123456))) << "made opaque";
  EXPECT_EQ(doc_.modified_mark(), kMarkChanged);
  ExpectCanvasUndo();

  FillBackgroundGradient(doc_, GradientDirection::kHorizontal, kBlue, kPink);
  EXPECT_EQ(doc_.base_image().Pixel(0, 1), kPink);
  EXPECT_EQ(doc_.base_image().width(), 4);
  ExpectCanvasUndo();
  // The layer above was never touched.
  EXPECT_TRUE(SamePixels(layer_->bitmap(), Bitmap32(1, 1, 0xFF00FF00)));
  EXPECT_EQ(layer_->location().left, 1);
}

TEST_F(Background, TextureTilesTheBaseImageFromTheTopLeft) {
  // A tile that divides the card: the card is the tile twice, no partial tile.
  const Bitmap32 tile = Numbered(2, 2);
  ASSERT_TRUE(FillBackgroundTexture(doc_, Saved("t.png", tile), 0));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(doc_.base_image().Pixel(x, y), tile.Pixel(x % 2, y));
  }
  ExpectCanvasUndo();

  // "25%" of a 4-pixel card: a 1 x 1 tile (the 2 x 2 texture resampled), repeated everywhere.
  ASSERT_TRUE(FillBackgroundTexture(doc_, File("t.png"), 4));
  const Color32 one = doc_.base_image().Pixel(0, 0);
  EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(4, 2, one)));
}

// A texture or picture that cannot be read is read before the undo step, so the step of the
// command before stays and the card is unchanged. A texture that has vanished does nothing at
// "Actual size" (the tiling rule) and is an error at the scaled sizes, which must read it.
TEST_F(Background, UnreadableFilesLeaveTheCardAndItsUndoStep) {
  WriteCorrupt();
  EarlierStep();
  EXPECT_THROW(FillBackgroundTexture(doc_, File("bad.png"), 2), Error);
  ExpectEarlierStepKept();
  EXPECT_THROW(FillBackgroundTexture(doc_, File("gone.png"), 2), Error);
  ExpectEarlierStepKept();
  EXPECT_FALSE(FillBackgroundTexture(doc_, File("gone.png"), 0));
  ExpectEarlierStepKept();
  EXPECT_THROW(LoadBackgroundPicture(doc_, File("bad.png")), Error);
  ExpectEarlierStepKept();
  EXPECT_THROW(FillBackgroundTexture(doc_, File("gone.png"), 5), Error) << "no such size";
}

// "File": the card takes the picture's size, smaller or larger; the layers keep their places and
// the base image its drawing settings.
TEST_F(Background, PictureFileReplacesTheBaseImageSizeIncluded) {
  for (const auto& [w, h] : {std::pair{3, 1}, std::pair{6, 5}}) {
    const Bitmap32 picture = Numbered(w, h);
    LoadBackgroundPicture(doc_, Saved("p.png", picture));
    EXPECT_TRUE(SamePixels(doc_.base_image(), picture)) << w;
    EXPECT_EQ(doc_.base_image().stretch_filter(), StretchFilter::kLinear);
    EXPECT_EQ(layer_->location().right, 3);
    ExpectCanvasUndo();
  }
}

}  // namespace
}  // namespace velmora
