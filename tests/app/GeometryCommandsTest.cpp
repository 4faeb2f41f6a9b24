/*
 * Checks the turn, flip, crop, image size, free rotate and perspective commands by triggering the
 * window's actions, sometimes after opening the layer pop-up. The fixture shows the window and
 * starts from a white 640 x 480 card, from which the crop, size and perspective numbers below are
 * worked. SelectedPhoto appends and selects a layer, and Trigger fires an action by name. Dialog
 * commands are answered through Answer, using the dialog's object name. Results are read from
 * pixels, layer locations, the status text and the kind of the undo slot.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "WindowTest.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "document/UndoRedo.h"
#include "effects/ImageSizeDialog.h"
#include "effects/PerspectiveDialog.h"
#include "effects/RotateDialog.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

// Letters for the pixels of the small pictures: 'A' is 0xFF000041 and so on.
Bitmap32 FromRows(const std::vector<std::string>& rows) {
  // The width comes from the first row, so rows must be non-empty and all of the same length.
  Bitmap32 b(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) b.SetPixel(x, y, 0xFF000000u | uint8_t(rows[y][x]));
  return b;
}

class GeometryCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The window is shown because the activation test needs window->isActiveWindow().
    window->show();
    doc().NewCanvas(640, 480, 0xFFFFFFFF);
  }

  BitmapLayer& SelectedPhoto(Bitmap32 pixels, Location at) {
    BitmapLayer& l = doc().AppendBitmapLayer(std::move(pixels), at);
    doc().SelectLayer(&l);
    return l;
  }
  void Trigger(const char* name) {
    QAction* a = window->action(name);
    ASSERT_NE(a, nullptr) << name;
    // EXPECT rather than ASSERT, so a disabled action is reported by name and still triggered.
    EXPECT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  // Opens the layer pop-up on the view and closes it again, so its items take their state.
  void OpenAndClosePopUp() {
    // The zero-delay timer closes whatever pop-up is active when it fires, and does nothing if
    // there is none.
    QTimer::singleShot(0, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    // The signal is emitted directly, as for a right-click at (5, 5), and the queued timer closes
    // the menu it opens.
    emit window->view()->customContextMenuRequested(QPoint(5, 5));
  }
};

TEST_F(GeometryCommandsTest, MenuAndPopUpItemsTurnAndFlipTheSelectedLayer) {
  // From AB over CD, a clockwise turn gives CA over DB: the bottom-left C moves to the top-left.
  const struct {
    const char* item;
    bool pop_up;
    std::vector<std::string> expected;
  } cases[] = {
      {"N901", false, {"CA", "DB"}}, {"N905", true, {"CA", "DB"}},  // clockwise
      {"N902", false, {"BD", "AC"}}, {"N904", true, {"BD", "AC"}},  // counterclockwise
      {"N24", false, {"CD", "AB"}},  {"N65", true, {"CD", "AB"}},   // "Vertical" / "Horizontal"
      {"N53", false, {"BA", "DC"}},  {"N60", true, {"BA", "DC"}},   // "Horizontal (Mirror)" /
                                                                    // "Vertical"
  };
  // Each case appends and selects a fresh layer, and only that layer's pixels are checked.
  for (const auto& c : cases) {
    BitmapLayer& layer = SelectedPhoto(FromRows({"AB", "CD"}), {10, 10, 12, 12});
    if (c.pop_up) OpenAndClosePopUp();
    Trigger(c.item);
    EXPECT_TRUE(SamePixels(layer.bitmap(), FromRows(c.expected))) << c.item;
    EXPECT_TRUE(doc().CanUndo()) << c.item;
    Undo(doc());
    EXPECT_TRUE(SamePixels(layer.bitmap(), FromRows({"AB", "CD"}))) << c.item;
  }
}

TEST_F(GeometryCommandsTest, ItemsFollowTheMenuRules) {
  // UpdateMenus runs first because isEnabled is read directly here, not through Enabled().
  window->UpdateMenus();
  for (const char* name : {"N37", "N114", "N124"}) EXPECT_TRUE(window->action(name)->isEnabled());
  EXPECT_FALSE(window->action("N901")->isEnabled()) << "no layer selected";
  SelectedPhoto(Bitmap32(4, 4, 0xFF000000), {0, 0, 4, 4});
  for (const char* name : {"N901", "N902", "N13", "N24", "N53", "N124"}) {
    EXPECT_TRUE(window->action(name)->isEnabled()) << name;
  }
}

TEST_F(GeometryCommandsTest, CropCanvasFromTheMenuAndTheSidePanel) {
  SidePanel* panel = window->side_panel();
  // The photo is not selected, and N114 is then expected to create and select a frame layer with
  // tag 4.
  BitmapLayer& photo = doc().AppendBitmapLayer(Bitmap32(4, 4, 0xFF000000), {150, 100, 250, 200});
  Trigger("N114");
  Layer* frame = doc().selected_layer();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->tag(), 4);
  EXPECT_TRUE(panel->crop_section->isVisibleTo(window.get()));
  doc().SetLayerLocation(*frame, {100, 50, 278, 120});
  // Ratio 16 : 9 keeps the 178 width and sets the height to 178 * 9 / 16 = 100.1, rounded to 100,
  // so the bottom becomes 150.
  panel->crop_ratios->setCurrentIndex(3);  // Movie 16 : 9
  EXPECT_EQ(frame->location(), (Location{100, 50, 278, 150}));
  // Portrait turns the ratio to 9 : 16, so the height becomes 178 * 16 / 9 = 316.4, rounded to
  // 316, and the bottom becomes 366.
  panel->portrait->click();
  EXPECT_EQ(frame->location(), (Location{100, 50, 278, 366}));
  // The crop shifts the photo by (-100, -50), so (150, 100, 250, 200) becomes (50, 50, 150, 150),
  // and status field 1 shows the new size.
  panel->crop_ok->click();
  EXPECT_EQ(doc().base_image().width(), 178);
  EXPECT_EQ(doc().base_image().height(), 316);
  EXPECT_EQ(window->status_text(1), "178x316");
  EXPECT_EQ(photo.location(), (Location{50, 50, 150, 150}));
  EXPECT_FALSE(panel->crop_section->isVisibleTo(window.get()));
  Trigger("N17");  // Undo
  EXPECT_EQ(doc().base_image().width(), 640);
  EXPECT_EQ(photo.location(), (Location{150, 100, 250, 200}));

  // Cancel removes the frame, which leaves only the photo, and keeps the size.
  Trigger("N114");
  panel->crop_cancel->click();
  EXPECT_EQ(doc().LayerCount(), 1);
  EXPECT_EQ(doc().base_image().width(), 640);
  EXPECT_EQ(window->status_text(1), "640x480");
}

TEST_F(GeometryCommandsTest, ProportionsGoBackToFreeWhenTheWindowIsActivatedAgain) {
  SidePanel* panel = window->side_panel();
  Trigger("N114");
  Layer* frame = doc().selected_layer();
  panel->portrait->setChecked(true);
  panel->crop_ratios->setCurrentIndex(4);  // Photo 10 x 15
  const Location fitted = frame->location();
  // Activation moves to another window and back, with processEvents delivering the activation
  // events at each step.
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  window->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(window->isActiveWindow());
  // The ratio returns to free (index 0), while portrait and the frame's fitted location stay as
  // they were.
  EXPECT_EQ(panel->crop_ratios->currentIndex(), 0);
  EXPECT_TRUE(panel->portrait->isChecked());
  EXPECT_EQ(frame->location(), fitted);
}

TEST_F(GeometryCommandsTest, ImageSizeRunsOnOkOnly) {
  BitmapLayer& photo = doc().AppendBitmapLayer(Bitmap32(4, 4, 0xFF000000), {100, 100, 300, 200});
  Answer<ImageSizeDialog>("TRasm", [](ImageSizeDialog* d) { d->reject(); });
  Trigger("N37");
  EXPECT_EQ(doc().base_image().width(), 640);
  EXPECT_FALSE(doc().CanUndo());

  Answer<ImageSizeDialog>("TRasm", [](ImageSizeDialog* d) {
    // Width 320 halves the card, and the height follows to 240, so the photo's corners halve as
    // well: (100, 100, 300, 200) becomes (50, 50, 150, 100).
    EXPECT_EQ(d->width(), 640);
    d->SetWidth(320);
    d->SetMethod(1);
    d->accept();
  });
  Trigger("N37");
  EXPECT_EQ(doc().base_image().width(), 320);
  EXPECT_EQ(doc().base_image().height(), 240);
  EXPECT_EQ(window->status_text(1), "320x240");
  EXPECT_EQ(photo.location(), (Location{50, 50, 150, 100}));
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kSize);
}

TEST_F(GeometryCommandsTest, FreeRotateAndPerspectiveOpenTheirDialogs) {
  BitmapLayer& layer = SelectedPhoto(Bitmap32(100, 50, 0xFF204060), {10, 10, 110, 60});
  // The pop-up is opened first, as in the turn test's pop-up cases.
  OpenAndClosePopUp();
  Answer<RotateDialog>("TPovor", [](RotateDialog* d) {
    d->SetAngleText("90");
    d->Ok();
  });
  Trigger("N58");
  // A 90-degree turn makes the 100 x 50 layer 50 pixels wide.
  EXPECT_EQ(layer.bitmap().width(), 50);
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kGeometry);

  // With no layer selected, the perspective dialog is expected to offer the background.
  doc().SelectLayer(nullptr);
  Answer<PerspectiveDialog>("TProGeomo", [](PerspectiveDialog* d) {
    EXPECT_TRUE(d->background_enabled());
    d->Ok();
  });
  Trigger("N124");
  // 640 x 480 previews at 351 x 263; unchanged corners span 350 x 262 preview pixels.
  const double r = 640.0 / 351;
  EXPECT_EQ(doc().base_image().width(), int(std::nearbyint(350 * r)));
  EXPECT_EQ(doc().base_image().height(), int(std::nearbyint(262 * r)));
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kCanvas);
}

}  // namespace
}  // namespace velmora
