// The Selector page and the mask commands from the window: the page's enabling rule and colours,
// Add New Selector, the mask dialog's previews with its snapshot (OK, Cancel, the window frame),
// a damaged mask file and no mask chosen, Remove Mask and Clear Mask with their undo step.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "WindowTest.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "composition/MaskDialog.h"
#include "composition/SelectorPage.h"
#include "composition/TextureDialog.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"
#include "widgets/ColorButton.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGreen = 0xFF00C000;

// An opaque 8 x 4 layer of distinct colours.
Bitmap32 Photo() {
  Bitmap32 b(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) b.SetPixel(x, y, MakeColor32(255, x * 30, y * 60, 77));
  return b;
}

std::vector<uint32_t> Alphas(const Bitmap32& b) {
  std::vector<uint32_t> alphas;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) alphas.push_back(AlphaOf(b.Pixel(x, y)));
  return alphas;
}

class SelectorMaskCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    doc().NewCanvas(40, 30, kWhite);
    photo = &doc().AppendBitmapLayer(Photo(), {4, 4, 20, 12});
    doc().SelectLayer(photo);
  }

  // "A" white on the left half and black on the right, "B" mid-grey, "C" damaged, in the data
  // folder the dialog lists when it first shows.
  void WriteMasks() {
    const std::string masks = window->paths().DataFolder("Masks");
    std::filesystem::create_directories(masks);
    Bitmap32 a(2, 1, kWhite);
    a.SetPixel(1, 0, kBlack);
    SavePicture(masks + "/A.png", a);
    SavePicture(masks + "/B.png", Bitmap32(3, 3, 0xFF808080));
    testing::WriteBytes(masks + "/C.png", "\x89PNG damaged");
  }

  // Triggers the item and runs `answer` on the mask dialog once it shows modally.
  void WithMaskDialog(const char* item, const std::function<void(MaskDialog*)>& answer) {
    bool answered = false;
    QTimer::singleShot(0, [this, answer, &answered] {
      auto* d = window->findChild<MaskDialog*>("TMaski");
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(QApplication::activeModalWidget(), d);
      answered = true;
      answer(d);
    });
    ASSERT_TRUE(Enabled(item)) << item;
    window->action(item)->trigger();
    EXPECT_TRUE(answered) << item;
    EXPECT_FALSE(window->findChild<MaskDialog*>("TMaski")->isVisible());
  }

  SelectorPage* Page() { return window->findChild<SelectorPage*>("TabSheet6"); }
  template <typename T>
  T* Control(const char* name) {
    T* control = Page()->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  BitmapLayer* photo = nullptr;
  QStringList messages;
};

TEST_F(SelectorMaskCommandsTest, SelectorPageFollowsItsOptionAndAddsTheSelector) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(window->side_panel()->card_page(CardPage::kSelector), Page());
  const char* const controls[] = {"SpeedButton7", "PDGT", "SpeedButton8", "SpeedButton9",
                                  "Button4"};
  const struct {
    const char* option;  // clicked; null: as the window starts
    bool enabled[5];
  } cases[] = {
      {nullptr, {true, true, true, true, true}},  // until an option is first clicked
      {"GCL", {false, true, true, true, false}},
      {"TXR", {false, false, false, false, true}},
      {"OCL", {true, false, false, false, false}},
  };
  for (const auto& c : cases) {
    if (c.option) Control<QRadioButton>(c.option)->click();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Control<QWidget>(controls[i])->isEnabled(), c.enabled[i])
          << (c.option ? c.option : "start") << " " << controls[i];
    }
  }

  // The colour buttons ask AllColor and draw nothing.
  window->services().ask_colour = [](Color32) { return kGreen; };
  Control<QRadioButton>("GCL")->click();
  Control<ColorButton>("SpeedButton8")->click();
  EXPECT_EQ(Page()->gradient_colour1()->color(), kGreen);
  EXPECT_EQ(window->services().remembered_colour(), kGreen);
  EXPECT_EQ(doc().LayerCount(), 1);

  // A vertical gradient from the chosen colour, under the photo, selected, no undo step.
  Control<QComboBox>("PDGT")->setCurrentIndex(1);
  Control<QPushButton>("Button11")->click();
  ASSERT_EQ(doc().LayerCount(), 2);
  const BitmapLayer* selector = doc().LayerAt(0).AsBitmap();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(doc().selected_layer(), selector);
  EXPECT_EQ(selector->bitmap().width(), 36);
  EXPECT_EQ(selector->bitmap().Pixel(35, 0), kGreen);
  EXPECT_NE(selector->bitmap().Pixel(0, 1), kGreen);
  EXPECT_FALSE(Enabled("N17"));

  Control<QRadioButton>("TXR")->click();
  EXPECT_EQ(Page()->Filling().kind, SelectorFill::Kind::kTexture);
}

// "Select texture" shows the Background page's texture dialog: Cancel adds nothing, and OK adds the
// selector under the photo with the texture tiled over it and a step of the base image, so Undo
// leaves the selector.
TEST_F(SelectorMaskCommandsTest, SelectTextureAddsATexturedSelector) {
  Control<QRadioButton>("TXR")->click();
  const auto select_texture = [this](std::function<void(TextureDialog*)> answer) {
    Answer<TextureDialog>("TTextur", std::move(answer));
    Control<QPushButton>("Button4")->click();
    EXPECT_TRUE(answered);
  };
  const std::string textures = window->paths().DataFolder("Textures");
  std::filesystem::create_directories(textures);
  Bitmap32 tile(2, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) tile.SetPixel(x, y, MakeColor32(255, 90 * x, 40 * y, 7));
  SavePicture(textures + "/t.png", tile);
  select_texture([](TextureDialog* d) { d->reject(); });
  EXPECT_EQ(doc().LayerCount(), 1);
  EXPECT_FALSE(doc().CanUndo());

  select_texture([](TextureDialog* d) {
    d->size_list()->setCurrentIndex(0);  // "Actual size"
    d->accept();
  });
  ASSERT_EQ(doc().LayerCount(), 2);
  const Bitmap32& selector = doc().LayerAt(0).AsBitmap()->bitmap();
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 2}, {5, 4}, {35, 20}}) {
    EXPECT_EQ(selector.Pixel(x, y), tile.Pixel(x % 2, y % 3)) << x << "," << y;
  }
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kCanvas);
  Undo(doc());
  EXPECT_EQ(doc().LayerCount(), 2);
}

// Mask A, then mask B, then OK: only B is left, and Undo gives the layer back as it was when the
// dialog opened. The folder is listed when the dialog first shows, its first mask chosen.
TEST_F(SelectorMaskCommandsTest, PreviewAThenBThenOkLeavesBAndUndoGoesBack) {
  WriteMasks();
  const Bitmap32 original = photo->bitmap();
  WithMaskDialog("N69", [this](MaskDialog* d) {
    ASSERT_EQ(d->view()->count(), 3);
    EXPECT_EQ(d->view()->chosen_index(), 0);
    d->Preview();
    const std::vector<uint32_t> a = Alphas(photo->bitmap());
    EXPECT_EQ(a[0], 255u);
    EXPECT_EQ(a[7], 0u);
    d->view()->ChooseIndex(1);
    d->Preview();
    d->Ok();
  });
  EXPECT_EQ(Alphas(photo->bitmap()), std::vector<uint32_t>(32, 128));
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kEffect);
  EXPECT_EQ(doc().undo_slot().layer_id, photo->id());
  window->action("N17")->trigger();
  EXPECT_TRUE(SamePixels(photo->bitmap(), original));
}

// Cancel (as Esc) puts the layer back; the window frame leaves the last preview; neither records
// an undo step. The dialog opens again from the layer's "Mask" button with its choices kept.
TEST_F(SelectorMaskCommandsTest, CancelRestoresAndTheWindowFrameKeepsThePreview) {
  WriteMasks();
  const Bitmap32 original = photo->bitmap();
  WithMaskDialog("pmMask", [](MaskDialog* d) {
    d->set_invert(true);
    d->Preview();
    d->Cancel();
  });
  EXPECT_TRUE(SamePixels(photo->bitmap(), original));
  EXPECT_FALSE(doc().CanUndo());

  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    auto* d = qobject_cast<MaskDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_TRUE(d->invert());
    d->Preview();
    d->close();
  });
  window->side_panel()->mask_button->click();
  ASSERT_TRUE(shown);
  const std::vector<uint32_t> inverted = Alphas(photo->bitmap());
  EXPECT_EQ(inverted[0], 0u);
  EXPECT_EQ(inverted[7], 255u);
  EXPECT_FALSE(doc().CanUndo());
}

// A damaged mask file is reported and changes nothing; with no mask chosen OK only restores and
// records the undo step.
TEST_F(SelectorMaskCommandsTest, DamagedMaskIsReportedAndNoChoiceAppliesNothing) {
  WriteMasks();
  const Bitmap32 original = photo->bitmap();
  WithMaskDialog("N69", [this, &original](MaskDialog* d) {
    d->view()->ChooseIndex(0);
    d->Preview();
    d->view()->ChooseIndex(2);
    d->Preview();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("C.png")) << messages[0].toStdString();
    EXPECT_EQ(Alphas(photo->bitmap())[7], 0u) << "the layer keeps the pixels it had";
    d->view()->ChooseIndex(-1);
    d->Ok();
    EXPECT_TRUE(SamePixels(photo->bitmap(), original));
  });
  EXPECT_TRUE(SamePixels(photo->bitmap(), original));
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kEffect);
  EXPECT_TRUE(Enabled("N17"));
}

TEST_F(SelectorMaskCommandsTest, RemoveAndClearMaskNeedABitmapLayerAndRecordAnUndoStep) {
  const char* const items[] = {"N69", "pmMask", "N109", "pmClearMask"};
  doc().SelectLayer(nullptr);
  for (const char* item : items) EXPECT_FALSE(Enabled(item)) << item;
  EXPECT_FALSE(window->side_panel()->mask_button->isEnabled());
  doc().SelectLayer(photo);
  for (const char* item : items) EXPECT_TRUE(Enabled(item)) << item;
  EXPECT_TRUE(window->side_panel()->mask_button->isEnabled());

  for (const char* item : {"N109", "pmClearMask"}) {
    photo->MutableBitmap().SetPixel(3, 2, 0x10203040);
    window->action(item)->trigger();
    EXPECT_EQ(photo->bitmap().Pixel(3, 2), 0xFF203040u) << item;
    EXPECT_EQ(doc().undo_slot().kind, UndoKind::kEffect) << item;
    window->action("N17")->trigger();
    EXPECT_EQ(photo->bitmap().Pixel(3, 2), 0x10203040u) << item;
  }
}

}  // namespace
}  // namespace velmora
