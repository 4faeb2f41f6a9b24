// velmora-tool apply's border steps, run as a separate process: the plain border on the base
// image and on a --layer with its rectangle, the ornate band from the program's "Patterns"
// folder found beside the tool, and the values it refuses.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

class BorderSteps : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `<tool> apply` with the words; the exit code, standard error in err_.
  int Apply(const std::vector<std::string>& words, const std::string& tool = VELMORA_TOOL) {
    std::string command = "'" + tool + "' apply";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >'" + File("stdout") + "' 2>'" + File("stderr") + "'";
    const int status = std::system(command.c_str());
    std::ifstream err(File("stderr"), std::ios::binary);
    err_.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::ifstream out(File("stdout"), std::ios::binary);
    out_.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("velmora_border_steps_" + std::to_string(::getpid()));
  std::string err_, out_;
};

TEST_F(BorderSteps, PlainBorderOnTheBaseImage) {
  SavePicture(File("in.bmp"), Bitmap32(6, 4, kRed));
  ASSERT_EQ(Apply({File("in.bmp"), File("out.bmp"), "border=3,1,0000FF,FFFFFF"}), 0) << err_;
  const Bitmap32 out = LoadPicture(File("out.bmp"));
  ASSERT_EQ(out.width(), 12);
  ASSERT_EQ(out.height(), 10);
  EXPECT_EQ(out.Pixel(1, 1), kBlue);
  EXPECT_EQ(out.Pixel(2, 5), kWhite);
  EXPECT_EQ(out.Pixel(3, 3), kRed);
  EXPECT_EQ(out.Pixel(8, 6), kRed);
  EXPECT_EQ(out.Pixel(9, 6), kWhite);
  EXPECT_EQ(out.Pixel(10, 6), kBlue);
}

// The layer grows by 2W to the right and down in card pixels; the base image is left alone.
TEST_F(BorderSteps, BorderOnALayerOfAProject) {
  CardDocument doc;
  doc.NewCanvas(50, 40, kWhite);
  Bitmap32 pixels(10, 6, kRed);
  doc.AppendBitmapLayer(pixels, {5, 5, 10, 8});
  SaveProject(doc, File("in.vlm"));
  ASSERT_EQ(Apply({File("in.vlm"), File("out.vlm"), "--layer", "0", "border=4,0,0000FF,FFFFFF"}), 0)
      << err_;
  CardDocument result;
  LoadProject(result, File("out.vlm"));
  ASSERT_EQ(result.LayerCount(), 1);
  const BitmapLayer* layer = result.LayerAt(0).AsBitmap();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->bitmap().width(), 18);
  EXPECT_EQ(layer->bitmap().Pixel(0, 0), kBlue);
  EXPECT_EQ(layer->bitmap().Pixel(4, 4), kRed);
  EXPECT_EQ(layer->location(), (Location{5, 5, 18, 16}));
  EXPECT_EQ(result.base_image().width(), 50);
}

// The tool reads "Patterns" beside itself, as the window does: a copy of it in a folder without
// one reports the missing file, and with pattern 3 there the band is that pattern tiled.
TEST_F(BorderSteps, OrnateBandComesFromThePatternsBesideTheTool) {
  fs::create_directories(dir_ / "bin");
  const std::string tool = File("bin/velmora-tool");
  fs::copy_file(VELMORA_TOOL, tool);
  SavePicture(File("in.bmp"), Bitmap32(4, 4, kRed));
  const std::vector<std::string> words = {File("in.bmp"), File("out.bmp"),
                                          "border=5,1,0000FF,FFFFFF,pattern=3"};
  EXPECT_EQ(Apply(words, tool), 1);
  EXPECT_NE(err_.find("pat3.bmp"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(File("out.bmp")));

  fs::create_directories(dir_ / "bin/Patterns");
  Bitmap32 tile(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.SetPixel(x, y, MakeColor32(255, 40 * x, 90 * y, 5));
  SavePicture(File("bin/Patterns/pat3.bmp"), tile);
  ASSERT_EQ(Apply(words, tool), 0) << err_;
  const Bitmap32 out = LoadPicture(File("out.bmp"));
  ASSERT_EQ(out.width(), 14);
  for (const auto& [x, y] : {std::pair{0, 0}, {2, 1}, {3, 2}, {13, 13}, {7, 0}, {0, 9}}) {
    EXPECT_EQ(out.Pixel(x, y), tile.Pixel(x % 3, y % 2)) << x << "," << y;
  }
  EXPECT_EQ(out.Pixel(4, 4), kWhite);
  EXPECT_EQ(out.Pixel(5, 5), kRed);
}

TEST_F(BorderSteps, RefusesValuesBeyondTheLimits) {
  SavePicture(File("in.bmp"), Bitmap32(4, 4, kRed));
  for (const char* step :
       {"border=0,0,0000FF,FFFFFF", "border=1001,3,0000FF,FFFFFF", "border=20,20,0000FF,FFFFFF",
        "border=20,-1,0000FF,FFFFFF", "border=20,3,0000FF", "border=20,3,0000FF,FFFFFF,extra",
        "border=20,3,0000FF,FFFFFF,pattern=0", "border=20,3,0000FF,FFFFFF,pattern=39",
        "border=20,3,0000FF,white", "border=2x,3,0000FF,FFFFFF", "border"}) {
    EXPECT_EQ(Apply({File("in.bmp"), File("out.bmp"), step}), 2) << step;
    EXPECT_NE(err_.find("border="), std::string::npos) << step << ": " << err_;
  }
  EXPECT_FALSE(fs::exists(File("out.bmp")));
  ASSERT_EQ(Apply({"--help"}), 0);
  EXPECT_NE(out_.find("border=W,C,RRGGBB,RRGGBB[,pattern=N]"), std::string::npos);
}

}  // namespace
}  // namespace velmora
