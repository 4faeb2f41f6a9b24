// velmora-tool apply's frame step, run as a separate process: the base image and a project's
// layer grow by the frame, the layer keeping its corner and scale; bad values are refused.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr Color32 kBlue = 0xFF2040C0;

class FrameStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    // A tile whose top half is black and bottom half white, written under a name with a comma.
    Bitmap32 tile(6, 6, 0xFFFFFFFF);
    tile.FillRect({0, 0, 6, 3}, 0xFF000000);
    SavePicture(Path("tile, gold.png"), tile);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `velmora-tool apply` with the words; the exit code, stderr kept in err_.
  int Apply(const std::vector<std::string>& words) {
    std::string command = std::string("'") + VELMORA_TOOL + "' apply";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >/dev/null 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(Path("stderr"));
    err_ = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const fs::path dir_ = fs::temp_directory_path() / ("velmora_frame_" + std::to_string(getpid()));
  std::string err_;
};

TEST_F(FrameStepsTest, BaseImageGrowsByTheFrameOnEverySide) {
  SavePicture(Path("in.bmp"), Bitmap32(100, 40, kBlue));
  ASSERT_EQ(Apply({Path("in.bmp"), Path("out.bmp"), "frame=" + Path("tile, gold.png") + ",10"}), 0)
      << err_;
  const Bitmap32 out = LoadPicture(Path("out.bmp"));
  ASSERT_EQ(out.width(), 120);
  ASSERT_EQ(out.height(), 60);
  EXPECT_EQ(out.Pixel(10, 10), kBlue);
  EXPECT_EQ(out.Pixel(109, 49), kBlue);
  EXPECT_EQ(out.Pixel(60, 0), 0xFF000000u);  // the tile's outer edge outwards
  EXPECT_EQ(out.Pixel(60, 59), 0xFF000000u);
}

TEST_F(FrameStepsTest, LayerKeepsItsCornerAndScale) {
  CardDocument doc;
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(200, 100, kBlue), {50, 60, 150, 110});  // half size
  SaveProject(doc, Path("in.vlm"));
  ASSERT_EQ(Apply({Path("in.vlm"), Path("out.vlm"), "frame=" + Path("tile, gold.png") + ",5",
                   "--layer", "0"}),
            0)
      << err_;
  CardDocument out;
  LoadProject(out, Path("out.vlm"));
  ASSERT_EQ(out.LayerCount(), 1);
  const BitmapLayer* layer = out.LayerAt(0).AsBitmap();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->bitmap().width(), 220);
  EXPECT_EQ(layer->bitmap().height(), 120);
  EXPECT_EQ(layer->location(), (Location{50, 60, 160, 120}));
  EXPECT_EQ(out.base_image().width(), 400);
}

TEST_F(FrameStepsTest, RefusesBadValues) {
  SavePicture(Path("in.bmp"), Bitmap32(10, 10, kBlue));
  const std::string tile = Path("tile, gold.png");
  const struct {
    std::string step;
    int exit_code;
  } cases[] = {
      {"frame=" + tile, 2},  // no size
      {"frame=" + tile + ",0", 2},
      {"frame=" + tile + ",36", 2},
      {"frame=" + tile + ",1x", 2},
      {"frame=,10", 2},
      {"frame=" + Path("missing.png") + ",10", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply({Path("in.bmp"), Path("out.bmp"), c.step}), c.exit_code) << c.step;
    EXPECT_FALSE(err_.empty()) << c.step;
  }
}

}  // namespace
}  // namespace velmora
