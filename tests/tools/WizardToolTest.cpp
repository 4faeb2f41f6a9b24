// velmora-tool wizard: the two-layer project, the flattened picture, bad usage, and a mask that
// cannot be read writing nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "cards/CardWizard.h"
#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Opaque ARGB colours: the design is filled with red and the photo with blue, so a pixel in the
// result shows which picture it came from.
constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Before each test, writes a 1000 x 700 red design, its 2 x 1 mask beside it, and a 1600 x 1200
// blue photo.
class WizardTool : public testing::ToolRun {
 protected:
  void SetUp() override {
    ToolRun::SetUp();
    // PNG bytes under the JPEG names: read by their signature, so the colours stay exact.
    SaveAs(design_, Bitmap32(1000, 700, kRed));
    Bitmap32 mask(2, 1, 0xFFFFFFFF);
    // AProjectKeepsBothLayers expects design pixel (0, 0) to be transparent and (999, 0) to stay
    // red, so this black pixel covers the left half once stretched across the design.
    mask.SetPixel(0, 0, 0xFF000000);  // the left half a window
    SaveAs(DesignMaskPath(design_), mask);
    SavePicture(photo_, Bitmap32(1600, 1200, kBlue));
  }
  // SavePicture gets a .png name, so the bytes are PNG; the rename then gives them the name in
  // path.
  void SaveAs(const std::string& path, const Bitmap32& picture) {
    SavePicture(File("any.png"), picture);
    fs::rename(File("any.png"), path);
  }
  // Returns the tool's exit code; the tests read its error text from err_.
  int Wizard(const std::vector<std::string>& words) { return Run("wizard", words); }

  // The last test expects the missing mask for this design to be reported as rose.jpg.jpeg.
  const std::string design_ = File("rose.jpg");
  const std::string photo_ = File("photo.png");
};

TEST_F(WizardTool, AProjectKeepsBothLayers) {
  ASSERT_EQ(Wizard({design_, photo_, File("card.VLM")}), 0) << err_;
  CardDocument doc;
  LoadProject(doc, File("card.VLM"));
  ASSERT_EQ(doc.LayerCount(), 2);
  const BitmapLayer* photo = doc.LayerAt(0).AsBitmap();
  const BitmapLayer* design = doc.LayerAt(1).AsBitmap();
  ASSERT_TRUE(photo && design);
  // An 840 x 630 box, 4:3 like the 1600 x 1200 photo; the layer keeps all 1600 source columns
  // rather than a resampled copy.
  EXPECT_EQ(photo->location(), (Location{80, 35, 920, 665}));
  EXPECT_EQ(photo->bitmap().width(), 1600);
  EXPECT_EQ(design->bitmap().Pixel(0, 0), 0x00FF0000u);
  EXPECT_EQ(design->bitmap().Pixel(999, 0), kRed);
}

// The output is as wide as the design (1000); x = 300 is in the masked left half, so blue shows
// through, while x = 700 stays red.
TEST_F(WizardTool, APictureIsTheFlattenedCard) {
  ASSERT_EQ(Wizard({design_, photo_, File("card.png")}), 0) << err_;
  const Bitmap32 card = LoadPicture(File("card.png"));
  ASSERT_EQ(card.width(), 1000);
  EXPECT_EQ(card.Pixel(300, 350), kBlue);  // through the window
  EXPECT_EQ(card.Pixel(700, 350), kRed);
}

TEST_F(WizardTool, BadUsageAndUnreadableFilesWriteNothing) {
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string says;
  } const cases[] = {
      {{design_, photo_}, 2, "expected DESIGN, PHOTO and OUT"},
      {{design_, photo_, File("card.xyz")}, 2, "cannot tell the format"},
      {{design_, File("none.png"), File("card.png")}, 1, "none.png"},
      {{File("none.jpg"), photo_, File("card.png")}, 1, "none.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Wizard(c.words), c.code);
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(File("card.png")));
  }
  // With the mask removed, an otherwise valid run fails with 1 and names the mask file.
  fs::remove(DesignMaskPath(design_));
  EXPECT_EQ(Wizard({design_, photo_, File("card.png")}), 1);
  EXPECT_NE(err_.find("rose.jpg.jpeg"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(File("card.png")));
}

}  // namespace
}  // namespace velmora
