// The colour and effect commands from the window's items: enabling, the pixels, the undo step,
// the colour dialog's remembered colour, the opacity rule of the adjustment dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "WindowTest.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "effects/BrightnessContrastDialog.h"
#include "effects/ColorBalanceDialog.h"
#include "effects/EffectBrowserDialog.h"
#include "widgets/GaugeBar.h"

namespace velmora {
namespace {

// Both are opaque 0xAARRGGBB words, so the expected pixels below are compared as whole 32-bit
// values.
constexpr Color32 kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF;

// Red and white side by side.
Bitmap32 RedWhite() {
  // The bitmap is filled white and only (0, 0) is set to red, so x = 0 is red and x = 1 is white.
  Bitmap32 b(2, 1, kWhite);
  b.SetPixel(0, 0, kRed);
  return b;
}

// Each test starts from a 2 x 1 card holding RedWhite(), so a fresh RedWhite() is the reference
// for "unchanged".
class EffectCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    doc().NewCanvas(2, 1, kWhite);
    doc().MutableBaseImage() = RedWhite();
    // Changed() follows the direct write through MutableBaseImage, as the enabling test also does
    // after emptying the image.
    doc().Changed();
  }

  // ASSERT_TRUE in a void helper returns only from the helper, so a disabled item is reported by
  // name and not triggered, while the test itself goes on.
  void Trigger(const char* name) {
    ASSERT_TRUE(Enabled(name)) << name;
    window->action(name)->trigger();
  }
};

constexpr const char* kItems[] = {"N77", "N84", "N49", "N111", "N72", "N38", "N39"};

// Three states are checked: a card with nothing selected, a card with a selection frame layer
// selected, and a reset document with an empty base image.
TEST_F(EffectCommandsTest, ItemsNeedACardAndABitmapLayerWhenOneIsSelected) {
  for (const char* name : kItems) EXPECT_TRUE(Enabled(name)) << name;
  doc().SelectLayer(&doc().CreateFrameLayer({1, 0}, FrameTag::kSelection));
  for (const char* name : kItems) EXPECT_FALSE(Enabled(name)) << "frame selected: " << name;
  doc().ResetDocument();
  doc().MutableBaseImage() = Bitmap32();
  doc().Changed();
  for (const char* name : kItems) EXPECT_FALSE(Enabled(name)) << "no card: " << name;
}

// Red and white: grayscale 76 and 255; invert cyan and black; sepia (106, 101, 63) and
// (255, 255, 189) (see the effect tests for the working).
TEST_F(EffectCommandsTest, ProcessItemsChangeTheCardAndUndoPutsItBack) {
  // Each entry gives the item and the pixels expected at x = 0 (red before) and x = 1 (white
  // before).
  const struct {
    const char* item;
    Color32 red, white;
  } cases[] = {
      {"N77", 0xFF4C4C4C, kWhite},
      {"N84", 0xFF00FFFF, 0xFF000000},
      {"N111", 0xFF6A653F, 0xFFFFFFBD},
  };
  // Every case starts again from RedWhite because the previous one is undone, so a failed undo
  // shows up under that case's item.
  for (const auto& c : cases) {
    Trigger(c.item);
    EXPECT_EQ(doc().base_image().Pixel(0, 0), c.red) << c.item;
    EXPECT_EQ(doc().base_image().Pixel(1, 0), c.white) << c.item;
    // One undo must restore both pixels, so the whole effect has to be a single undo step.
    Trigger("N17");
    EXPECT_TRUE(SamePixels(doc().base_image(), RedWhite())) << c.item;
  }
}

TEST_F(EffectCommandsTest, ColorizeStartsAtTheRememberedColourAndCancelChangesNothing) {
  // Queues an answer for the "AllColor" colour dialog, which records the colour it opens with and
  // then either cancels or picks `colour` and accepts, and then runs N49.
  const auto offered = [this](QColor& seen, bool choose, QColor colour = {}) {
    Answer<QColorDialog>("AllColor", [&seen, choose, colour](QColorDialog* d) {
      seen = d->currentColor();
      // reject() returns void, so returning its call from this void lambda is allowed.
      if (!choose) return d->reject();
      d->setCurrentColor(colour);
      d->accept();
    });
    Trigger("N49");
    EXPECT_TRUE(answered);
  };
  QColor seen;
  offered(seen, false);
  // In the message, $77BFC8 lists the bytes blue, green, red: 0x77 = 119, 0xBF = 191, 0xC8 = 200.
  EXPECT_EQ(seen, QColor(200, 191, 119)) << "$77BFC8 at start";
  EXPECT_TRUE(SamePixels(doc().base_image(), RedWhite()));
  EXPECT_FALSE(doc().CanUndo()) << "a cancelled Colorize leaves the undo step as it was";

  // White becomes the colour, then brightness 70: 100 + 27, 50 + 13, 0.
  offered(seen, true, QColor(100, 50, 0));
  EXPECT_EQ(doc().base_image().Pixel(1, 0), 0xFF7F3F00u);
  // This cancelled run only reads the colour that the dialog now remembers.
  offered(seen, false);
  EXPECT_EQ(seen, QColor(100, 50, 0)) << "the colour chosen last";
  Trigger("N17");
  EXPECT_TRUE(SamePixels(doc().base_image(), RedWhite()));

  // After Sepia, the dialog's starting colour is expected to be the first one again.
  Trigger("N111");
  offered(seen, false);
  EXPECT_EQ(seen, QColor(200, 191, 119)) << "Sepia puts the colour back";
}

// While either dialog is open the selected layer is fully opaque; afterwards it has its opacity
// again. Cancel leaves every pixel; one undo step covers OK.
TEST_F(EffectCommandsTest, AdjustmentDialogsShowTheLayerOpaqueAndUndoAsOneStep) {
  // Each preview changes one gauge and applies it, so OK has changed pixels to keep and Cancel has
  // changed pixels to discard.
  const struct {
    const char* item;
    const char* dialog;
    std::function<void(QDialog*)> preview;
  } cases[] = {
      {"N38", "TBrid",
       [](QDialog* d) {
         auto* tone = static_cast<BrightnessContrastDialog*>(d);
         tone->brightness_gauge()->setValue(-200);
         tone->BrightnessReleased();
       }},
      {"N39", "TGamma",
       [](QDialog* d) {
         auto* balance = static_cast<ColorBalanceDialog*>(d);
         balance->green_gauge()->setValue(50);
         balance->SetBalance();
       }},
  };
  // The side panel's opacity gauge must still read the layer's 100 before and after both dialogs.
  GaugeBar* opacity = window->side_panel()->layer_opacity;
  for (const auto& c : cases) {
    // Each case appends a new layer with master alpha 100 and selects it, and the layers of
    // earlier cases stay below it.
    BitmapLayer& layer = doc().AppendBitmapLayer(RedWhite(), {0, 0, 2, 1});
    layer.MutableBitmap().set_master_alpha(100);
    doc().SelectLayer(&layer);
    ASSERT_EQ(opacity->value(), 100);
    // Cancel runs first and OK second on the same layer, so OK starts from unchanged pixels and
    // the one undo afterwards must return to RedWhite.
    for (const bool ok : {false, true}) {
      int opacity_inside = -1;
      Answer<QDialog>(c.dialog, [&, ok](QDialog* d) {
        // The opacity is read on entry, before the preview, and is expected to be 255.
        opacity_inside = layer.opacity();
        c.preview(d);
        ok ? d->accept() : d->reject();
      });
      Trigger(c.item);
      EXPECT_TRUE(answered) << c.item;
      EXPECT_EQ(opacity_inside, 255) << c.item;
      EXPECT_EQ(layer.opacity(), 100) << c.item;
      EXPECT_EQ(opacity->value(), 100) << c.item;
      // The pixels equal RedWhite exactly when the dialog was cancelled.
      EXPECT_EQ(SamePixels(layer.bitmap(), RedWhite()), !ok) << c.item << (ok ? " OK" : " Cancel");
      EXPECT_TRUE(Enabled("N17")) << c.item;
    }
    // A single undo after OK restores the pixels and leaves the opacity at 100.
    Trigger("N17");
    EXPECT_TRUE(SamePixels(layer.bitmap(), RedWhite())) << c.item;
    EXPECT_EQ(layer.opacity(), 100) << c.item;
  }

  // A layer at full opacity stays there.
  BitmapLayer& solid = doc().AppendBitmapLayer(RedWhite(), {0, 0, 2, 1});
  // This layer keeps its default opacity, and it must read 255 both inside the dialog and after
  // Cancel.
  doc().SelectLayer(&solid);
  Answer<QDialog>("TBrid", [&](QDialog* d) {
    EXPECT_EQ(solid.opacity(), 255);
    d->reject();
  });
  Trigger("N38");
  EXPECT_EQ(solid.opacity(), 255);
}

TEST_F(EffectCommandsTest, EffectBrowserAppliesTheDoubleClickedEntryAsOneUndoStep) {
  // Cancelling the browser must leave the pixels and the undo state as they were.
  Answer<EffectBrowserDialog>("TBrowser", [](EffectBrowserDialog* d) { d->reject(); });
  Trigger("N72");
  EXPECT_TRUE(answered);
  EXPECT_TRUE(SamePixels(doc().base_image(), RedWhite()));
  EXPECT_FALSE(doc().CanUndo()) << "Cancel records nothing";

  Answer<EffectBrowserDialog>("TBrowser", [](EffectBrowserDialog* d) {
    // The browser is expected to offer nine thumbnails, and index 4 is then chosen.
    EXPECT_EQ(d->thumbnails().size(), 9u);
    d->ChooseAndClose(4);  // Invert
  });
  Trigger("N72");
  // These are the same cyan and black that the N84 case expects from red and white.
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFF00FFFFu);
  EXPECT_EQ(doc().base_image().Pixel(1, 0), 0xFF000000u);
  Trigger("N17");
  EXPECT_TRUE(SamePixels(doc().base_image(), RedWhite()));
}

}  // namespace
}  // namespace velmora
