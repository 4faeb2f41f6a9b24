// velmora-tool apply, run as a separate process on small pictures and projects whose results
// are worked out by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

Bitmap32 Row(const std::vector<Color32>& pixels) {
  Bitmap32 b(int(pixels.size()), 1);
  for (int x = 0; x < b.width(); ++x) b.SetPixel(x, 0, pixels[size_t(x)]);
  return b;
}

class ToolApply : public testing::ToolRun {
 protected:
  // The steps on `pixels` written as a BMP, read back from the BMP the tool wrote.
  Bitmap32 Applied(const Bitmap32& pixels, const std::vector<std::string>& steps) {
    SavePicture(File("in.bmp"), pixels);
    std::vector<std::string> words = {File("in.bmp"), File("out.bmp")};
    words.insert(words.end(), steps.begin(), steps.end());
    EXPECT_EQ(Apply(words), 0) << err_;
    return LoadPicture(File("out.bmp"));
  }
};

TEST_F(ToolApply, StepsGiveTheValuesWorkedByHand) {
  const struct {
    std::vector<std::string> steps;
    std::vector<Color32> in, out;
  } cases[] = {
      // round(0.3 x 255) = 76 (76.5, halves to even).
      {{"grayscale"}, {kRed, kWhite}, {0xFF4C4C4C, kWhite}},
      // White: (200, 191, 119), then + C 150 div 255: 255, 255, 119 + 70. Black stays.
      {{"sepia"}, {kWhite, kBlack}, {0xFFFFFFBD, kBlack}},
      // The same hue with brightness 70: 200 + 54, 191 + 52, 119 + 32.
      {{"colorize=C8BF77"}, {kWhite}, {0xFFFEF397}},
      {{"brightness=-200"}, {kWhite, kBlack}, {0xFF373737, kBlack}},
      // 0 - (127 x -200) div 255 = 99; 255 + (128 x -200) div 255 = 155.
      {{"contrast=-200"}, {kBlack, kWhite}, {0xFF636363, 0xFF9B9B9B}},
      {{"balance-fast=50,0,0"}, {0xFFCD1020, 0xFF641020}, {0xFFFF1020, 0xFF961020}},
      // 100 + (100 x 100) div 255 = 139; 0 stays 0.
      {{"balance-quality=50,0,0"}, {0xFF641020, 0xFF001020}, {0xFF8B1020, 0xFF001020}},
      {{"invert", "invert"}, {0xFF0AC8FF, kRed}, {0xFF0AC8FF, kRed}},
      {{"invert"}, {0xFF0AC8FF}, {0xFFF53700}},
      // Steps run in order. 200: brightness 200 clamps at 255, contrast -200 then gives
      // 255 - 100 = 155; contrast first gives 200 - 57 = 143, brightness then 143 + 112 = 255.
      {{"brightness=200", "contrast=-200"}, {0xFFC8C8C8}, {0xFF9B9B9B}},
      {{"contrast=-200", "brightness=200"}, {0xFFC8C8C8}, {kWhite}},
  };
  for (const auto& c : cases) {
    const Bitmap32 out = Applied(Row(c.in), c.steps);
    EXPECT_TRUE(SamePixels(out, Row(c.out))) << c.steps[0] << " (" << c.steps.size() << " steps)";
  }
}

// Geometry steps mix with effect steps: a quarter turn clockwise puts the row's left pixel on
// top.
TEST_F(ToolApply, GeometryStepsTakeTheirPlaceInTheChain) {
  const Bitmap32 out = Applied(Row({kRed, kWhite}), {"rotate-cw", "grayscale"});
  ASSERT_EQ(out.width(), 1);
  ASSERT_EQ(out.height(), 2);
  EXPECT_EQ(out.Pixel(0, 0), 0xFF4C4C4Cu);
  EXPECT_EQ(out.Pixel(0, 1), kWhite);
}

// One generator from seed 0 for the whole chain: seed 1 gives Random(70) = 0, seed 134775814
// gives 2, so grey 128 moves by -35 and then by -33.
TEST_F(ToolApply, NoiseDrawsFromOneGeneratorStartingAtSeedZero) {
  uint32_t seed = 0;
  const auto random70 = [&seed] {
    seed = seed * 134775813u + 1u;
    return int((uint64_t(seed) * 70) >> 32);
  };
  const int first = random70() - 35, second = random70() - 35;
  const uint32_t grey = uint32_t(128 + first + second);
  const Bitmap32 out = Applied(Row({0xFF808080}), {"mono-noise=70", "mono-noise=70"});
  EXPECT_EQ(out.Pixel(0, 0), MakeColor32(255, grey, grey, grey));
  EXPECT_EQ(grey, 60u);
  EXPECT_TRUE(SamePixels(Applied(Row({0xFF808080}), {"mono-noise=70", "mono-noise=70"}), out))
      << "every run starts at seed 0";
}

// A project: the steps change its base image only; ".vlm" keeps the layers, any other extension
// writes the flattened card.
TEST_F(ToolApply, ProjectBaseImageChangesAndItsLayersStay) {
  CardDocument doc;
  doc.NewCanvas(2, 1, kWhite);
  doc.MutableBaseImage().SetPixel(0, 0, kRed);
  BitmapLayer& blue = doc.AppendBitmapLayer(Bitmap32(1, 1, 0xFF0000FF), {0, 0, 1, 1});
  blue.MutableBitmap().set_master_alpha(128);
  SaveProject(doc, File("card.vlm"));

  ASSERT_EQ(Apply({File("card.vlm"), File("out.VLM"), "grayscale"}), 0) << err_;
  const ProjectContents project = ReadProject(File("out.VLM"));
  EXPECT_TRUE(SamePixels(project.base, Row({0xFF4C4C4C, kWhite})));
  ASSERT_EQ(project.layers.size(), 1u);
  EXPECT_TRUE(SamePixels(project.layers[0].pixels, Bitmap32(1, 1, 0xFF0000FF)));
  EXPECT_EQ(project.layers[0].opacity, 128);

  // Blue at opacity 128 over grey 76: floor((256 x 76 + (src - 76) x 128 + 128) / 256) gives
  // 38 for red and green, 166 for blue.
  ASSERT_EQ(Apply({File("card.vlm"), File("flat.png"), "grayscale"}), 0) << err_;
  EXPECT_TRUE(SamePixels(LoadPicture(File("flat.png")), Row({0xFF2626A6, kWhite})));
}

// --layer N makes layer N the effects' target: its colours change, its alpha stays, and the base
// image and the other layers are left alone. A layer the project lacks is bad usage.
TEST_F(ToolApply, LayerOptionChoosesTheEffectsTarget) {
  CardDocument doc;
  doc.NewCanvas(2, 1, kWhite);
  doc.AppendBitmapLayer(Bitmap32(1, 1, 0xFF0000FF), {0, 0, 1, 1});
  doc.AppendBitmapLayer(Row({0x80FF0000, kBlack}), {0, 0, 2, 1});
  SaveProject(doc, File("card.vlm"));

  ASSERT_EQ(Apply({File("card.vlm"), File("out.vlm"), "invert", "--layer", "1"}), 0) << err_;
  const ProjectContents project = ReadProject(File("out.vlm"));
  EXPECT_TRUE(SamePixels(project.base, Row({kWhite, kWhite})));
  ASSERT_EQ(project.layers.size(), 2u);
  EXPECT_TRUE(SamePixels(project.layers[0].pixels, Bitmap32(1, 1, 0xFF0000FF)));
  EXPECT_TRUE(SamePixels(project.layers[1].pixels, Row({0x8000FFFF, kWhite})));

  for (const char* layer : {"2", "-1", "x"}) {
    EXPECT_EQ(Apply({File("card.vlm"), File("bad.vlm"), "invert", "--layer", layer}), 2) << layer;
    EXPECT_FALSE(fs::exists(File("bad.vlm"))) << layer;
  }
}

// A JPEG whose steps all work on rows goes straight from file to file; the bytes are those of
// the card's way, which a project of the same picture takes. The picture spans several bands of
// rows with odd sides.
TEST_F(ToolApply, JpegToJpegGivesTheCardsBytes) {
  Bitmap32 photo(75, 203);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.SetPixel(x, y, MakeColor32(255, (x * 3 + y) & 255, (y * 5) & 255, (x * y) & 255));
  SaveOptions quality;
  quality.jpeg_quality = 85;
  SavePicture(File("photo.jpg"), photo, quality);
  ASSERT_EQ(Run("render", {File("photo.jpg"), File("photo.vlm")}), 0) << err_;
  const std::vector<std::vector<std::string>> chains = {
      {"invert"},
      {"flip-horizontal", "sepia"},
      {"brightness=40", "contrast=-30", "grayscale", "colorize=C8BF77"},
      {"balance-fast=10,-20,30", "balance-quality=-5,5,0", "flip-horizontal"},
      {"flip-horizontal", "rotate-cw"},  // a quarter turn needs the whole picture
      {"resize=37x101,spline"},          // a resize alone draws as the rows come
      {"resize=150x406,nearest"},
      {"resize=37x101,bilinear", "invert"},
  };
  for (const auto& chain : chains) {
    std::vector<std::string> direct = {File("photo.jpg"), File("direct.jpg")};
    std::vector<std::string> card = {File("photo.vlm"), File("card.jpg")};
    direct.insert(direct.end(), chain.begin(), chain.end());
    card.insert(card.end(), chain.begin(), chain.end());
    ASSERT_EQ(Apply(direct), 0) << err_;
    ASSERT_EQ(Apply(card), 0) << err_;
    EXPECT_EQ(Slurp(File("direct.jpg")), Slurp(File("card.jpg"))) << chain[0];
  }
}

TEST_F(ToolApply, BadStepsAndNamesAreReportedAndNothingIsWritten) {
  SavePicture(File("in.png"), Row({kRed}));
  const struct {
    std::vector<std::string> words;
    int code;
    const char* message;
  } cases[] = {
      {{File("in.png"), File("out.png"), "sharpen"}, 2, "unknown step 'sharpen'"},
      {{File("in.png"), File("out.png"), "grayscale", "blur=-1"}, 2, "bad value '-1'"},
      {{File("in.png"), File("out.png"), "brightness=300"}, 2, "bad value '300'"},
      {{File("in.png"), File("out.png"), "rotate=abc"}, 2, "rotate=abc"},
      {{File("in.png"), File("out.png")}, 2, "expected INPUT, OUTPUT and a STEP"},
      {{File("in.png"), File("out.xyz"), "invert"}, 2, "cannot tell the format"},
      {{File("missing.png"), File("out.png"), "invert"}, 1, "missing.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply(c.words), c.code) << c.message;
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(File("out.png"))) << c.message;
  }
}

// background=...: what the Background page and the album do to the base image, the layers of a
// project kept; --layer does not redirect a background.
TEST_F(ToolApply, BackgroundStepsFillTheBaseImage) {
  constexpr Color32 kPink = 0xFFFF0080, kBlue = 0xFF0054E3;
  const Bitmap32 tile = Row({kRed, kBlack});
  SavePicture(File("tile.png"), tile);
  const Bitmap32 card = Row({kBlue, kBlue, kBlue, kBlue, kBlue, kBlue});
  SavePicture(File("card, big.png"), card);
  const struct {
    std::string step;
    std::vector<Color32> out;
  } cases[] = {
      {"background=solid,0054E3", {kBlue, kBlue, kBlue, kBlue}},
      // Horizontal: LEFT at the left; t = 0.5 gives 255 - 128, 0 + 42, 128 + 50 (halves to even).
      {"background=gradient,h,FF0080,0054E3", {kPink, 0xFFBF1599, 0xFF7F2AB2, 0xFF403FCA}},
      // A 4 x 1 card has one row: TOP everywhere.
      {"background=gradient,v,0054E3,FF0080", {kBlue, kBlue, kBlue, kBlue}},
      {"background=texture," + File("tile.png") + ",actual", {kRed, kBlack, kRed, kBlack}},
      {"background=file," + File("tile.png"), {kRed, kBlack}},
      {"background=card," + File("card, big.png"), std::vector<Color32>(6, kBlue)},
      {"background=card," + File("card, big.png") + ",fit", {kBlue, kBlue, kBlue, kBlue}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SamePixels(Applied(Row({kWhite, kWhite, kWhite, kWhite}), {c.step}), Row(c.out)))
        << c.step;
  }

  CardDocument doc;
  doc.NewCanvas(2, 1, kWhite);
  doc.AppendBitmapLayer(Bitmap32(1, 1, kRed), {0, 0, 1, 1});
  SaveProject(doc, File("card.vlm"));
  ASSERT_EQ(Apply({File("card.vlm"), File("out.vlm"), "background=solid,000000", "--layer", "0"}),
            0)
      << err_;
  const ProjectContents project = ReadProject(File("out.vlm"));
  EXPECT_TRUE(SamePixels(project.base, Row({kBlack, kBlack})));
  ASSERT_EQ(project.layers.size(), 1u);
  EXPECT_TRUE(SamePixels(project.layers[0].pixels, Bitmap32(1, 1, kRed)));

  SavePicture(File("in.png"), Row({kRed}));
  for (const std::string step :
       {"background", "background=solid", "background=solid,12345",
        "background=gradient,d,000000,000000", "background=gradient,h,000000",
        "background=texture,tile.png,30", "background=file,", "background=card,",
        "background=photo,x.png"}) {
    EXPECT_EQ(Apply({File("in.png"), File("out.png"), step}), 2) << step;
    EXPECT_NE(err_.find("bad value in step '" + step + "'"), std::string::npos) << err_;
  }
  for (const std::string file : {"missing.png", "tile.png,x"}) {
    EXPECT_EQ(Apply({File("in.png"), File("out.png"), "background=texture," + File(file) + ",15"}),
              1)
        << file;
    EXPECT_EQ(Apply({File("in.png"), File("out.png"), "background=card," + File(file)}), 1);
  }
  EXPECT_FALSE(fs::exists(File("out.png")));
}

// clipart= and greeting= add their layers as Add This Image and Add This Caption do, a hundredth
// of the card's width from the corner (round(2.5) = 2); the clip art's key colour goes, the
// greeting is opaque. They leave --layer's target alone.
TEST_F(ToolApply, ClipArtAndGreetingAddTheirLayers) {
  constexpr Color32 kKey = 0xFFFEFEFE;
  Bitmap32 clip_art(8, 4, kKey);
  clip_art.FillRect({2, 1, 6, 3}, kRed);
  SavePicture(File("clip.png"), clip_art);
  SavePicture(File("hello.bmp"), Bitmap32(6, 3, 0x40C81E1E));
  CardDocument doc;
  doc.NewCanvas(250, 100, kWhite);
  doc.AppendBitmapLayer(Bitmap32(1, 1, kWhite), {0, 0, 1, 1});
  SaveProject(doc, File("card.vlm"));

  ASSERT_EQ(Apply({File("card.vlm"), File("out.vlm"), "clipart=" + File("clip.png"),
                   "greeting=" + File("hello.bmp"), "invert", "--layer", "0"}),
            0)
      << err_;
  const ProjectContents project = ReadProject(File("out.vlm"));
  ASSERT_EQ(project.layers.size(), 3u);
  EXPECT_TRUE(SamePixels(project.layers[0].pixels, Bitmap32(1, 1, kBlack)));
  const StoredLayer& added = project.layers[1];
  EXPECT_EQ(added.location, (Location{2, 2, 10, 6}));
  EXPECT_EQ(added.pixels.Pixel(0, 0), kKey & 0x00FFFFFFu);
  EXPECT_EQ(added.pixels.Pixel(3, 2), kRed);
  const StoredLayer& greeting = project.layers[2];
  EXPECT_EQ(greeting.location, (Location{2, 2, 8, 5}));
  EXPECT_TRUE(SamePixels(greeting.pixels, Bitmap32(6, 3, 0xFFC81E1E)));

  EXPECT_EQ(Apply({File("card.vlm"), File("bad.vlm"), "clipart="}), 2);
  EXPECT_NE(err_.find("bad value in step 'clipart='"), std::string::npos) << err_;
  EXPECT_EQ(Apply({File("card.vlm"), File("bad.vlm"), "greeting=" + File("missing.png")}), 1);
  EXPECT_NE(err_.find("missing.png"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(File("bad.vlm")));
}

// Selector steps add the selector under every layer as Add New Selector does: a 1000 x 700 card
// gets 900 x 630 pixels at (30, 30, 970, 670). Gradients run from C1 at the left (h) or top (v)
// and reach Round(899 / 900 x d) from it at the far edge, which is C2 here; a texture at "25%"
// repeats every 250 x 125 pixels.
TEST_F(ToolApply, SelectorStepsAddTheSelectorUnderTheLayers) {
  constexpr Color32 kGreen = 0xFF00C000, kPink = 0xFFFF0080, kBlue = 0xFF0054E3;
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  doc.AppendBitmapLayer(Bitmap32(1, 1, kRed), {0, 0, 1, 1});
  SaveProject(doc, File("card.vlm"));
  Bitmap32 texture(200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) texture.SetPixel(x, y, MakeColor32(255, x, y * 2, 50));
  SavePicture(File("texture.bmp"), texture);

  const struct {
    std::string step;
    Color32 top_left, top_right, bottom_left;
  } cases[] = {
      {"selector=solid,00C000", kGreen, kGreen, kGreen},
      {"selector=gradient,h,FF0080,0054E3", kPink, kBlue, kPink},
      {"selector=gradient,v,FF0080,0054E3", kPink, kPink, kBlue},
  };
  const auto selector_of = [this](const std::string& step) {
    EXPECT_EQ(Apply({File("card.vlm"), File("out.vlm"), step}), 0) << err_;
    ProjectContents project = ReadProject(File("out.vlm"));
    EXPECT_EQ(project.layers.size(), 2u) << step;
    EXPECT_EQ(project.layers[0].location, (Location{30, 30, 970, 670})) << step;
    EXPECT_EQ(project.layers[1].pixels.Pixel(0, 0), kRed) << step;
    return std::move(project.layers[0].pixels);
  };
  for (const auto& c : cases) {
    const Bitmap32 selector = selector_of(c.step);
    ASSERT_EQ(selector.width(), 900) << c.step;
    ASSERT_EQ(selector.height(), 630) << c.step;
    EXPECT_EQ(selector.Pixel(0, 0), c.top_left) << c.step;
    EXPECT_EQ(selector.Pixel(899, 0), c.top_right) << c.step;
    EXPECT_EQ(selector.Pixel(0, 629), c.bottom_left) << c.step;
  }
  const Bitmap32 textured = selector_of("selector=texture," + File("texture.bmp") + ",25");
  ASSERT_EQ(textured.width(), 900);
  EXPECT_EQ(textured.Pixel(37, 41), textured.Pixel(37 + 250, 41 + 125));
  EXPECT_NE(textured.Pixel(37, 41), textured.Pixel(37 + 249, 41));
}

// Mask steps work on the layer --layer names: a mask white on the left and black on the right
// makes the left half opaque and the right transparent, inverted the other way round; unmask
// makes it opaque again. The colours stay. The base image is never masked.
TEST_F(ToolApply, MaskStepsShapeTheLayerOfTheLayerOption) {
  CardDocument doc;
  doc.NewCanvas(4, 2, kWhite);
  doc.AppendBitmapLayer(Bitmap32(4, 2, 0xFF336699), {0, 0, 4, 2});
  SaveProject(doc, File("card.vlm"));
  SavePicture(File("mask.png"), Row({kWhite, kBlack}));
  const std::string mask = "mask=" + File("mask.png");
  const struct {
    std::vector<std::string> steps;
    uint32_t left, right;
  } cases[] = {
      {{mask}, 255, 0},
      {{mask + ",invert"}, 0, 255},
      {{mask, "unmask"}, 255, 255},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {File("card.vlm"), File("out.vlm"), "--layer", "0"};
    words.insert(words.end(), c.steps.begin(), c.steps.end());
    ASSERT_EQ(Apply(words), 0) << err_;
    const Bitmap32 layer = ReadProject(File("out.vlm")).layers[0].pixels;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(layer.Pixel(x, y), WithAlpha(0xFF336699, x < 2 ? c.left : c.right))
            << c.steps.back() << " " << x << "," << y;
      }
    }
  }
  for (const std::string& step : {mask, std::string("unmask")}) {
    EXPECT_EQ(Apply({File("card.vlm"), File("base.vlm"), step}), 1) << step;
    EXPECT_NE(err_.find("--layer"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(File("base.vlm"))) << step;
  }
}

TEST_F(ToolApply, BadSelectorAndMaskStepsAreReported) {
  SavePicture(File("in.png"), Row({kRed}));
  const struct {
    std::string step;
    int code;
    const char* message;
  } cases[] = {
      {"selector=solid,12345", 2, "RRGGBB"},
      {"selector=solid", 2, "selector=gradient,h|v,C1,C2"},
      {"selector=gradient,d,FF0000,00FF00", 2, "selector=gradient,h|v,C1,C2"},
      {"selector=gradient,h,FF0000", 2, "selector=gradient,h|v,C1,C2"},
      {"selector=texture,a.jpg,30", 2, "SIZE actual, 10, 15, 20 or 25"},
      {"selector=texture,,15", 2, "selector=texture,FILE,SIZE"},
      {"mask=", 2, "mask=FILE or mask=FILE,invert"},
      {"unmask=1", 2, "unmask (no value)"},
      {"selector=texture," + File("missing.jpg") + ",actual", 1, "no such file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply({File("in.png"), File("out.png"), c.step}), c.code) << c.step;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.step << ": " << err_;
    EXPECT_FALSE(fs::exists(File("out.png"))) << c.step;
  }
}

TEST_F(ToolApply, HelpListsEveryStep) {
  ASSERT_EQ(Apply({"--help"}), 0);
  for (const char* step : {"grayscale",
                           "sepia",
                           "colorize=RRGGBB",
                           "brightness=AMOUNT",
                           "contrast=AMOUNT",
                           "balance-fast=RED,GREEN,BLUE",
                           "balance-quality=",
                           "color-noise=",
                           "mono-noise=",
                           "blur=",
                           "spray=",
                           "mosaic=",
                           "wave=AMOUNT,INFERENCE,STYLE",
                           "invert",
                           "rotate-cw",
                           "resize=",
                           "background=solid,RRGGBB",
                           "gradient,h,LEFT,RIGHT",
                           "gradient,v,TOP,BOTTOM",
                           "texture,FILE,SIZE",
                           "file,FILE",
                           "card,FILE[,fit]",
                           "clipart=FILE",
                           "greeting=FILE",
                           "selector=solid,RRGGBB",
                           "selector=gradient,h|v,C1,C2",
                           "selector=texture,FILE,SIZE",
                           "mask=FILE[,invert]",
                           "unmask"}) {
    EXPECT_NE(out_.find(step), std::string::npos) << step;
  }
}

}  // namespace
}  // namespace velmora
