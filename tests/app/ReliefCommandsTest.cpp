// Relief Contour and Button Effect from the window: enabling, the dialogs' controls, previews
// from the snapshot, OK with its undo step, Cancel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "WindowTest.h"
#include "composition/ButtonDialog.h"
#include "composition/ReliefDialog.h"
#include "document/UndoRedo.h"
#include "widgets/ColorButton.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

Bitmap32 Photo(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(255, x & 255, y * 5, 77));
  return b;
}

class ReliefCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    doc().NewCanvas(200, 100, kWhite);
    photo = &doc().AppendBitmapLayer(Photo(960, 50), {10, 10, 106, 15});
  }

  // Triggers the item and runs `answer` on the dialog `name` once it shows modally.
  template <typename Dialog>
  void WithDialog(const char* item, const char* name, std::function<void(Dialog*)> answer) {
    Answer<Dialog>(name, answer);
    ASSERT_TRUE(Enabled(item)) << item;
    window->action(item)->trigger();
    EXPECT_TRUE(answered) << item;
    EXPECT_FALSE(window->findChild<Dialog*>(name)->isVisible());
  }
  template <typename T>
  static T* Control(QWidget* dialog, const char* name) {
    T* control = dialog->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static void Click(QWidget* dialog, const char* name) {
    Control<QPushButton>(dialog, name)->click();
  }

  BitmapLayer* photo = nullptr;
};

TEST_F(ReliefCommandsTest, ReliefContourOnTheSelectedLayerWithItsUndoStep) {
  EXPECT_FALSE(Enabled("N7")) << "no layer selected";
  EXPECT_FALSE(Enabled("pmRelief"));
  doc().SelectLayer(photo);
  const Bitmap32 before = photo->bitmap();
  const Location place = photo->location();

  WithDialog<ReliefDialog>("N7", "TRaiser", [](ReliefDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Relief Contour");
    EXPECT_EQ(Control<QSpinBox>(d, "Edit1")->value(), 3);
    EXPECT_TRUE(Control<QRadioButton>(d, "CheckBox1")->isChecked());
    EXPECT_FALSE(Control<ColorButton>(d, "Sb2")->isEnabled());
    EXPECT_FALSE(Control<QSpinBox>(d, "Edit2")->isEnabled());
    Control<QRadioButton>(d, "OutBor")->click();
    EXPECT_TRUE(Control<ColorButton>(d, "Sb2")->isEnabled());
    EXPECT_TRUE(Control<QSpinBox>(d, "Edit2")->isEnabled());
    Control<QSpinBox>(d, "Edit2")->setValue(100);
    Click(d, "Button3");
    Click(d, "Button3");
    // d = Round(2880 x 2 / 100) = 58 on every side, once however often Preview is pressed.
    EXPECT_EQ(d->document().SelectedBitmap()->bitmap().width(), 960 + 116);
    Click(d, "ButtonYES");
  });
  EXPECT_EQ(photo->bitmap().width(), 1076);
  // 29 rings; the outermost light line, white at 512 x 29 div 100 = 148, on the silver band.
  EXPECT_EQ(photo->bitmap().Pixel(0, 0), 0xC1E4E4E4u);
  EXPECT_EQ(photo->location().right, place.right);
  ASSERT_TRUE(doc().CanUndo());
  Undo(doc());
  EXPECT_TRUE(SamePixels(photo->bitmap(), before));

  // Cancel from the pop-up's item, after a preview: nothing changed, no step.
  WithDialog<ReliefDialog>("pmRelief", "TRaiser", [](ReliefDialog* d) {
    EXPECT_TRUE(Control<QRadioButton>(d, "OutBor")->isChecked()) << "settings kept";
    Click(d, "Button3");
    Click(d, "Button2");
  });
  EXPECT_TRUE(SamePixels(photo->bitmap(), before));
  EXPECT_FALSE(doc().CanUndo());
}

TEST_F(ReliefCommandsTest, ButtonEffectPresetsItsDepthAndCanBeUndone) {
  const struct {
    bool select_layer;
    int depth;  // Round(4800 / W): 24 kept at 16 for the 200-wide base, 5 for the 960-wide layer
  } cases[] = {{false, 16}, {true, 5}};
  for (const auto& c : cases) {
    doc().SelectLayer(c.select_layer ? photo : nullptr);
    const Bitmap32& target = c.select_layer ? photo->bitmap() : doc().base_image();
    const Bitmap32 before = target;
    WithDialog<ButtonDialog>("N121", "TEButos", [&c](ButtonDialog* d) {
      EXPECT_EQ(d->windowTitle(), "Button Effect");
      EXPECT_EQ(Control<QSpinBox>(d, "Edit3")->value(), c.depth);
      EXPECT_EQ(Control<QSpinBox>(d, "Edit1")->value(), 2);
      Control<QCheckBox>(d, "RCNT")->setChecked(true);
      Click(d, "Button3");
      Click(d, "Button1");
    });
    EXPECT_FALSE(SamePixels(target, before)) << c.select_layer;
    EXPECT_EQ(window->status_text(1), "200x100");
    // The bevel is in the picture's own pixels: Undo gives the picture back.
    ASSERT_TRUE(doc().CanUndo());
    Undo(doc());
    EXPECT_TRUE(SamePixels(target, before)) << c.select_layer;
  }
}

TEST_F(ReliefCommandsTest, ButtonEffectCancelRestores) {
  const Bitmap32 before = doc().base_image();
  WithDialog<ButtonDialog>("N121", "TEButos", [](ButtonDialog* d) {
    Click(d, "Button3");
    EXPECT_FALSE(SamePixels(d->document().base_image(), Bitmap32(200, 100, kWhite)));
    Click(d, "Button2");
  });
  EXPECT_TRUE(SamePixels(doc().base_image(), before));
  EXPECT_FALSE(doc().CanUndo());
}

}  // namespace
}  // namespace velmora
