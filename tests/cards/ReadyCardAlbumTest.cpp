// The album's apply: the card's size with and without "Fit card's ratio to project", the
// smooth filter of the stretch, the layers left in place, one undo step, and none when the file
// cannot be read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cards/ReadyCardAlbum.h"
#include "document/UndoRedo.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kGrey = 0xFF808080;

// A 1000 x 1500 card with sharp detail, so that the filter of the squeeze shows.
Bitmap32 ReadyCard() {
  Bitmap32 b(1000, 1500);
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      b.SetPixel(x, y, ((x / 3 + y / 5) & 1) ? 0xFFFFFFFF : MakeColor32(255, x & 255, y & 255, 0));
    }
  }
  return b;
}

class ReadyCardAlbum : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    SavePicture(card_path_, card_);
    doc_.NewCanvas(800, 600, kGrey);
    doc_.SetBaseStretchFilter(StretchFilter::kLinear);
    layer_ = &doc_.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000FF), {100, 50, 300, 250});
  }
  void TearDown() override { fs::remove_all(dir_); }

  void ExpectLayerInPlace() {
    EXPECT_EQ(layer_->location().left, 100);
    EXPECT_EQ(layer_->location().bottom, 250);
  }

  const fs::path dir_ = fs::temp_directory_path() / ("velmora_album_" + std::to_string(getpid()));
  const std::string card_path_ = (dir_ / "card.png").string();
  const Bitmap32 card_ = ReadyCard();
  CardDocument doc_;
  BitmapLayer* layer_ = nullptr;
};

TEST_F(ReadyCardAlbum, TheCardTakesThePicturesSize) {
  ApplyReadyCard(doc_, card_path_, false);
  EXPECT_TRUE(SamePixels(doc_.base_image(), card_));
  EXPECT_EQ(doc_.base_image().stretch_filter(), StretchFilter::kLinear) << "settings stay";
  ExpectLayerInPlace();
  ASSERT_EQ(doc_.undo_slot().kind, UndoKind::kCanvas);
  Undo(doc_);
  EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(800, 600, kGrey)));
}

// With the box checked the card keeps its 800 x 600 and the picture is squeezed into it with
// the smooth linear filter (every pixel covered counts, so the stripes average out).
TEST_F(ReadyCardAlbum, FitSqueezesThePictureWithTheSmoothFilter) {
  ApplyReadyCard(doc_, card_path_, true);
  EXPECT_TRUE(
      SamePixels(doc_.base_image(), Resized(card_, 800, 600, StretchFilter::kSmoothLinear)));
  EXPECT_FALSE(SamePixels(doc_.base_image(), Resized(card_, 800, 600, StretchFilter::kNearest)));
  ExpectLayerInPlace();
  Undo(doc_);
  EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(800, 600, kGrey)));
}

// The file is read first: one that is missing or damaged leaves the card and the step of the
// command before.
TEST_F(ReadyCardAlbum, AnUnreadableFileLeavesNoUndoStepBehind) {
  std::ofstream((dir_ / "bad.jpg").string(), std::ios::binary) << "\xFF\xD8\xFF not a jpeg";
  RememberEffect(doc_);
  for (const char* name : {"bad.jpg", "missing.png"}) {
    for (const bool fit : {false, true}) {
      EXPECT_THROW(ApplyReadyCard(doc_, (dir_ / name).string(), fit), Error) << name;
      EXPECT_EQ(doc_.undo_slot().kind, UndoKind::kEffect) << name;
      EXPECT_TRUE(SamePixels(doc_.base_image(), Bitmap32(800, 600, kGrey))) << name;
    }
  }
}

}  // namespace
}  // namespace velmora
