// Crop Layer from the window: the items' enabling, the dialog's view (the darkened copy with the
// 64 x 64 frame in the middle, brightened inside), OK cropping with one undo step, Cancel, Esc
// and the window frame changing nothing, and a frame off the picture refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

#include "WindowTest.h"
#include "composition/CropLayerDialog.h"
#include "document/UndoRedo.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

// (200, 100, 40) darkened: 200 - 101, 100 - 50, 40 - 20; brightened again: 99 + 77, 50 + 39,
// 20 + 15.
constexpr Color32 kPhoto = 0xFFC86428, kDark = 0xFF633214, kWindow = 0xFFB05923;

class CropLayerCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    doc().NewCanvas(200, 150, 0xFFFFFFFF);
    photo = &doc().AppendBitmapLayer(Bitmap32(120, 80, kPhoto), {10, 10, 130, 90});
  }

  // Triggers the item and runs `answer` on the crop dialog once it shows modally.
  void WithDialog(const char* item, const std::function<void(CropLayerDialog*)>& answer) {
    Answer<CropLayerDialog>("TCropLa", answer);
    ASSERT_TRUE(Enabled(item)) << item;
    window->action(item)->trigger();
    EXPECT_TRUE(answered) << item;
    EXPECT_FALSE(window->findChild<CropLayerDialog*>("TCropLa")->isVisible());
  }

  static QRgb ViewPixel(CropLayerDialog* d, FloatPoint bitmap_point) {
    const FloatPoint p = d->view()->Mapping().ToView(bitmap_point);
    return d->view()->RenderToImage().pixel(int(p.x), int(p.y));
  }

  BitmapLayer* photo = nullptr;
  QStringList messages;
};

TEST_F(CropLayerCommandsTest, OkCropsTheFrameInTheMiddleOfTheViewAndUndoBringsTheLayerBack) {
  EXPECT_FALSE(Enabled("N54"));
  EXPECT_FALSE(Enabled("pmCrop"));
  doc().SelectLayer(photo);
  FloatRect frame;
  WithDialog("N54", [&frame](CropLayerDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Crop This Layer");
    const CardDocument& view_doc = d->crop_document();
    ASSERT_EQ(view_doc.base_image().width(), 120);
    EXPECT_EQ(view_doc.base_image().Pixel(7, 7), kDark);
    frame = d->frame_rect();
    const QPoint centre = d->view()->ViewCentre();
    EXPECT_EQ(frame, (FloatRect{centre.x() - 32.0, centre.y() - 32.0, centre.x() + 32.0,
                                centre.y() + 32.0}));
    EXPECT_NEAR(centre.x(), 60, 1);
    EXPECT_NEAR(centre.y(), 40, 1);
    // The whole picture fits the view, darkened, with the frame's window brightened.
    EXPECT_EQ(ViewPixel(d, {60, 40}), kWindow);
    EXPECT_EQ(ViewPixel(d, {3, 3}), kDark);
    EXPECT_EQ(ViewPixel(d, {117, 77}), kDark);
    d->findChild<QPushButton*>("Button2")->click();
  });
  EXPECT_EQ(photo->bitmap().width(), 64);
  EXPECT_EQ(photo->bitmap().height(), 64);
  EXPECT_EQ(photo->bitmap().Pixel(0, 0), kPhoto);
  EXPECT_EQ(photo->location(), (Location{10, 10, 74, 74}));
  EXPECT_EQ(doc().selected_layer(), photo);
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kGeometry);
  EXPECT_TRUE(Enabled("N17"));

  window->action("N17")->trigger();  // Edit > Undo
  EXPECT_EQ(photo->bitmap().width(), 120);
  EXPECT_EQ(photo->location(), (Location{10, 10, 130, 90}));
}

TEST_F(CropLayerCommandsTest, CancelEscAndTheWindowFrameChangeNothing) {
  doc().SelectLayer(photo);
  const struct {
    const char* name;
    std::function<void(CropLayerDialog*)> close;
  } ways[] = {
      {"Cancel", [](CropLayerDialog* d) { d->findChild<QPushButton*>("Button4")->click(); }},
      {"Esc on the view",
       [](CropLayerDialog* d) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(d->view(), &esc);
       }},
      {"window frame", [](CropLayerDialog* d) { d->close(); }},
  };
  for (const auto& way : ways) {
    doc().set_modified_mark(100);
    WithDialog("pmCrop", [&way](CropLayerDialog* d) {
      d->SetFrameRect({5, 5, 20, 20});
      way.close(d);
    });
    EXPECT_EQ(photo->bitmap().width(), 120) << way.name;
    EXPECT_EQ(photo->location(), (Location{10, 10, 130, 90})) << way.name;
    EXPECT_EQ(doc().undo_slot().kind, UndoKind::kNone) << way.name;
    EXPECT_EQ(doc().modified_mark(), 100) << way.name;
    // Nothing of the opening is kept: the copy is emptied and the frame freed.
    auto* d = window->findChild<CropLayerDialog*>("TCropLa");
    EXPECT_EQ(d->crop_document().LayerCount(), 0) << way.name;
    EXPECT_TRUE(d->crop_document().base_image().empty()) << way.name;
  }
}

TEST_F(CropLayerCommandsTest, FrameOffThePictureIsRefusedAndTheDialogStaysOpen) {
  doc().SelectLayer(photo);
  WithDialog("N54", [this](CropLayerDialog* d) {
    d->SetFrameRect({130, 0, 194, 64});
    d->findChild<QPushButton*>("Button2")->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("outside the picture")) << messages[0].toStdString();
    // Moved back onto the picture, OK crops.
    d->SetFrameRect({100, 60, 164, 124});
    d->findChild<QPushButton*>("Button2")->click();
  });
  EXPECT_EQ(photo->bitmap().width(), 20);
  EXPECT_EQ(photo->bitmap().height(), 20);
  EXPECT_EQ(photo->location(), (Location{10, 10, 30, 30}));
}

}  // namespace
}  // namespace velmora
