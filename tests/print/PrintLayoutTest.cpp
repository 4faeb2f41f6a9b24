#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "print/PrintLayout.h"

namespace velmora::print {
namespace {

constexpr IntSize kSheet{4800, 6600};
constexpr IntSize kCard{1000, 750};
constexpr double kPartDpi = 575.74;

void ExpectRect(const FloatRect& expected, const FloatRect& actual, double tolerance = 1e-9) {
  EXPECT_NEAR(expected.left, actual.left, tolerance);
  EXPECT_NEAR(expected.top, actual.top, tolerance);
  EXPECT_NEAR(expected.right, actual.right, tolerance);
  EXPECT_NEAR(expected.bottom, actual.bottom, tolerance);
}

TEST(PrintLayoutTest, PlacementsOnThePortraitSheet) {
  const FloatPoint centre{2400, 3300};
  ExpectRect({100, 100, 4700, 3550}, Place(Placement::kFit, kSheet, kCard, centre).rect);
  ExpectRect({100, 100, 4700, 6500}, Place(Placement::kStretch, kSheet, kCard, centre).rect);
  ExpectRect({1900, 2925, 2900, 3675}, Place(Placement::kActual, kSheet, kCard, centre).rect);
  // A tall card on the sheet is limited by the height.
  ExpectRect({100, 100, 100 + 6400 * 0.5, 6500},
             Place(Placement::kFit, kSheet, {500, 1000}, centre).rect);
  const FloatRect custom{1, 2, 3, 4};
  ExpectRect(custom, Place(Placement::kCustom, kSheet, kCard, centre, custom).rect);
}

TEST(PrintLayoutTest, PageHasTheMarginFrame) {
  // Landscape as well as portrait: the frame follows the sheet's own edges.
  for (const IntSize page : {IntSize{480, 660}, IntSize{660, 480}}) {
    const Bitmap32 sheet = MakePageBitmap(page);
    ASSERT_EQ(page.width, sheet.width());
    ASSERT_EQ(page.height, sheet.height());
    const int w = page.width, h = page.height;
    struct Probe {
      int x, y;
      Color32 colour;
    };
    for (const Probe& p :
         {Probe{0, 0, 0x00FFFFFF}, Probe{99, 200, 0x00FFFFFF}, Probe{100, 200, 0xFF000000},
          Probe{119, 200, 0xFF000000}, Probe{120, 200, 0xFFFFFFFF}, Probe{w - 121, 200, 0xFFFFFFFF},
          Probe{w - 120, 200, 0xFF000000}, Probe{w - 101, 200, 0xFF000000},
          Probe{w - 100, 200, 0x00FFFFFF}, Probe{200, h - 101, 0xFF000000},
          Probe{200, h - 100, 0x00FFFFFF}, Probe{200, 100, 0xFF000000}})
      EXPECT_EQ(p.colour, sheet.Pixel(p.x, p.y)) << p.x << "," << p.y << " on " << w;
  }
}

// The size fields after a placement, and the rectangle they re-derive, at the resolution the
// fixed factors stood for and at a real 600 dpi.
TEST(PrintLayoutTest, SizeFieldsFollowThePrinterResolution) {
  struct Case {
    Placement placement;
    bool keep;
    double dpi;
    const char* width;
    const char* height;
  };
  const Case cases[] = {
      {Placement::kFit, true, kPartDpi, "20.29", "15.22"},
      {Placement::kStretch, false, kPartDpi, "20.29", "28.23"},
      {Placement::kActual, true, kPartDpi, "4.41", "3.31"},
      // At 600 dpi the height written second no longer matches the followed one and the width
      // follows it back.
      {Placement::kFit, true, 600, "19.48", "14.61"},
      {Placement::kStretch, false, 600, "19.47", "27.09"},
      {Placement::kActual, true, 600, "4.23", "3.17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.placement) << " at " << c.dpi);
    const SizeRules rules{kCard, SizeUnit::kCentimetres, c.dpi, c.keep};
    const FloatRect placed = Place(c.placement, kSheet, kCard, {2400, 3300}).rect;
    const SizeFields fields = ShowSize({placed, "", ""}, rules);
    EXPECT_EQ(c.width, fields.width);
    EXPECT_EQ(c.height, fields.height);
    const double k = c.dpi / 2.54;
    ExpectRect({placed.left, placed.top, placed.left + std::stod(c.width) * k,
                placed.top + std::stod(c.height) * k},
               fields.rect);
  }
  // The figures the fixed factors gave: about (100, 100, 4699.13, 3549.92).
  const SizeFields fit =
      ShowSize({{100, 100, 4700, 3550}, "", ""}, {kCard, SizeUnit::kCentimetres, kPartDpi, true});
  ExpectRect({100, 100, 4699.13, 3549.92}, fit.rect, 0.02);
}

TEST(PrintLayoutTest, InchesUseTheResolution) {
  const SizeRules rules{kCard, SizeUnit::kInches, 600, false};
  const SizeFields fields = ShowSize({{0, 0, 1000, 750}, "", ""}, rules);
  EXPECT_EQ("1.67", fields.width);
  EXPECT_EQ("1.25", fields.height);
  ExpectRect({0, 0, 1.67 * 600, 750}, fields.rect, 1e-9);
}

TEST(PrintLayoutTest, TypedSizeKeepsProportions) {
  struct Case {
    double dpi;
    double width_pixels, height_pixels;
  };
  for (const Case& c : {Case{kPartDpi, 2266.7, 1700.025}, Case{600, 2362.2047, 1771.6535}}) {
    const SizeRules rules{{4, 3}, SizeUnit::kCentimetres, c.dpi, true};
    const SizeFields typed = TypeWidth({{50, 60, 0, 0}, "1.00", "0.75"}, "10", rules);
    EXPECT_EQ("7.50", typed.height);
    ExpectRect({50, 60, 50 + c.width_pixels, 60 + c.height_pixels}, typed.rect, 0.02);
    const SizeFields by_height = TypeHeight(typed, "3", rules);
    EXPECT_EQ("4.00", by_height.width);
  }
  // Without Keep Proportions the other field stays; bad or too large text changes nothing.
  const SizeRules free{{4, 3}, SizeUnit::kInches, 300, false};
  const SizeFields start{{0, 0, 300, 300}, "1.00", "1.00"};
  const SizeFields wide = TypeWidth(start, "2.5", free);
  EXPECT_EQ("1.00", wide.height);
  ExpectRect({0, 0, 750, 300}, wide.rect);
  for (const char* bad : {"abc", "-1", "30000.5", "", "1,5"}) {
    const SizeFields same = TypeWidth(start, bad, free);
    EXPECT_EQ("1.00", same.width) << bad;
    ExpectRect(start.rect, same.rect);
  }
}

TEST(PrintLayoutTest, HandleResizes) {
  const FloatRect old{100, 100, 4700, 3550};
  struct Case {
    FloatRect proposed;
    unsigned edges;
    bool ctrl, keep;
    FloatRect expected;
  };
  const Case cases[] = {
      // Ctrl: the right edge 50 pixels out widens both sides; Keep Proportions sets the bottom.
      {{100, 100, 4750, 3550}, kDragRight, true, false, {50, 100, 4750, 3550}},
      {{100, 100, 4750, 3550}, kDragRight, true, true, {50, 100, 4750, 3625}},
      {{80, 90, 4700, 3550}, kDragLeft | kDragTop, true, false, {80, 90, 4720, 3560}},
      // Shrinking past the centre stops at half-sizes of 2.
      {{100, 100, 2000, 3550}, kDragRight, true, false, {2398, 100, 2402, 3550}},
      {{100, 3000, 4700, 3550}, kDragTop, true, false, {100, 1823, 4700, 1827}},
      // Without Ctrl the proposal stands, with the proportions kept.
      {{100, 100, 4800, 3550}, kDragRight, false, true, {100, 100, 4800, 3625}},
      {{100, 100, 4800, 3000}, kDragBottom, false, false, {100, 100, 4800, 3000}},
      // A move is left as proposed.
      {{200, 300, 4800, 3750}, kDragNone, true, true, {200, 300, 4800, 3750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.edges << " ctrl " << c.ctrl << " keep " << c.keep);
    ExpectRect(c.expected, ResizePicture(old, c.proposed, c.edges, c.ctrl, c.keep, kCard));
  }
}

TEST(PrintLayoutTest, PreviewZoom) {
  struct Case {
    const char* text;
    double scale;
    double expected_scale;
    const char* expected_text;
  };
  const Case cases[] = {
      {"250 %", 0.3, 2.5, "250%"}, {"0", 0.3, 0.3, "30%"},        {"abc", 0.3, 0.3, "30%"},
      {"5000", 0.3, 0.3, "30%"},   {" 1 ", 0.3, 0.01, "1%"},      {"2000%", 0.3, 20, "2000%"},
      {"-5", 0.3, 0.3, "30%"},     {"12.5", 0.125, 0.125, "12%"},
  };
  for (const Case& c : cases) {
    const auto read = ReadScaleText(c.text, c.scale);
    ASSERT_TRUE(read) << c.text;
    EXPECT_DOUBLE_EQ(c.expected_scale, read->scale) << c.text;
    EXPECT_EQ(c.expected_text, read->text) << c.text;
  }
  EXPECT_FALSE(ReadScaleText(" % ", 0.3));
  EXPECT_DOUBLE_EQ(20, WheelIn(19));
  EXPECT_DOUBLE_EQ(1.1, WheelIn(1));
  EXPECT_DOUBLE_EQ(1, WheelOut(1.1));
  // A page wider than the view for its height is limited by the width, else by the height.
  EXPECT_DOUBLE_EQ(361.0 / 6600 / 1.2, PreviewFitScale(kSheet, {321, 361}));
  EXPECT_DOUBLE_EQ(300.0 / 6600 / 1.2, PreviewFitScale({6600, 4800}, {300, 361}));
}

// A point of the sheet's printed face followed through physical folds: position seen from the
// front, which way the face looks and how near the viewer its layer lies.
struct PaperPoint {
  double x, y;
  bool faces_front = true;
  int depth = 0;
};
struct Stack {
  int front = 0, back = 0;  // depth range of the layers
};
enum class Fold { kLeftHalfBack, kLeftHalfForward, kTopHalfBack };

void FoldSheet(std::vector<PaperPoint>& points, Stack& stack, Fold fold, double line) {
  for (PaperPoint& p : points) {
    const bool moves = fold == Fold::kTopHalfBack ? p.y < line : p.x < line;
    if (!moves) continue;
    if (fold == Fold::kTopHalfBack)
      p.y = 2 * line - p.y;
    else
      p.x = 2 * line - p.x;
    p.faces_front = !p.faces_front;
    p.depth = fold == Fold::kLeftHalfForward ? 2 * stack.front + 1 - p.depth
                                             : 2 * stack.back - 1 - p.depth;
  }
  const int layers = stack.front - stack.back + 1;
  if (fold == Fold::kLeftHalfForward)
    stack.front += layers;
  else
    stack.back -= layers;
}

TEST(PrintLayoutTest, FoldOverCardsStandUprightOnTheFront) {
  struct Case {
    Placement placement;
    IntSize sheet;
    std::vector<Fold> folds;
    IntRect card;  // the folded card, seen from the front
  };
  const Case cases[] = {
      {Placement::kHalfFold, {6600, 4800}, {Fold::kLeftHalfBack}, {3300, 0, 6600, 4800}},
      {Placement::kHalfFold, {4800, 6600}, {Fold::kTopHalfBack}, {0, 3300, 4800, 6600}},
      {Placement::kQuarterFold,
       {4800, 6600},
       {Fold::kTopHalfBack, Fold::kLeftHalfForward},
       {2400, 3300, 4800, 6600}},
      {Placement::kQuarterFold,
       {6600, 4800},
       {Fold::kTopHalfBack, Fold::kLeftHalfForward},
       {3300, 2400, 6600, 4800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.placement) << " " << c.sheet.width);
    const PlacedPicture placed = Place(c.placement, c.sheet, kCard, {});
    const FloatRect& r = placed.rect;
    EXPECT_NEAR(double(kCard.width) / kCard.height, r.width() / r.height(), 1e-9);
    // The card's corners in its own top-left, top-right, bottom-left order, on the sheet.
    std::vector<PaperPoint> corners;
    for (auto [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}}) {
      if (placed.upside_down)
        corners.push_back({r.right - u * r.width(), r.bottom - v * r.height()});
      else
        corners.push_back({r.left + u * r.width(), r.top + v * r.height()});
    }
    Stack stack;
    for (Fold fold : c.folds) {
      const bool across = fold == Fold::kTopHalfBack;
      FoldSheet(corners, stack, fold, (across ? c.sheet.height : c.sheet.width) / 2.0);
    }
    for (const PaperPoint& p : corners) {
      EXPECT_TRUE(p.faces_front);
      EXPECT_EQ(stack.front, p.depth);  // the outermost layer on the front
      EXPECT_GE(p.x, c.card.left);
      EXPECT_LE(p.x, c.card.right);
      EXPECT_GE(p.y, c.card.top);
      EXPECT_LE(p.y, c.card.bottom);
    }
    // Upright: the card's top edge runs to the right, its left edge downwards.
    EXPECT_GT(corners[1].x, corners[0].x);
    EXPECT_DOUBLE_EQ(corners[1].y, corners[0].y);
    EXPECT_GT(corners[2].y, corners[0].y);
    EXPECT_DOUBLE_EQ(corners[2].x, corners[0].x);
    // The front panel is where the picture lies on the flat sheet.
    const IntRect panel = FrontPanel(c.placement, c.sheet);
    const FloatRect sheet_rect = r;
    EXPECT_GE(sheet_rect.left, panel.left + kMargin - 1e-9);
    EXPECT_LE(sheet_rect.right, panel.right - kMargin + 1e-9);
    EXPECT_GE(sheet_rect.top, panel.top + kMargin - 1e-9);
    EXPECT_LE(sheet_rect.bottom, panel.bottom - kMargin + 1e-9);
  }
}

}  // namespace
}  // namespace velmora::print
