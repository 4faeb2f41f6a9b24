// Add Borders from the window: the base image from the Image menu and a layer from the pop-up,
// each with its one undo step; Preview then Cancel; the pattern list and pattern 1 when none is
// selected; a pattern folder that cannot be read; the contour's maximum following the width.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <filesystem>

#include "WindowTest.h"
#include "composition/BorderDialog.h"
#include "imageio/PictureIO.h"
#include "widgets/ColorButton.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0054E3;

// Pattern n is one colour whose red is n, so the tiled band tells which one was used.
Color32 PatternColour(int n) { return MakeColor32(255, n, 1, 2); }

class BorderCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    doc().NewCanvas(40, 30, kWhite);
  }

  void WritePatterns(int count) {
    const std::string patterns = window->paths().DataFolder("Patterns");
    std::filesystem::create_directories(patterns);
    for (int n = 1; n <= count; ++n) {
      SavePicture(patterns + "/pat" + std::to_string(n) + ".bmp", Bitmap32(3, 2, PatternColour(n)));
    }
  }

  // Triggers the item and runs `answer` on the dialog once it shows.
  void WithDialog(const char* item, const std::function<void(BorderDialog*)>& answer) {
    Answer<BorderDialog>("TSbor", answer);
    ASSERT_TRUE(Enabled(item)) << item;
    window->action(item)->trigger();
    EXPECT_TRUE(answered) << item;
  }

  static void Click(BorderDialog* d, const char* button) {
    d->findChild<QPushButton*>(button)->click();
  }

  QStringList messages;
};

TEST_F(BorderCommandsTest, BaseImageAndLayerEachGetOneBorderAndOneUndoStep) {
  WritePatterns(kBorderPatternCount);
  EXPECT_FALSE(Enabled("N107")) << "Selection's item needs a bitmap layer";
  WithDialog("N61", [](BorderDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Add Borders");
    ASSERT_EQ(d->pattern_list()->count(), kBorderPatternCount);
    EXPECT_EQ(d->pattern_list()->item(37)->text(), "38");
    EXPECT_TRUE(d->pattern_list()->selectedItems().isEmpty());
    d->width_box()->setValue(5);
    d->contour_box()->setValue(2);
    Click(d, "Button3");
    Click(d, "Button3");
    Click(d, "Button1");
  });
  EXPECT_EQ(doc().base_image().width(), 50) << "previews do not pile up";
  EXPECT_EQ(doc().base_image().Pixel(0, 0), kBlue);
  EXPECT_EQ(doc().base_image().Pixel(4, 4), kWhite);  // the contour
  window->action("N17")->trigger();
  EXPECT_EQ(doc().base_image().width(), 40);

  BitmapLayer& layer = doc().AppendBitmapLayer(Bitmap32(8, 4, kRed), {4, 4, 8, 6});
  doc().SelectLayer(&layer);
  // Ornate with nothing clicked in the list: pattern 1.
  WithDialog("pmAddBorders", [](BorderDialog* d) {
    d->ornate_box()->setChecked(true);
    Click(d, "Button1");
  });
  EXPECT_EQ(layer.bitmap().width(), 18);
  EXPECT_EQ(layer.bitmap().Pixel(0, 0), PatternColour(1));
  EXPECT_EQ(layer.location(), (Location{4, 4, 18, 16}));
  window->action("N17")->trigger();
  EXPECT_EQ(layer.bitmap().width(), 8);
  EXPECT_EQ(layer.location(), (Location{4, 4, 8, 6}));

  // A chosen pattern, previewed, then cancelled.
  WithDialog("N107", [](BorderDialog* d) {
    d->pattern_list()->setCurrentRow(6);
    Click(d, "Button3");
    EXPECT_EQ(d->document().SelectedBitmap()->bitmap().Pixel(0, 0), PatternColour(7));
    Click(d, "Button2");
  });
  EXPECT_EQ(layer.bitmap().width(), 8);
  EXPECT_EQ(layer.location(), (Location{4, 4, 8, 6}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// The list stops at a file it cannot read, says so, and has no items; an ornate border then asks
// for pattern 1, whose file is there.
TEST_F(BorderCommandsTest, PatternListStopsAtAMissingFile) {
  WritePatterns(5);
  WithDialog("N61", [](BorderDialog* d) {
    EXPECT_EQ(d->pattern_list()->count(), 0);
    d->ornate_box()->setChecked(true);
    Click(d, "Button1");
  });
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("pat6.bmp")) << messages[0].toStdString();
  EXPECT_EQ(doc().base_image().Pixel(0, 0), PatternColour(1));
}

TEST_F(BorderCommandsTest, ContourMaximumFollowsTheWidthAndColoursAreShared) {
  WritePatterns(kBorderPatternCount);
  window->services().ask_colour = [](Color32) { return kRed; };
  WithDialog("N61", [](BorderDialog* d) {
    d->contour_box()->setValue(15);
    d->width_box()->setValue(6);
    EXPECT_EQ(d->contour_box()->maximum(), 5);
    EXPECT_EQ(d->contour_box()->value(), 5) << "clamped below the width";
    d->width_box()->setValue(5000);
    EXPECT_EQ(d->width_box()->value(), kMaxBorderWidth);
    d->contour_colour_button()->click();
    EXPECT_EQ(d->Settings().contour_colour, kRed);
    Click(d, "Button2");
  });
  EXPECT_EQ(window->services().remembered_colour(), kRed);
  EXPECT_EQ(doc().base_image().width(), 40);
}

}  // namespace
}  // namespace velmora
