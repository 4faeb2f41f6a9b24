// The clip art as the program cuts it out: the key colour (pixel (1, h - 1)) is exactly the
// background, so the cut-out drawing has no holes and no background left around it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kData = VELMORA_DATA_DIR;
constexpr Color32 kKey = 0xFFFEFEFE;
// Background the drawing encloses is cut out only in pockets of at least this many pixels;
// smaller ones would be holes punched in the drawing.
constexpr int kMinEnclosedBackground = 16;

// Sizes of the 4-connected regions of key-coloured pixels that do not touch the border.
std::vector<int> EnclosedKeyRegions(const Bitmap32& picture) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
  std::vector<int> sizes, stack;
  for (int start = 0; start < w * h; ++start) {
    if (seen[size_t(start)] || picture.Bits()[start] != kKey) continue;
    seen[size_t(start)] = 1;
    stack.assign(1, start);
    int size = 0;
    bool border = false;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      border = border || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const int neighbours[] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                                y < h - 1 ? i + w : -1};
      for (const int n : neighbours) {
        if (n >= 0 && !seen[size_t(n)] && picture.Bits()[n] == kKey) {
          seen[size_t(n)] = 1;
          stack.push_back(n);
        }
      }
    }
    if (!border) sizes.push_back(size);
  }
  return sizes;
}

// How far the drawing (pixels other than the key) lies from each edge: left, top, right,
// bottom; the picture's size where there is no drawing.
std::array<int, 4> Margins(const Bitmap32& picture) {
  const int w = picture.width(), h = picture.height();
  std::array<int, 4> m{w, h, w, h};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (picture.Pixel(x, y) == kKey) continue;
      m = {std::min(m[0], x), std::min(m[1], y), std::min(m[2], w - 1 - x),
           std::min(m[3], h - 1 - y)};
    }
  }
  return m;
}

std::vector<fs::path> DecorFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kData / "Decor")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(DecorTest, EveryDrawingIsWholeAndCutToSizeWithItsThemeInItsName) {
  for (const fs::path& file : DecorFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string name = file.filename().string();
    // "NN name.png", with a theme the generator's table gave it (99 is for unnamed drawings).
    ASSERT_GE(name.size(), 4u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[0])) &&
                std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == ' ');
    EXPECT_NE(name.substr(0, 3), "99 ");
    const Bitmap32 picture = LoadPicture(file.string());
    EXPECT_GE(std::max(picture.width(), picture.height()), 300);
    EXPECT_LE(std::max(picture.width(), picture.height()), 340);
    // Cut to the drawing, with a little background all round: nothing cut off, no wide margin.
    for (const int margin : Margins(picture)) {
      EXPECT_GE(margin, 2);
      EXPECT_LE(margin, 8);
    }
    for (const int size : EnclosedKeyRegions(picture)) EXPECT_GE(size, kMinEnclosedBackground);
  }
}

// A drawing made for the rule's edge cases, run through the generator: its page is 312 x 156
// with a square in each corner, so it is rendered at scale 1 (give or take the renderer's
// rounding) and every point (x, y) of the page lands on pixel (x, y) from the drawing's corner.
constexpr char kFixtureSvg[] = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
     xmlns:cc="http://web.resource.org/cc/" width="312" height="156" viewBox="0 0 312 156">
  <metadata><rdf:RDF><cc:Work rdf:about="">
    <cc:license rdf:resource="http://web.resource.org/cc/PublicDomain"/>
  </cc:Work></rdf:RDF></metadata>
  <rect x="0" y="0" width="8" height="8"/><rect x="304" y="0" width="8" height="8"/>
  <rect x="0" y="148" width="8" height="8"/><rect x="304" y="148" width="8" height="8"/>
  <rect x="20" y="20" width="60" height="60" fill="#FEFEFE" stroke="#000" stroke-width="4"/>
  <circle cx="150" cy="60" r="40" fill="none" stroke="#000" stroke-width="8"/>
  <path fill-rule="evenodd" d="M220,20H280V80H220Z M249,49H251V51H249Z"/>
  <rect x="20" y="100" width="60" height="40" fill="#F00" fill-opacity="0.3"/>
  <rect x="120" y="100" width="60" height="40" fill="#F00" fill-opacity="0.8"/>
</svg>
)";

class DecorFixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const fs::path root = dir_.path().toStdString();
    fs::create_directories(root / "svg");
    fs::create_directories(root / "sources" / "lists");
    std::ofstream(root / "svg" / "fixture.svg") << kFixtureSvg;
    std::ofstream(root / "sources" / "lists" / "openclipart-decor.txt") << "fixture.svg\n";
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORA_CLIPART", QString::fromStdString((root / "svg").string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    generator.setProcessEnvironment(env);
    generator.start(QString::fromStdString((kData / "velmora-content").string()),
                    {QString::fromStdString((root / "out").string()),
                     QString::fromStdString((root / "sources").string()), "Decor"});
    ASSERT_TRUE(generator.waitForFinished(60000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    // A drawing the generator's table does not name sorts after the themes.
    picture_ = LoadPicture((root / "out" / "Decor" / "99 fixture.png").string());
    const std::array<int, 4> margins = Margins(picture_);
    left_ = margins[0];
    top_ = margins[1];
  }

  Color32 At(int x, int y) const { return picture_.Pixel(left_ + x, top_ + y); }

  QTemporaryDir dir_;
  Bitmap32 picture_;
  int left_ = 0, top_ = 0;
};

TEST_F(DecorFixtureTest, KeysTheBackgroundAndNothingOfTheDrawing) {
  // The drawing's longer side is 312 pixels, with a few pixels of background around it.
  ASSERT_NEAR(picture_.width(), 320, 2);
  ASSERT_NEAR(picture_.height(), 164, 2);
  EXPECT_EQ(picture_.Pixel(1, picture_.height() - 1), kKey);
  EXPECT_EQ(At(50, 50), 0xFFFDFDFDu) << "a drawing pixel of the key's colour is repainted";
  EXPECT_EQ(At(150, 60), kKey) << "background inside a ring is cut out too";
  EXPECT_EQ(At(250, 50), 0xFF000000u) << "a pinhole takes the colour around it";
  EXPECT_EQ(At(50, 120), kKey) << "less than half opaque is background";
  // 80 % red over white: 204 / 255 of red, the rest white.
  const Color32 red = At(150, 120);
  EXPECT_EQ(RedOf(red), 255u);
  EXPECT_NEAR(int(GreenOf(red)), 51, 2);
  EXPECT_NEAR(int(BlueOf(red)), 51, 2);
  EXPECT_EQ(At(200, 120), kKey);
  const std::vector<int> enclosed = EnclosedKeyRegions(picture_);
  EXPECT_EQ(enclosed.size(), 1u) << "only the ring's inside is enclosed background";
}

}  // namespace
}  // namespace velmora
