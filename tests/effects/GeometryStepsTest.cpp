/*
 * Checks the text form of geometry steps. ParseGeometryStep returns a callable that transforms a
 * bitmap, returns an empty optional for ids it does not own, and throws Error naming the step when
 * a known id has a bad value. The cases track where turns and flips send a corner pixel, the sizes
 * the parameterised steps produce, and the seven usage lines.
 */
#include <gtest/gtest.h>

#include "effects/GeometrySteps.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

// 4 x 2, every pixel different: 0xFF0000<x><y>.
Bitmap32 Small() {
  // Only pixel (0, 0) equals plain opaque black, so finding that value in an output pins where the
  // source corner went.
  Bitmap32 b(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) b.SetPixel(x, y, 0xFF000000u | uint32_t(x << 4 | y));
  return b;
}

Bitmap32 RunStep(const std::string& step, const Bitmap32& in) {
  const auto parsed = ParseGeometryStep(step);
  // A declined id here is a broken test, so it fails loudly instead of comparing an untouched
  // bitmap.
  if (!parsed) throw std::logic_error("not a geometry step: " + step);
  return (*parsed)(Bitmap32(in));
}

TEST(GeometrySteps, TurnsAndFlipsMoveThePixels) {
  const Bitmap32 in = Small();
  const struct {
    const char* step;
    int w, h;
    int x, y;  // where source pixel (0, 0) ends
  } cases[] = {{"rotate-cw", 2, 4, 1, 0},
               {"rotate-ccw", 2, 4, 0, 3},
               {"flip-vertical", 4, 2, 0, 1},
               {"flip-horizontal", 4, 2, 3, 0}};
  // A 4 x 2 picture turned either way becomes 2 x 4. Clockwise puts the corner at the new
  // top-right (1, 0), and counterclockwise puts it at the bottom-left (0, 3).
  for (const auto& c : cases) {
    const Bitmap32 out = RunStep(c.step, in);
    ASSERT_EQ(out.width(), c.w) << c.step;
    ASSERT_EQ(out.height(), c.h) << c.step;
    EXPECT_EQ(out.Pixel(c.x, c.y), 0xFF000000u) << c.step;
  }
}

TEST(GeometrySteps, RotateResizeAndPerspectiveTakeTheirValues) {
  const Bitmap32 photo(100, 50, 0xFF336699);
  const struct {
    const char* step;
    int w, h;
  } cases[] = {{"rotate=90", 50, 100},
               {"rotate=-45,nearest", 106, 106},
               {"rotate=0,bilinear", 100, 50},
               {"resize=40x30,spline", 40, 30},
               {"resize=1x1,nearest", 1, 1},
               {"perspective=0,0,100,10,90,50,10,40", 100, 50},
               {"perspective=10,10,60,10,60,30,10,30", 50, 20}};
  // Rotating by -45 gives 150 x cos 45 = 106.07, rounded to 106 both ways. A perspective's size is
  // the extent of its corners, so the second quad gives 60 - 10 by 30 - 10, which is 50 x 20.
  for (const auto& c : cases) {
    const Bitmap32 out = RunStep(c.step, photo);
    EXPECT_EQ(out.width(), c.w) << c.step;
    EXPECT_EQ(out.height(), c.h) << c.step;
  }
  // The free rotation's rim fades out; the perspective is transparent where it does not reach.
  EXPECT_EQ(AlphaOf(RunStep("rotate=0", photo).Pixel(1, 25)), 0u);
  EXPECT_EQ(RunStep("rotate=0", photo).Pixel(50, 25), 0xFF336699u);
  const Bitmap32 keystone = RunStep("perspective=0,0,100,10,90,50,10,40", photo);
  // The keystone's top edge runs from (0, 0) to (100, 10). At x = 98 that edge lies near y = 9.8,
  // so (98, 2) is outside the quad.
  EXPECT_EQ(keystone.Pixel(98, 2), 0x00FFFFFFu);
  EXPECT_EQ(keystone.Pixel(50, 25), 0xFF336699u);
  // A step that reads well but makes a picture beyond the limits fails when it runs.
  EXPECT_THROW(RunStep("perspective=0,0,1000000,0,1000000,1000000,0,1000000", photo), Error);
  // resize halves with the chosen filter: nearest takes the pixel under the centre.
  const Bitmap32 half = RunStep("resize=2x1,nearest", Small());
  // Halving 4 x 2 to 2 x 1 puts the output centres at source (1, 1) and (3, 1), which read back
  // from the x and y nibbles.
  EXPECT_EQ(half.Pixel(0, 0), 0xFF000011u);
  EXPECT_EQ(half.Pixel(1, 0), 0xFF000031u);
}

TEST(GeometrySteps, OtherIdsAreLeftToTheCaller) {
  // Matching is exact and case-sensitive, so a suffix or upper case makes a different id. Empty
  // text is declined rather than rejected.
  for (const char* text : {"grayscale", "brightness=10", "rotate-cw2", "ROTATE=5", "", "=5"}) {
    EXPECT_FALSE(ParseGeometryStep(text).has_value()) << text;
  }
}

// Each text names a geometry id but carries a bad value: a value on a plain step, a missing or
// unknown filter, a size over the limit, the wrong count of perspective numbers, or corners with
// no area. Parsing alone must throw.
TEST(GeometrySteps, BadValuesAreNamed) {
  for (const char* text :
       {"rotate-cw=1", "flip-vertical=", "rotate", "rotate=", "rotate=abc", "rotate=361",
        "rotate=5,cubic", "rotate=5,nearest,x", "resize=10x10", "resize=10x10,lanczos",
        "resize=0x10,nearest", "resize=10x32001,nearest", "resize=10,nearest", "resize=axb,spline",
        "perspective=1,2,3", "perspective=0,0,10,0,10,10,0,10,5", "perspective=0,0,0,0,0,0,0,0",
        "perspective=0,0,9999999,0,10,10,0,10"}) {
    try {
      ParseGeometryStep(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind("bad value in step '" + std::string(text) + "': expected ", 0), 0u) << m;
    }
  }
}

TEST(GeometrySteps, UsageNamesEveryStep) {
  const auto lines = GeometryStepUsage();
  // Each id must begin some line, and the trailing "=" keeps "rotate=" from matching the
  // "rotate-cw" lines.
  ASSERT_EQ(lines.size(), 7u);
  for (const char* id : {"rotate-cw", "rotate-ccw", "flip-vertical", "flip-horizontal",
                         "rotate=", "resize=", "perspective="}) {
    bool found = false;
    for (const auto& l : lines) found = found || l.rfind(id, 0) == 0;
    EXPECT_TRUE(found) << id;
  }
}

}  // namespace
}  // namespace velmora
