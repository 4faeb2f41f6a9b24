// The designed pictures' layouts: every greeting plate, wizard design and ready card is composed
// as the build composes it, and what each part really covers is checked: no ornament touches
// the lettering, a wizard design's lettering stays clear of the photo's window, and the mask is
// black in the window and white away from it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "Composition.h"
#include "Designs.h"
#include "Lettering.h"

namespace velmora::content {
namespace {

// Nothing drawn comes nearer to the lettering's ink than this, in pixels.
constexpr int kGap = 4;

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[22] = "content_layout_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// What breaks the layout rule in `c`, one text a fault: an ornament covering a pixel within kGap
// of a line of lettering, or two lines of lettering touching.
std::vector<std::string> LetteringFaults(const Composition& c) {
  std::vector<std::string> faults;
  const auto& parts = c.parts();
  for (const Composition::Part& letters : parts) {
    if (letters.kind != Composition::Kind::kLettering || letters.ink.isEmpty()) continue;
    const QRect zone = letters.ink.adjusted(-kGap, -kGap, kGap, kGap);
    for (const Composition::Part& other : parts) {
      if (&other == &letters || other.ink.isEmpty()) continue;
      if (other.kind == Composition::Kind::kLettering) {
        if (&other > &letters && other.ink.intersects(letters.ink)) {
          faults.push_back(other.name + " touches " + letters.name);
        }
        continue;
      }
      const QRect overlap = zone.intersected(other.ink);
      bool covers = false;
      for (int y = overlap.top(); y <= overlap.bottom() && !covers; ++y) {
        const uchar* alpha = other.coverage.constScanLine(y - other.ink.top());
        for (int x = overlap.left(); x <= overlap.right() && !covers; ++x) {
          covers = alpha[x - other.ink.left()] >= Composition::kCoverThreshold;
        }
      }
      if (covers) faults.push_back(other.name + " covers " + letters.name);
    }
  }
  return faults;
}

// Every picture of a set, as the build composes it.
struct Composed {
  std::string name;
  Composition picture;
};

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.sources = VELMORA_CONTENT_SOURCES;
    const char* clip_art = std::getenv("VELMORA_CLIPART");
    context_.clip_art = clip_art && *clip_art ? clip_art : "/usr/share/openclipart/svg";
    context_.scratch = fs::temp_directory_path() / ("velmora-layout-" + std::to_string(getpid()));
    fs::create_directories(context_.scratch);
  }
  void TearDown() override { fs::remove_all(context_.scratch); }

  std::vector<Composed> Compose(const std::vector<Design>& designs) const {
    std::vector<Composed> composed;
    for (const Design& d : designs) composed.push_back({d.name, d.compose(context_)});
    return composed;
  }

 private:
  Context context_;
};

// No ornament touches the lettering, which lies wholly inside the picture.
void ExpectLetteringClear(const std::vector<Composed>& set) {
  for (const Composed& composed : set) {
    const auto& parts = composed.picture.parts();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                            [](const Composition::Part& p) {
                              return p.kind == Composition::Kind::kLettering && !p.ink.isEmpty();
                            }))
        << composed.name << " has no lettering";
    for (const std::string& fault : LetteringFaults(composed.picture)) {
      ADD_FAILURE() << composed.name << ": " << fault;
    }
    const QRect inside = composed.picture.image().rect().adjusted(kGap, kGap, -kGap, -kGap);
    for (const Composition::Part& part : parts) {
      if (part.kind != Composition::Kind::kLettering) continue;
      EXPECT_TRUE(inside.contains(part.ink)) << composed.name << ": " << part.name;
    }
  }
}

bool IsCardSize(const QSize& size) {
  return size == QSize(1200, 1800) || size == QSize(1800, 1200);
}

TEST_F(LayoutTest, TheRuleFindsAnOrnamentOnTheLettering) {
  Composition c(200, 100, Qt::white);
  TextLook look;
  const std::vector<TextLine> lines = {{"Hello", look, 1, 0}};
  const std::vector<SetLine> set = SetLines(lines, QRectF(20, 20, 160, 60), 60);
  const QRect ink = c.AddLettering("hello", set[0]);
  EXPECT_TRUE(LetteringFaults(c).empty());
  // A dot just outside the gap is allowed; one just inside it is not.
  c.AddOrnament("far dot", [&](QPainter& p) {
    p.fillRect(QRect(ink.right() + kGap + 2, ink.top(), 3, 3), Qt::red);
  });
  EXPECT_TRUE(LetteringFaults(c).empty());
  c.AddOrnament("near dot", [&](QPainter& p) {
    p.fillRect(QRect(ink.right() + kGap - 1, ink.top(), 3, 3), Qt::red);
  });
  EXPECT_EQ(LetteringFaults(c), std::vector<std::string>{"near dot covers hello"});
}

TEST_F(LayoutTest, APartCoversWhatItDrewWithItsShadow) {
  Composition c(100, 80, Qt::white);
  EXPECT_EQ(c.AddOrnament("square", [](QPainter& p) { p.fillRect(10, 20, 30, 15, Qt::blue); }),
            QRect(10, 20, 30, 15));
  const QRect shadowed =
      c.AddOrnament("shadowed", [](QPainter& p) { p.fillRect(50, 20, 20, 20, Qt::blue); },
                    {QColor(0, 0, 0, 200), QPointF(6, 6), 0});
  EXPECT_EQ(shadowed, QRect(50, 20, 26, 26));
  // Laid on the picture: the square, the shadow (black at 200 over white) and nothing else.
  EXPECT_EQ(c.image().pixel(10, 20), QColor(Qt::blue).rgb());
  EXPECT_NEAR(qRed(c.image().pixel(75, 45)), 55, 1);
  EXPECT_EQ(c.image().pixel(80, 70), QColor(Qt::white).rgb());
}

TEST_F(LayoutTest, LinesAreFittedIntoTheirBoxAndCentred) {
  TextLook look;
  look.font = Font::kDancingScriptBold;
  const std::vector<TextLine> lines = {{"Happy", look, 0.7, 0}, {"Birthday", look, 1, 0}};
  struct Case {
    QRectF box;
    double max_size;
  };
  for (const Case& box : {Case{QRectF(0, 0, 600, 400), 1000}, Case{QRectF(50, 30, 300, 60), 1000},
                          Case{QRectF(0, 0, 600, 400), 40}}) {
    const std::vector<SetLine> set = SetLines(lines, box.box, box.max_size);
    ASSERT_EQ(set.size(), 2u);
    const QRectF ink = InkOf(set);
    EXPECT_TRUE(box.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink)) << ink.x() << " " << ink.y();
    EXPECT_NEAR(ink.center().x(), box.box.center().x(), 1) << "lines centred";
    EXPECT_NEAR(ink.center().y(), box.box.center().y(), 1) << "the stack centred";
    EXPECT_LT(set[0].ink.bottom(), set[1].ink.top()) << "lines stacked apart";
    EXPECT_NEAR(set[0].pixel_size / set[1].pixel_size, 0.7, 1e-9);
    // As large as allowed: the box's width or height is met, or the size limit.
    const bool fills = std::abs(ink.width() - box.box.width()) < 1 ||
                       std::abs(ink.height() - box.box.height()) < 1;
    EXPECT_TRUE(fills || std::abs(set[1].pixel_size - box.max_size) < 1e-9);
  }
}

TEST_F(LayoutTest, GreetingPlates) {
  const std::vector<Composed> plates = Compose(CaptionDesigns());
  EXPECT_GE(plates.size(), 24u);
  EXPECT_LE(plates.size(), 30u);
  ExpectLetteringClear(plates);
  for (const Composed& plate : plates) {
    const QImage& image = plate.picture.image();
    EXPECT_EQ(image.size(), QSize(640, 260)) << plate.name;
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) opaque = opaque && qAlpha(row[x]) == 255;
    }
    EXPECT_TRUE(opaque) << plate.name;
  }
}

TEST_F(LayoutTest, ReadyCards) {
  const std::vector<Composed> cards = Compose(CardDesigns());
  EXPECT_GE(cards.size(), 12u);
  EXPECT_LE(cards.size(), 16u);
  ExpectLetteringClear(cards);
  for (const Composed& card : cards) {
    EXPECT_TRUE(IsCardSize(card.picture.image().size())) << card.name;
  }
}

// The mask of `design`: black in the window, white away from it, feathered a pixel or two
// between; what is laid over the window stays.
void ExpectMaskOfWindow(const Composed& design) {
  constexpr int kStep = 12, kEdge = 3;  // sampling grid; how far the feathering may reach
  const QImage mask = design.picture.Mask();
  const QPainterPath& window = design.picture.window();
  ASSERT_EQ(mask.size(), design.picture.image().size()) << design.name;
  ASSERT_FALSE(window.isEmpty()) << design.name;
  QImage kept(mask.size(), QImage::Format_Alpha8);
  kept.fill(0);
  for (const Composition::Part& part : design.picture.parts()) {
    if (!part.over_window || part.ink.isEmpty()) continue;
    QPainter(&kept).drawImage(part.ink.topLeft(), part.coverage);
  }
  int inside = 0, outside = 0;
  for (int y = kStep / 2; y < mask.height(); y += kStep) {
    for (int x = kStep / 2; x < mask.width(); x += kStep) {
      const QRectF near(x - kEdge, y - kEdge, 2 * kEdge + 1, 2 * kEdge + 1);
      const int value = qGray(mask.pixel(x, y));
      if (window.contains(near)) {
        if (qAlpha(kept.pixel(x, y)) > 0) continue;
        ++inside;
        EXPECT_EQ(value, 0) << design.name << " at " << x << ", " << y;
      } else if (!window.intersects(near)) {
        ++outside;
        EXPECT_EQ(value, 255) << design.name << " at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(inside, 1000) << design.name;
  EXPECT_GT(outside, 1000) << design.name;
  // Entering the window where its edge is upright (its leftmost point, in a row nothing laid
  // over the window reaches), the mask passes through a pixel or two of greys.
  int edge_row = -1, edge_x = mask.width();
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* over = kept.constScanLine(y);
    if (std::any_of(over, over + kept.width(), [](uchar a) { return a > 0; })) continue;
    int x = 0;
    while (x < edge_x && qGray(mask.pixel(x, y)) == 255) ++x;
    if (x < edge_x) edge_x = x, edge_row = y;
  }
  ASSERT_GE(edge_row, 0) << design.name;
  int feathered = 0;
  for (int x = edge_x; x < mask.width() && qGray(mask.pixel(x, edge_row)) > 0; ++x) ++feathered;
  EXPECT_GE(feathered, 2) << design.name << ": a hard edge";
  EXPECT_LE(feathered, kEdge + 1) << design.name << ": a blurred edge";
}

// The lettering of `design` lies where the mask keeps the design whole.
void ExpectLetteringOutsideWindow(const Composed& design) {
  const QImage mask = design.picture.Mask();
  for (const Composition::Part& part : design.picture.parts()) {
    if (part.kind != Composition::Kind::kLettering) continue;
    const QRect zone = part.ink.adjusted(-kGap, -kGap, kGap, kGap).intersected(mask.rect());
    int darkest = 255;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
      const uchar* row = mask.constScanLine(y);
      for (int x = zone.left(); x <= zone.right(); ++x) darkest = std::min<int>(darkest, row[x]);
    }
    EXPECT_EQ(darkest, 255) << design.name << ": " << part.name << " reaches into the window";
  }
}

TEST_F(LayoutTest, WizardDesigns) {
  const std::vector<Composed> designs = Compose(WizardDesigns());
  EXPECT_GE(designs.size(), 10u);
  EXPECT_LE(designs.size(), 12u);
  ExpectLetteringClear(designs);
  for (const Composed& design : designs) {
    const QSize size = design.picture.image().size();
    ASSERT_TRUE(IsCardSize(size)) << design.name;
    ExpectLetteringOutsideWindow(design);
    ExpectMaskOfWindow(design);
    // The wizard fits the photo into 90 % of the card, centred: a photo of the card's own
    // orientation, 3:2 (90 % of both sides) or 4:3 (90 % of the short side and 4/3 of that),
    // covers the window.
    const double short_side = 0.9 * std::min(size.width(), size.height());
    const double long_side = short_side * 4 / 3;
    const QSizeF photo = size.width() > size.height() ? QSizeF(long_side, short_side)
                                                      : QSizeF(short_side, long_side);
    const QRectF covered(QPointF(size.width() - photo.width(), size.height() - photo.height()) / 2,
                         photo);
    EXPECT_TRUE(covered.contains(design.picture.window().boundingRect())) << design.name;
  }
}

}  // namespace
}  // namespace velmora::content
