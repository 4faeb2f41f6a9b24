// "Add Picture Frame" from the window: the dialog's controls as it first shows, previews that
// never pile up and a Cancel that restores exactly, OK with its undo step on a layer and on the
// base image, "Fit To Page", and the settings kept for the next use.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "WindowTest.h"
#include "app/MainWindow.h"
#include "composition/FrameDialog.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"
#include "widgets/LayerView.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

Bitmap32 Photo(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(255, x * 2, y * 3, 77));
  return b;
}

class FrameCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    doc().NewCanvas(400, 300, kWhite);
    // Two tiles in the folder the dialog lists when it first shows.
    const std::string frames = window->paths().DataFolder("SFrames");
    std::filesystem::create_directories(frames);
    SavePicture(frames + "/01 Black.png", Bitmap32(8, 8, 0xFF000000));
    SavePicture(frames + "/02 Red.png", Bitmap32(8, 8, 0xFFFF0000));
    testing::WriteBytes(frames + "/03 Damaged.png", "\x89PNG damaged");
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
  }

  // Triggers "Add Picture Frame" and runs `answer` on the dialog once it shows modally.
  void WithFrameDialog(const std::function<void(FrameDialog*)>& answer) {
    Answer<FrameDialog>("TFrama", answer);
    ASSERT_TRUE(Enabled("N11"));
    window->action("N11")->trigger();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(window->findChild<FrameDialog*>("TFrama")->isVisible());
  }

  QStringList messages;
};

TEST_F(FrameCommandsTest, PreviewsStartAgainAndCancelRestoresExactly) {
  BitmapLayer& photo = doc().AppendBitmapLayer(Photo(100, 50), {10, 20, 60, 45});
  doc().SelectLayer(&photo);
  const Bitmap32 before = photo.bitmap();
  WithFrameDialog([&](FrameDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Picture Frame");
    EXPECT_EQ(d->findChild<QSpinBox*>("Dal")->value(), 10);
    EXPECT_EQ(d->findChild<QSpinBox*>("Dal")->maximum(), 35);
    EXPECT_NE(d->findChild<QLineEdit*>("Edit2"), nullptr);
    EXPECT_TRUE(d->findChild<QCheckBox*>("FITA")->isChecked());
    EXPECT_TRUE(d->view()->ChosenPath().endsWith("01 Black.png"));
    for (int i = 0; i < 2; ++i) {
      d->Preview();
      EXPECT_EQ(photo.bitmap().width(), 120);  // one frame, not two
      EXPECT_EQ(photo.location(), (Location{10, 20, 70, 55}));
    }
    d->Cancel();
  });
  EXPECT_TRUE(SamePixels(photo.bitmap(), before));
  EXPECT_EQ(photo.location(), (Location{10, 20, 60, 45}));
  EXPECT_EQ(doc().selected_layer(), &photo);
  EXPECT_FALSE(doc().CanUndo());
}

TEST_F(FrameCommandsTest, OkOnALayerLeavesOneFrameThatUndoRemoves) {
  BitmapLayer& photo = doc().AppendBitmapLayer(Photo(100, 50), {10, 20, 110, 70});
  doc().SelectLayer(&photo);
  const Bitmap32 before = photo.bitmap();
  window->view()->SetScale(3);
  WithFrameDialog([](FrameDialog* d) {
    d->set_frame_percent(20);
    d->Preview();
    d->Ok();
  });
  EXPECT_EQ(photo.bitmap().width(), 140);
  EXPECT_EQ(photo.bitmap().Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(photo.location(), (Location{10, 20, 150, 110}));
  EXPECT_FLOAT_EQ(window->view()->scale(), window->view()->FitScale());  // "Fit To Page"
  ASSERT_TRUE(Enabled("N17"));
  window->action("N17")->trigger();
  EXPECT_TRUE(SamePixels(photo.bitmap(), before));
  EXPECT_EQ(photo.location(), (Location{10, 20, 110, 70}));
}

TEST_F(FrameCommandsTest, OkOnTheBaseImageAndTheSettingsKept) {
  const Bitmap32 before = doc().base_image();
  WithFrameDialog([](FrameDialog* d) {
    d->set_frame_percent(5);
    d->set_fit_to_page(false);
    d->view()->ChooseIndex(1);
    d->Ok();
  });
  EXPECT_EQ(doc().base_image().width(), 440);
  EXPECT_EQ(doc().base_image().height(), 340);
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFFFF0000u);
  // The same dialog again: its tile, size and "Fit To Page" as they were left.
  WithFrameDialog([](FrameDialog* d) {
    EXPECT_EQ(d->frame_percent(), 5);
    EXPECT_FALSE(d->fit_to_page());
    EXPECT_TRUE(d->view()->ChosenPath().endsWith("02 Red.png"));
    d->Cancel();
  });
  window->action("N17")->trigger();
  EXPECT_TRUE(SamePixels(doc().base_image(), before));
}

TEST_F(FrameCommandsTest, DamagedTileIsReportedAndLeavesThePictureRestored) {
  const Bitmap32 before = doc().base_image();
  WithFrameDialog([&](FrameDialog* d) {
    d->view()->ChooseIndex(0);
    d->Preview();
    d->view()->ChooseIndex(2);
    d->Preview();  // the frame of the first preview is gone too
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(SamePixels(doc().base_image(), before));
    EXPECT_TRUE(d->isVisible());
    d->Ok();
  });
  EXPECT_EQ(messages.size(), 2);
  EXPECT_TRUE(SamePixels(doc().base_image(), before));
}

}  // namespace
}  // namespace velmora
