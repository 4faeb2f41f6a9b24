// Captions: the bitmap's size from the font's measures, where each line's text lands, the two
// background paths and the layer's settings.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <climits>

#include "cards/Captions.h"
#include "graphics/PixelMath.h"

namespace velmora {
namespace {

constexpr Color32 kRed = 0xFFFF0000;
constexpr Color32 kWhite = 0xFFFFFFFF;

Caption Make(std::vector<CaptionParagraph> paragraphs) {
  Caption c;
  c.font_family = "Liberation Sans";  // installed with the build's dependencies
  c.point_size = 30;
  c.paragraphs = std::move(paragraphs);
  return c;
}

QFontMetrics Metrics(const Caption& c) {
  QFont font(QString::fromStdString(c.font_family));
  font.setPixelSize(CaptionPixelSize(c.point_size));
  return QFontMetrics(font);
}

int Advance(const Caption& c, const char* text) { return Metrics(c).horizontalAdvance(text); }

// Leftmost and topmost inked pixel (alpha > 0) within rows [y0, y1); INT_MAX when none.
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = -1;
};
Ink InkIn(const Bitmap32& mask, int y0, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (AlphaOf(mask.Pixel(x, y)) == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
    }
  }
  return ink;
}

TEST(Captions, OneLineIsTheTextPlusTwoBlanksWideAndOneLinePlusTenHigh) {
  const Caption c = Make({{"Text"}});
  const QFontMetrics fm = Metrics(c);
  const Bitmap32 mask = RenderCaption(c, true);
  EXPECT_EQ(CaptionPixelSize(30), 40);
  EXPECT_EQ(mask.width(), fm.horizontalAdvance("Text") + fm.horizontalAdvance("  "));
  EXPECT_EQ(mask.height(), fm.height() + 10);
  // The line's cell starts 5 pixels from the top: the ink begins where the glyphs' own top is.
  const Ink ink = InkIn(mask, 0, mask.height());
  ASSERT_NE(ink.top, INT_MAX);
  EXPECT_NEAR(ink.top, 5 + fm.ascent() + fm.tightBoundingRect("Text").top(), 1);
  EXPECT_LT(ink.right, mask.width());
}

TEST(Captions, EmptyTextIsTwoBlanksWideAndTenHighWithEitherBackground) {
  for (const bool transparent : {true, false}) {
    Caption c = Make({});
    c.text_colour = kRed;
    c.background = 0xFF3366CC;
    c.transparent_background = transparent;
    const Bitmap32 pixels = CaptionPixels(c);
    ASSERT_EQ(pixels.width(), Advance(c, "  ")) << transparent;
    ASSERT_EQ(pixels.height(), 10);
    const Color32 expected = transparent ? (kRed & 0x00FFFFFF) : 0xFF3366CC;
    for (size_t i = 0; i < pixels.PixelCount(); ++i) ASSERT_EQ(pixels.Bits()[i], expected);
  }
}

TEST(Captions, EachLineTakesItsOwnAlignmentAndLeadingTabsIndentByTen) {
  const char* const kWide = "A much wider line";
  const Caption c = Make({{kWide, CaptionAlign::kLeft},
                          {"ab", CaptionAlign::kLeft},
                          {"ab", CaptionAlign::kCenter},
                          {"ab", CaptionAlign::kRight},
                          {"\t\tab", CaptionAlign::kLeft}});
  const QFontMetrics fm = Metrics(c);
  const int widest = fm.horizontalAdvance(kWide);
  const int w = fm.horizontalAdvance("ab");
  const Bitmap32 mask = RenderCaption(c, true);
  ASSERT_EQ(mask.height(), 5 * fm.height() + 10);
  auto left_ink = [&](int line) {
    return InkIn(mask, 5 + line * fm.height(), 5 + (line + 1) * fm.height()).left;
  };
  const int left = left_ink(1);
  ASSERT_NE(left, INT_MAX);
  // Left lines are drawn at X = 1, centred ones at round((W - w) / 2), right ones at W - w.
  EXPECT_EQ(left_ink(2) - left, RoundHalfEvenInt((widest - w) / 2.0) - 1);
  EXPECT_EQ(left_ink(3) - left, widest - w - 1);
  EXPECT_EQ(left_ink(4) - left, 20);
  // The right-aligned line's leading blank still fits inside the two-blank margin.
  EXPECT_LT(InkIn(mask, 5 + 3 * fm.height(), 5 + 4 * fm.height()).right, mask.width());
}

// An indented widest line aligned right starts at W + 10 t - w = 20 t: the bitmap grows so that
// its last glyph is not cut off; without tabs the width stays the text plus two blanks.
TEST(Captions, IndentedLinesAlignedRightOrCentredAreNotCutOff) {
  for (const CaptionAlign align : {CaptionAlign::kRight, CaptionAlign::kCenter}) {
    const Caption c = Make({{"\t\t\tWWW", align}});
    const QFontMetrics fm = Metrics(c);
    const Bitmap32 mask = RenderCaption(c, true);
    const int widest = 30 + fm.horizontalAdvance("WWW");
    const int x = align == CaptionAlign::kRight ? widest + 30 - fm.horizontalAdvance("WWW")
                                                : RoundHalfEvenInt(30 / 2.0) + 30;
    EXPECT_EQ(mask.width(), std::max(widest + fm.horizontalAdvance("  "),
                                     x + fm.horizontalAdvance("  ") + fm.horizontalAdvance("WWW")));
    // The whole text is there: its ink as wide as that of the same text drawn unindented.
    const Ink ink = InkIn(mask, 0, mask.height());
    const Ink whole = InkIn(RenderCaption(Make({{"WWW"}}), true), 0, mask.height());
    EXPECT_EQ(ink.right - ink.left, whole.right - whole.left);
  }
}

TEST(Captions, TransparencyGivesTheMasterAlphaRoundedHalfToEven) {
  const struct {
    int transparency, alpha;
  } cases[] = {{80, 51}, {50, 127}, {0, 255}, {-5, 255}, {95, 51}};
  for (const auto& t : cases) {
    EXPECT_EQ(CaptionMasterAlpha(t.transparency), t.alpha) << t.transparency;
  }
}

TEST(Captions, TransparentBackgroundIsTheTextColourWithTheGlyphCoverageAsAlpha) {
  Caption c = Make({{"Red text"}});
  c.text_colour = kRed;
  const Bitmap32 pixels = CaptionPixels(c);
  const Bitmap32 mask = RenderCaption(c, true);
  ASSERT_EQ(pixels.width(), mask.width());
  ASSERT_EQ(pixels.height(), mask.height());
  int opaque = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const Color32 p = pixels.Pixel(x, y);
      ASSERT_EQ(p & 0x00FFFFFF, 0x00FF0000u) << x << "," << y;
      const uint32_t coverage = AlphaOf(mask.Pixel(x, y));
      ASSERT_EQ(AlphaOf(p), coverage) << x << "," << y;  // white on black: intensity = coverage
      opaque += AlphaOf(p) == 255;
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_EQ(InkIn(pixels, 0, 5).left, INT_MAX);  // nothing above the first line
}

TEST(Captions, OpaqueBackgroundDrawsTheTextOnIt) {
  Caption c = Make({{"Text"}});
  c.transparent_background = false;
  c.text_colour = kRed;
  c.background = 0xFF00FF00;
  const Bitmap32 pixels = CaptionPixels(c);
  EXPECT_EQ(pixels.Pixel(0, 0), 0xFF00FF00u);
  bool red = false;
  for (size_t i = 0; i < pixels.PixelCount(); ++i) {
    ASSERT_EQ(AlphaOf(pixels.Bits()[i]), 255u);
    red |= pixels.Bits()[i] == kRed;
  }
  EXPECT_TRUE(red);
}

TEST(Captions, LayerIsCentredOnTheViewAndReplacesThePreview) {
  CardDocument doc;
  doc.NewCanvas(1000, 700, kWhite);
  doc.AppendBitmapLayer(Bitmap32(10, 10, kWhite), {0, 0, 10, 10});
  Caption c = Make({{"Text"}});
  c.transparency = 50;
  const BitmapLayer& preview = AddCaptionLayer(doc, c, {400, 300}, 1);
  const uint64_t preview_id = preview.id();
  const BitmapLayer& layer = AddCaptionLayer(doc, c, {400, 300}, 1);
  ASSERT_EQ(doc.LayerCount(), 2);
  EXPECT_EQ(doc.FindLayer(preview_id), nullptr);
  EXPECT_EQ(doc.selected_layer(), &layer);
  const double w = layer.bitmap().width(), h = layer.bitmap().height();
  EXPECT_EQ(layer.location(),
            Location::FromRect({400 - w / 2, 300 - h / 2, 400 + w / 2, 300 + h / 2}));
  EXPECT_TRUE(layer.scaled());
  EXPECT_EQ(layer.bitmap().stretch_filter(), StretchFilter::kLinear);
  EXPECT_EQ(layer.bitmap().draw_mode(), DrawMode::kBlend);
  EXPECT_EQ(layer.opacity(), 127);
  EXPECT_EQ(doc.modified_mark(), kMarkChanged);
}

}  // namespace
}  // namespace velmora
