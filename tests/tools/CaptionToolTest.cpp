// velmora-tool caption, run as a separate process: the layer kept in a project with its
// settings, a flattened picture with the text on it, and the values refused.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

class CaptionTool : public testing::ToolRun {
 protected:
  // Each word is wrapped in single quotes for the shell, and both output streams go to files. Only
  // standard error is kept, in err_. The exit code is returned, or -1 when the tool did not exit
  // normally.
  int Caption(const std::vector<std::string>& words) {
    std::string command = std::string("'") + VELMORA_TOOL + "' caption";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >'" + File("stdout") + "' 2>'" + File("stderr") + "'";
    const int status = std::system(command.c_str());
    err_ = Slurp(File("stderr"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(CaptionTool, ProjectKeepsTheCaptionLayerCentredOnTheCard) {
  SavePicture(File("card.bmp"), Bitmap32(400, 300, kWhite));
  // The text holds a backslash and an n, two characters, which the height checks below expect to
  // give two lines.
  ASSERT_EQ(Caption({File("card.bmp"), File("card.vlm"), "--text", "Happy\\nBirthday",
                     "--transparency", "50", "--font", "Liberation Sans"}),
            0)
      << err_;
  CardDocument doc;
  LoadProject(doc, File("card.vlm"));
  ASSERT_EQ(doc.LayerCount(), 1);
  const BitmapLayer* layer = doc.LayerAt(0).AsBitmap();
  ASSERT_NE(layer, nullptr);
  const Location& at = layer->location();
  // The layer's centre must match the 400 by 300 card's centre, (200, 150).
  EXPECT_FLOAT_EQ((at.left + at.right) / 2, 200);
  EXPECT_FLOAT_EQ((at.top + at.bottom) / 2, 150);
  // A transparency of 50 leaves an opacity of 127 out of 255.
  EXPECT_EQ(layer->opacity(), 127);
  EXPECT_TRUE(layer->interpolated());
  // Two lines of one height, plus 10.
  EXPECT_EQ((layer->bitmap().height() - 10) % 2, 0);
  EXPECT_GT(layer->bitmap().height(), 10 + 2 * 40);
}

TEST_F(CaptionTool, PictureIsFlattenedWithTheTextAndBackground) {
  SavePicture(File("card.bmp"), Bitmap32(400, 300, kWhite));
  ASSERT_EQ(Caption({File("card.bmp"), File("out.png"), "--text", "Hello", "--color", "FF0000",
                     "--background", "00FF00", "--align", "right"}),
            0)
      << err_;
  const Bitmap32 out = LoadPicture(File("out.png"));
  ASSERT_EQ(out.width(), 400);
  EXPECT_EQ(out.Pixel(0, 0), kWhite);
  // Just below the caption's top edge, above the text.
  EXPECT_EQ(out.Pixel(200, 150 - 24), 0xFF00FF00u);
  int red = 0;
  // Counting exact red pixels shows the text colour reached the picture unblended in at least one
  // place.
  for (size_t i = 0; i < out.PixelCount(); ++i) red += out.Bits()[i] == 0xFFFF0000;
  EXPECT_GT(red, 0);
}

TEST_F(CaptionTool, BadValuesAreRefusedAsUsage) {
  SavePicture(File("card.bmp"), Bitmap32(40, 30, kWhite));
  // Each case breaks one rule: no text, transparency 81, a fractional size, an unknown alignment,
  // a colour name, or an unknown output extension.
  const std::vector<std::string> cases[] = {
      {File("card.bmp"), File("out.png")},  // no --text
      {File("card.bmp"), File("out.png"), "--text", "a", "--transparency", "81"},
      {File("card.bmp"), File("out.png"), "--text", "a", "--size", "12.5"},
      {File("card.bmp"), File("out.png"), "--text", "a", "--align", "middle"},
      {File("card.bmp"), File("out.png"), "--text", "a", "--color", "red"},
      {File("card.bmp"), File("out.xyz"), "--text", "a"},
  };
  for (const auto& words : cases) {
    // Exit code 2 marks a usage error, and words.back() names the failing case.
    EXPECT_EQ(Caption(words), 2) << words.back() << ": " << err_;
  }
  EXPECT_FALSE(std::filesystem::exists(File("out.png")));
}

}  // namespace
}  // namespace velmora
