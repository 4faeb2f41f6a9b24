// The card wizard: the photo's placement, the design's mask, the finished card, and the files
// that cannot be read leaving the card as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cards/CardWizard.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// The photo is scaled to fill 90% of the card along its binding side and centred. For example,
// 1600 x 1200 on 1000 x 700 is bound by height: 630 high and 840 wide, so it spans (1000 - 840) /
// 2 = 80 to 920 and (700 - 630) / 2 = 35 to 665.
TEST(WizardPhotoLocation, FitsAtNinetyPercentAndCentres) {
  struct Case {
    int cw, ch, w, h;
    Location expected;
  } const cases[] = {
      {1000, 700, 1600, 1200, {80, 35, 920, 665}},  // 1.6 < 1.714: height-bound
      {500, 500, 300, 300, {25, 25, 475, 475}},     // equal ratios: width-bound
      {1000, 700, 2000, 500, {50, 237.5f, 950, 462.5f}},
      {1000, 700, 100, 700, {455, 35, 545, 665}},  // smaller photos are enlarged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Location l = WizardPhotoLocation(c.cw, c.ch, c.w, c.h);
    // Float comparison because placements can fall on halves, such as 237.5 for a 2000 x 500 photo
    // that is 225 high once it is 900 wide.
    EXPECT_FLOAT_EQ(l.left, c.expected.left);
    EXPECT_FLOAT_EQ(l.top, c.expected.top);
    EXPECT_FLOAT_EQ(l.right, c.expected.right);
    EXPECT_FLOAT_EQ(l.bottom, c.expected.bottom);
  }
}

// A 1000 x 700 red design; the mask's left half black, its right half white.
Bitmap32 HalfMask(int w, int h) {
  // The left w / 2 columns are black and the rest white, so a 2 x 1 mask has one black and one
  // white column, and a 4000-wide one turns black to white between columns 1999 and 2000.
  Bitmap32 m(w, h, kWhite);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) m.SetPixel(x, y, kBlack);
  return m;
}

// The mask's grey level becomes the design's alpha, and a mask of any size is stretched over the
// 1000 x 700 design, so columns 499 and 500 fall on either side of the half masks' edge.
TEST(WizardCard, MaskAlphaOnTheDesignOfAnySize) {
  struct Case {
    const char* name;
    Bitmap32 mask;
    uint8_t left_alpha, right_alpha;
  } const cases[] = {
      {"white", Bitmap32(1000, 700, kWhite), 255, 255},
      {"black", Bitmap32(1000, 700, kBlack), 0, 0},
      {"grey, smaller", Bitmap32(3, 2, 0xFF808080), 128, 128},
      {"half, smaller", HalfMask(2, 1), 0, 255},
      {"half, larger", HalfMask(4000, 3), 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardDocument doc;
    doc.NewCanvas(300, 200, kBlue);
    // This earlier layer must be gone afterwards, leaving the design as the only layer.
    doc.AppendBitmapLayer(Bitmap32(5, 5, kBlue), {0, 0, 5, 5});
    BitmapLayer& design = BuildWizardDesign(doc, Bitmap32(1000, 700, kRed), c.mask);
    ASSERT_EQ(doc.LayerCount(), 1);
    EXPECT_EQ(doc.selected_layer(), &design);
    EXPECT_EQ(design.location(), (Location{0, 0, 1000, 700}));
    const Bitmap32& b = design.bitmap();
    ASSERT_EQ(b.width(), 1000);
    EXPECT_EQ(b.Pixel(0, 0), MakeColor32(c.left_alpha, 255, 0, 0));
    EXPECT_EQ(b.Pixel(499, 699), MakeColor32(c.left_alpha, 255, 0, 0));
    EXPECT_EQ(b.Pixel(500, 0), MakeColor32(c.right_alpha, 255, 0, 0));
    EXPECT_EQ(b.Pixel(999, 699), MakeColor32(c.right_alpha, 255, 0, 0));
    EXPECT_EQ(doc.base_image().width(), 1000);
    // The base image takes the design's size and becomes a fully transparent white.
    EXPECT_EQ(doc.base_image().Pixel(10, 10), 0x00FFFFFFu);
  }
}

class WizardFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    // Pictures are read by their signature, so lossless PNGs under the JPEG names keep the
    // colours and the mask's hard edge exact.
    SaveAs(design_, Bitmap32(1000, 700, kRed));
    // The mask is stored beside the design under the name DesignMaskPath gives, the design's name
    // plus ".jpeg".
    SaveAs(DesignMaskPath(design_), HalfMask(8, 8));
    SavePicture(photo_, Bitmap32(1600, 1200, kBlue));
    // The card and layer that every failed read in AFileThatCannotBeReadLeavesTheCard must leave
    // as they are.
    doc_.NewCanvas(300, 200, kWhite);
    doc_.AppendBitmapLayer(Bitmap32(5, 5, kBlack), {10, 10, 15, 15});
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  void SaveAs(const std::string& path, const Bitmap32& picture) {
    SavePicture(File("any.png"), picture);
    fs::rename(File("any.png"), path);
  }

  // The process id keeps test programs running at once out of each other's folders.
  const fs::path dir_ = fs::temp_directory_path() / ("velmora_wizard_" + std::to_string(getpid()));
  const std::string design_ = File("rose.jpg");
  const std::string photo_ = File("photo.png");
  CardDocument doc_;
};

TEST_F(WizardFiles, TwoLayersPhotoBelowTheDesign) {
  EXPECT_EQ(DesignMaskPath(design_), design_ + ".jpeg");
  BitmapLayer& photo = MakeWizardCard(doc_, design_, photo_);
  ASSERT_EQ(doc_.LayerCount(), 2);
  EXPECT_EQ(&doc_.LayerAt(0), &photo);
  EXPECT_EQ(doc_.selected_layer(), &photo);
  EXPECT_TRUE(photo.cropped());
  EXPECT_TRUE(photo.interpolated());
  EXPECT_EQ(photo.bitmap().draw_mode(), DrawMode::kBlend);
  EXPECT_EQ(doc_.base_image().draw_mode(), DrawMode::kOpaque);
  // The same placement as the first WizardPhotoLocation case, because the card now has the
  // design's 1000 x 700.
  EXPECT_EQ(photo.location(), (Location{80, 35, 920, 665}));
  EXPECT_EQ(photo.bitmap().Pixel(0, 0), kBlue);

  FinishWizardCard(doc_);
  EXPECT_EQ(doc_.LayerCount(), 0);
  EXPECT_EQ(doc_.selected_layer(), nullptr);
  const Bitmap32& card = doc_.base_image();
  // Alpha is forced to 255 to compare colours alone. At x = 100 the mask is black, so the design
  // is clear and the photo shows; at x = 900 the design is opaque red; at (10, 10), outside the
  // photo and in the clear half, the transparent white base remains.
  EXPECT_EQ(card.Pixel(100, 350) | 0xFF000000, kBlue);  // the photo through the window
  EXPECT_EQ(card.Pixel(900, 350) | 0xFF000000, kRed);   // the opaque half of the design
  EXPECT_EQ(card.Pixel(10, 10) | 0xFF000000, kWhite);   // the base outside the photo
}

TEST_F(WizardFiles, AFileThatCannotBeReadLeavesTheCard) {
  struct Case {
    const char* name;
    std::string remove;
    std::string says;
  } const cases[] = {
      {"design", design_, "card design"},
      {"mask", DesignMaskPath(design_), "mask"},
      {"photo", photo_, "photo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again to write back the file that the previous case removed.
    SetUp();
    fs::remove(c.remove);
    const int width = doc_.base_image().width();
    try {
      MakeWizardCard(doc_, design_, photo_);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // The message must name both the kind of file and its path.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.remove), std::string::npos) << e.what();
    }
    EXPECT_EQ(doc_.base_image().width(), width);
    ASSERT_EQ(doc_.LayerCount(), 1);
    EXPECT_EQ(doc_.LayerAt(0).location(), (Location{10, 10, 15, 15}));
    // The next case's SetUp starts again from an empty document.
    doc_.ResetDocument();
  }
}

}  // namespace
}  // namespace velmora
