/*
 * Checks how ColorButton draws its swatch and how a colour choice runs from click to signals. The
 * first test reads pixels from the icon: the colour is forced opaque, it sits inside a dark outer
 * line and a light inner line, and it looks the same when the button is disabled. The fixture puts
 * a lambda in ask_color in place of a colour dialog and records both signals. A click asks with
 * the shown colour, takes the answer, sends colorChanged only on a real change, and always ends
 * with choiceFinished.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "widgets/ColorButton.h"

namespace velmora {
namespace {

// Renders the button's icon at its own icon size, so pixels can be read as the button would draw
// them.
QImage SwatchOf(const ColorButton& button) {
  return button.icon().pixmap(button.iconSize()).toImage();
}

TEST(ColorButton, SwatchShowsTheColourInsideADarkAndALightLine) {
  // The last colour has alpha 0, which checks that the alpha is set to 0xFF rather than the colour
  // being kept as given.
  for (const Color32 colour : {0xFFFFFFFFu, 0xFF000000u, 0xFF336699u, 0x00FF8000u}) {
    ColorButton button(colour);
    EXPECT_EQ(button.color(), colour | 0xFF000000u) << "colours are opaque";
    const QImage swatch = SwatchOf(button);
    ASSERT_FALSE(swatch.isNull());
    const QPoint middle(swatch.width() / 2, swatch.height() / 2);
    EXPECT_EQ(swatch.pixel(middle), colour | 0xFF000000u) << std::hex << colour;
    // Column 0 is the black outer line and column 1 the white inner one, so the swatch stays
    // visible on both light and dark colours.
    EXPECT_EQ(swatch.pixel(0, middle.y()), 0xFF000000u);
    EXPECT_EQ(swatch.pixel(1, middle.y()), 0xFFFFFFFFu);
    // Disabled, the button still shows its colour rather than a greyed swatch.
    const QImage disabled = button.icon().pixmap(button.iconSize(), QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.pixel(middle), colour | 0xFF000000u) << std::hex << colour;
  }
}

class ColorButtonChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the colour dialog: records the colour it was opened with and returns answer,
    // where nullopt acts as Cancel.
    button.ask_color = [this](Color32 current) {
      asked_with.push_back(current);
      return answer;
    };
    QObject::connect(&button, &ColorButton::colorChanged,
                     [this](Color32 c) { changed.push_back(c); });
    QObject::connect(&button, &ColorButton::choiceFinished,
                     [this](bool confirmed) { finished.push_back(confirmed); });
  }

  ColorButton button{0xFF102030};
  std::optional<Color32> answer;
  std::vector<Color32> asked_with;
  std::vector<Color32> changed;  // what colorChanged reported
  std::vector<bool> finished;    // what choiceFinished reported
};

TEST_F(ColorButtonChoice, AClickAsksFromTheShownColourAndTakesTheAnswer) {
  answer = 0xFFA0B0C0;
  button.click();
  EXPECT_EQ(asked_with, std::vector<Color32>{0xFF102030});
  EXPECT_EQ(button.color(), 0xFFA0B0C0u);
  EXPECT_EQ(SwatchOf(button).pixel(10, 7), 0xFFA0B0C0u);
  EXPECT_EQ(changed, std::vector<Color32>{0xFFA0B0C0});
  EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(ColorButtonChoice, CancelKeepsTheColourButStillReportsTheChoice) {
  answer = std::nullopt;
  button.click();
  EXPECT_EQ(button.color(), 0xFF102030u);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(finished, std::vector<bool>{false});
}

// Choose() is called directly rather than through a click; confirming the current colour sends
// choiceFinished(true) but no colorChanged.
TEST_F(ColorButtonChoice, TheSameColourConfirmedChangesNothing) {
  answer = 0xFF102030;
  button.Choose();
  button.set_color(0x00102030);  // the same colour once made opaque
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(finished, std::vector<bool>{true});
}

}  // namespace
}  // namespace velmora
