// velmora-tool apply's relief= and button= steps, run as a separate process: the rings and the
// band worked by hand on a grey picture, a layer of a project, and the values refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolRun.h"
#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr Color32 kGrey = 0xFF808080, kSilver = 0xFFC0C0C0;
// Grey under white at alpha 15 (the light line of contrast 3) and at 30 (contrast 6): each byte
// floor((256 old + (new - old) a + 128) / 256), the alpha byte moving toward a.
constexpr Color32 kGreyLight3 = 0xF1878787, kGreyLight6 = 0xE58F8F8F;

using ReliefSteps = testing::ToolRun;

TEST_F(ReliefSteps, StepsOnTheBaseImageWorkedByHand) {
  const struct {
    std::string step;
    int width, height;
    struct {
      int x, y;
      Color32 colour;
    } pixels[3];
  } cases[] = {
      // 3 rings (contrasts 3, 1, -1); the fourth row from the top is untouched.
      {"relief=3", 100, 40, {{50, 0, kGreyLight3}, {50, 3, kGrey}, {0, 20, kGreyLight3}}},
      // A band of Round(300 x 2 / 100) = 6 pixels, the 3 rings on its outer rows.
      {"relief=3,outside,100,C0C0C0", 112, 52, {{50, 4, kSilver}, {56, 26, kGrey}, {6, 6, kGrey}}},
      // 2 rings at depth 6: contrasts 6, 3.
      {"button=2,6", 100, 40, {{50, 0, kGreyLight6}, {50, 1, kGreyLight3}, {50, 2, kGrey}}},
      // With the ridge: contrasts 6, 0.
      {"button=2,6,ridge", 100, 40, {{50, 0, kGreyLight6}, {50, 1, kGrey}, {1, 20, kGrey}}},
  };
  SavePicture(File("in.bmp"), Bitmap32(100, 40, kGrey));
  for (const auto& c : cases) {
    ASSERT_EQ(Apply({File("in.bmp"), File("out.bmp"), c.step}), 0) << c.step << ": " << err_;
    const Bitmap32 out = LoadPicture(File("out.bmp"));
    ASSERT_EQ(out.width(), c.width) << c.step;
    ASSERT_EQ(out.height(), c.height) << c.step;
    for (const auto& p : c.pixels) {
      EXPECT_EQ(out.Pixel(p.x, p.y), p.colour) << c.step << " at " << p.x << "," << p.y;
    }
  }
}

// --layer 0 (the bottom layer): it grows by its band and keeps its place; the base image is left
// alone.
TEST_F(ReliefSteps, LayerOfAProject) {
  CardDocument doc;
  doc.NewCanvas(300, 100, kGrey);
  doc.AppendBitmapLayer(Bitmap32(200, 50, kGrey), {10, 20, 210, 70});
  SaveProject(doc, File("card.vlm"));
  ASSERT_EQ(Apply({File("card.vlm"), File("out.vlm"), "relief=1,outside,0,C0C0C0", "--layer", "0"}),
            0)
      << err_;
  const ProjectContents project = ReadProject(File("out.vlm"));
  EXPECT_TRUE(SamePixels(project.base, Bitmap32(300, 100, kGrey)));
  ASSERT_EQ(project.layers.size(), 1u);
  EXPECT_EQ(project.layers[0].pixels.width(), 204);            // band Round(200 / 100) = 2
  EXPECT_EQ(project.layers[0].pixels.Pixel(100, 1), kSilver);  // ring 1 of 2: contrast 0
}

TEST_F(ReliefSteps, BadValuesAreRefused) {
  SavePicture(File("in.png"), Bitmap32(4, 4, kGrey));
  for (const std::string step :
       {"relief=0", "relief=40", "relief=", "relief=3,inside", "relief=3,outside,101,C0C0C0",
        "relief=3,outside,10", "relief=3,outside,10,C0C0C", "button=10,6", "button=2,17",
        "button=2", "button=2,6,x", "button=2,6,ridge,1", "button=a,6"}) {
    EXPECT_EQ(Apply({File("in.png"), File("out.png"), step}), 2) << step;
    EXPECT_NE(err_.find("bad value in step '" + step + "'"), std::string::npos) << err_;
    EXPECT_FALSE(std::filesystem::exists(File("out.png"))) << step;
  }
  ASSERT_EQ(Apply({"--help"}), 0);
  for (const char* usage : {"relief=T ", "relief=T,outside,G,RRGGBB", "button=W,D[,ridge]"}) {
    EXPECT_NE(out_.find(usage), std::string::npos) << usage;
  }
}

}  // namespace
}  // namespace velmora
