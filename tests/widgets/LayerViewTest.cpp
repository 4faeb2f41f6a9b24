/*
 * Checks LayerView over a CardDocument by sending made-up mouse and wheel events to its viewport.
 * Wheel zoom moves in steps of 1.1 taken from the summed wheel delta and is held between 0.2 and
 * 20. FitScale leaves a margin, and zooming keeps the middle card point in place without changing
 * the document's modified mark. Dragging the selected layer's band resizes it by a handle or moves
 * it by its body, and the on_resize hook sees each step. A click selects the topmost layer under
 * the pointer, and rendering centres the card over the background.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "document/LayerOperations.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

class LayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = std::make_unique<LayerView>(doc);
    // No frame, so the 1000 x 800 size used in FitScaleLeavesAMargin's arithmetic is not reduced
    // by a border.
    view->setFrameShape(QFrame::NoFrame);
    view->resize(1000, 800);
    view->show();
  }

  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // On a release the button has just gone up, so no button is held; for a press or a move the
    // button is reported as held, as Qt mouse events expect.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(p), view->viewport()->mapToGlobal(QPointF(p)), button, held, mods);
    QApplication::sendEvent(view->viewport(), &e);
  }

  void Wheel(int delta) {
    const QPointF p(50, 50);
    // A vertical angle delta of 120 is one standard wheel notch; the pixel delta is left empty.
    QWheelEvent e(p, view->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &e);
  }

  // Declared before view, so the view is destroyed first.
  CardDocument doc;
  std::unique_ptr<LayerView> view;
};

TEST_F(LayerViewTest, WheelZoomsInStepsAndClamps) {
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  // Ten steps in from 1.0: 1.1^10 = 2.5937, which is 259 %.
  for (int i = 0; i < 10; ++i) Wheel(-120);  // wheel down zooms in
  EXPECT_EQ(std::lround(view->scale() * 100), 259);
  // 0.21 / 1.1 = 0.19 is below 0.2, so it is clamped to 0.2; below, 19 × 1.1 = 20.9 is clamped to
  // 20.
  view->SetScale(0.21);
  Wheel(120);  // wheel up zooms out, never below 20 %
  EXPECT_FLOAT_EQ(float(view->scale()), 0.2f);
  view->SetScale(19.0);
  Wheel(-120);
  EXPECT_FLOAT_EQ(float(view->scale()), 20.0f);
}

// A high-resolution wheel or a touch pad sends small deltas: one step per 120 units in all, and
// turning the other way starts afresh.
TEST_F(LayerViewTest, WheelStepsFollowTheAccumulatedDelta) {
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  // For example, {-100, -100, 90}: -200 makes one step with -80 left over, then +90 turns the
  // other way and starts afresh below 120, so 1. {120, -120, -120} zooms out once and in twice,
  // again 1.
  const struct {
    std::vector<int> deltas;
    int steps_in;  // zoom-in steps expected after all the deltas
  } cases[] = {
      {{-30, -30, -30}, 0},
      {{-30, -30, -30, -30}, 1},
      {{-40, -40, -40, -40, -40, -40}, 2},
      {{-240}, 2},
      {{-100, 100, -100}, 0},
      {{-100, -100, 90}, 1},
      {{-119, 119, -119, -1}, 1},
      {{120, -120, -120}, 1},
  };
  for (const auto& c : cases) {
    // make_unique replaces the view, so its scale and leftover delta do not carry over to the next
    // case.
    SetUp();  // a fresh view, with nothing left over from the case before
    for (int d : c.deltas) Wheel(d);
    EXPECT_NEAR(view->scale(), std::pow(1.1, c.steps_in), 1e-6) << c.deltas.size() << " deltas";
  }
}

TEST_F(LayerViewTest, FitScaleLeavesAMargin) {
  doc.NewCanvas(2000, 1000, 0xFFFFFFFF);
  // 2000 / 1000 >= 1000 / 800: the width decides; 1000 / 2000 / 1.1.
  EXPECT_NEAR(view->FitScale(), 0.4545, 1e-4);
  // 0.4545 × 100 rounds to 45.
  EXPECT_EQ(std::lround(view->FitScale() * 100), 45);
}

TEST_F(LayerViewTest, ZoomKeepsTheCardPointInTheMiddleAndNeverMarksAChange) {
  doc.NewCanvas(4000, 3000, 0xFFFFFFFF);
  // Set to unchanged so that any change made by the zoom or the wheel below would show.
  doc.set_modified_mark(kMarkUnchanged);
  view->SetScale(1.0);
  view->horizontalScrollBar()->setValue(1000);
  const QPoint before = view->ViewCentre();
  view->SetScale(2.0);
  const QPoint after = view->ViewCentre();
  // Allows one pixel of rounding between the centres taken at the two scales.
  EXPECT_LE(std::abs(before.x() - after.x()), 1);
  EXPECT_LE(std::abs(before.y() - after.y()), 1);
  Wheel(120);
  EXPECT_EQ(doc.modified_mark(), kMarkUnchanged);
}

TEST_F(LayerViewTest, DraggingAHandleResizesAndTheBodyMoves) {
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  BitmapLayer& l = doc.AppendBitmapLayer(Bitmap32(100, 50, 0xFF0000FF), {100, 100, 200, 150});
  doc.SelectLayer(&l);
  view->SetScale(1.0);
  FloatRect last_old{};
  // Records only the rectangle before each step; the hook is also passed the rectangle to adjust,
  // the handle and a flag.
  view->on_resize = [&](const FloatRect& old_rect, FloatRect&, DragHandle, bool) {
    last_old = old_rect;
  };
  const QRect band = view->BandRect();
  // One pixel right of the band's right edge is on the right handle, as the assert confirms.
  const QPoint right_handle(band.right() + 1, band.center().y());
  ASSERT_EQ(view->BandHitTest(right_handle), DragHandle::kRight);
  Mouse(QEvent::MouseButtonPress, right_handle);
  Mouse(QEvent::MouseMove, right_handle + QPoint(30, 0));
  // At scale 1 the right edge goes 200 → 230 → 250; the hook's last old rectangle ends at 230, so
  // it is called on each move with the rectangle from before that move.
  Mouse(QEvent::MouseMove, right_handle + QPoint(50, 0));
  Mouse(QEvent::MouseButtonRelease, right_handle + QPoint(50, 0));
  EXPECT_EQ(l.location(), (Location{100, 100, 250, 150}));
  EXPECT_EQ(last_old, (FloatRect{100, 100, 230, 150}));  // the rule sees the previous step

  const QPoint inside = view->BandRect().center();
  ASSERT_EQ(view->BandHitTest(inside), DragHandle::kBody);
  Mouse(QEvent::MouseButtonPress, inside);
  Mouse(QEvent::MouseMove, inside + QPoint(-10, 20));
  Mouse(QEvent::MouseButtonRelease, inside + QPoint(-10, 20));
  // The body drag moves every edge by (-10, +20): {100, 100, 250, 150} becomes {90, 120, 240,
  // 170}.
  EXPECT_EQ(l.location(), (Location{90, 120, 240, 170}));
}

TEST_F(LayerViewTest, ClickSelectsTheTopLayerUnderThePointer) {
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  view->SetScale(1.0);
  BitmapLayer& low = doc.AppendBitmapLayer(Bitmap32(100, 100), {0, 0, 100, 100});
  BitmapLayer& high = doc.AppendBitmapLayer(Bitmap32(50, 50), {25, 25, 75, 75});
  // Converts card coordinates to viewport points, so the clicks land on known card points at
  // whatever offset the view uses.
  const ViewMapping m = view->Mapping();
  auto at = [&](double x, double y) {
    const FloatPoint v = m.ToView({x, y});
    return QPoint(int(v.x), int(v.y));
  };
  // Card point (50, 50) lies in both layers, and the layer appended later wins; (10, 90) lies only
  // in low; (300, 250) is on the canvas but in no layer, so nothing is selected.
  Mouse(QEvent::MouseButtonPress, at(50, 50));
  Mouse(QEvent::MouseButtonRelease, at(50, 50));
  EXPECT_EQ(doc.selected_layer(), &high);
  Mouse(QEvent::MouseButtonPress, at(10, 90));
  Mouse(QEvent::MouseButtonRelease, at(10, 90));
  EXPECT_EQ(doc.selected_layer(), &low);
  Mouse(QEvent::MouseButtonPress, at(300, 250));
  Mouse(QEvent::MouseButtonRelease, at(300, 250));
  EXPECT_EQ(doc.selected_layer(), nullptr);
}

TEST_F(LayerViewTest, PaintsTheCardCentredOverTheBackground) {
  doc.NewCanvas(100, 50, 0xFFFF0000);
  view->SetBackground({false, 0xFF00FF00});
  view->SetScale(1.0);
  const QImage image = view->RenderToImage();
  const QSize vp = view->viewport()->size();
  EXPECT_EQ(image.pixel(vp.width() / 2, vp.height() / 2), 0xFFFF0000u);
  // Pixel (2, 2) is outside the 100 x 50 card centred in the viewport, so it shows the background
  // colour.
  EXPECT_EQ(image.pixel(2, 2), 0xFF00FF00u);
}

}  // namespace
}  // namespace velmora
