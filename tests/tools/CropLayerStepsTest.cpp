// velmora-tool apply's crop-layer step, run as a separate process on a small project: the
// --layer layer cut to the rectangle as the crop dialog's OK cuts it, errors for the base image,
// a rectangle off the picture and bad values; the step in --help.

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

namespace velmora {
namespace {

namespace fs = std::filesystem;

class CropLayerSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    // A 10 x 6 layer of distinct pixels, partly transparent, shown at twice its size.
    CardDocument doc;
    doc.NewCanvas(50, 40, 0xFFFFFFFF);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 10; ++x) layer_.SetPixel(x, y, MakeColor32(100 + x * 15, x, y, 7));
    }
    doc.AppendBitmapLayer(layer_, {5, 5, 25, 17}).set_opacity(150);
    SaveProject(doc, In());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string In() const { return (dir_ / "card.vlm").string(); }
  std::string Out() const { return (dir_ / "out.vlm").string(); }

  // `velmora-tool apply` with the words; the exit code, its standard output and error in out_
  // and err_.
  int Tool(const std::vector<std::string>& words) {
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    std::string command = std::string("'") + VELMORA_TOOL + "' apply";
    for (const std::string& w : words) command += " '" + w + "'";
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    std::ifstream o(out), e(err);
    out_.assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
    err_.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const fs::path dir_ = fs::temp_directory_path() / ("velmora_crop_" + std::to_string(getpid()));
  Bitmap32 layer_{10, 6};
  std::string out_, err_;
};

TEST_F(CropLayerSteps, CutsTheLayerKeepingItsCornerAndScale) {
  const struct {
    const char* step;
    IntRect kept;
    Location location;
  } cases[] = {
      {"crop-layer=2,1,8,4", {2, 1, 8, 4}, {5, 5, 17, 11}},
      {"crop-layer=-3,-3,4,100", {0, 0, 4, 6}, {5, 5, 13, 17}},  // clamped to the bitmap
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Tool({In(), Out(), c.step, "--layer", "0"}), 0) << err_;
    const ProjectContents project = ReadProject(Out());
    ASSERT_EQ(project.layers.size(), 1u);
    const StoredLayer& layer = project.layers[0];
    ASSERT_EQ(layer.pixels.width(), c.kept.width()) << c.step;
    ASSERT_EQ(layer.pixels.height(), c.kept.height()) << c.step;
    for (int y = 0; y < c.kept.height(); ++y) {
      for (int x = 0; x < c.kept.width(); ++x) {
        EXPECT_EQ(layer.pixels.Pixel(x, y), layer_.Pixel(c.kept.left + x, c.kept.top + y))
            << c.step << " " << x << "," << y;
      }
    }
    EXPECT_EQ(layer.location, c.location) << c.step;
    EXPECT_EQ(layer.opacity, 150) << c.step;
    EXPECT_EQ(project.base.width(), 50) << c.step;
  }
}

TEST_F(CropLayerSteps, ErrorsWriteNothing) {
  const struct {
    std::vector<std::string> words;
    int code;
    const char* message;
  } cases[] = {
      {{"crop-layer=0,0,4,4"}, 1, "--layer"},
      {{"crop-layer=10,0,20,6", "--layer", "0"}, 1, "outside the picture"},
      {{"crop-layer=4,4,2,2", "--layer", "0"}, 1, "outside the picture"},
      {{"crop-layer=1,2,3"}, 2, "crop-layer=L,T,R,B"},
      {{"crop-layer=1,2,3,4,5"}, 2, "crop-layer=L,T,R,B"},
      {{"crop-layer=1,2,3,x"}, 2, "crop-layer=L,T,R,B"},
      {{"crop-layer=1.5,2,3,4"}, 2, "crop-layer=L,T,R,B"},
      {{"crop-layer"}, 2, "crop-layer=L,T,R,B"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {In(), Out()};
    words.insert(words.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(Tool(words), c.code) << c.words[0];
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.words[0] << ": " << err_;
    EXPECT_FALSE(fs::exists(Out())) << c.words[0];
  }
  ASSERT_EQ(Tool({"--help"}), 0);
  EXPECT_NE(out_.find("crop-layer=L,T,R,B"), std::string::npos) << out_;
}

}  // namespace
}  // namespace velmora
