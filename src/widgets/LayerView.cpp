/*
 * Shows the card document in a scrolling, zoomable view and lets the user select a layer and move
 * or resize it with the mouse. Mapping() turns the zoom and the scroll position into a
 * ViewMapping, which painting, hit testing and dragging all use. A press picks the layer under the
 * band or under the cursor, and a drag starts only if that layer is the selected one once on_click
 * has run. Every move recomputes the rect from the one taken at the press. The view observes the
 * document from its constructor to its destructor and redraws on each change.
 */
#include "widgets/LayerView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "document/LayerOperations.h"

namespace velmora {
namespace {

// The zoom range the wheel keeps to; SetScale itself takes any positive scale.
constexpr double kMinWheelScale = 0.2;
constexpr double kMaxWheelScale = 20.0;
constexpr double kWheelStep = 1.1;
// Qt's angleDelta units for one standard wheel notch.
constexpr int kWheelNotch = 120;
constexpr int kHandleReach = 4;  // pixels around a handle's centre that grab it
constexpr int kHandleHalf = 3;   // half the drawn handle square
// The smallest width or height, in location units, that a resize leaves the band.
constexpr double kMinBandSize = 1.0;

// One of the eight resize handles: the band edges it drags follow from its handle, where it sits
// from fx and fy, and the cursor shown over it.
struct HandleSpot {
  DragHandle handle;
  double fx, fy;  // position on the band: 0 left/top, 0.5 middle, 1 right/bottom
  Qt::CursorShape cursor;
};

// BandHitTest returns the first handle within reach, so on a tiny band whose handles overlap,
// earlier entries win.
constexpr HandleSpot kHandles[] = {
    {DragHandle::kTopLeft, 0, 0, Qt::SizeFDiagCursor},
    {DragHandle::kTop, 0.5, 0, Qt::SizeVerCursor},
    {DragHandle::kTopRight, 1, 0, Qt::SizeBDiagCursor},
    {DragHandle::kRight, 1, 0.5, Qt::SizeHorCursor},
    {DragHandle::kBottomRight, 1, 1, Qt::SizeFDiagCursor},
    {DragHandle::kBottom, 0.5, 1, Qt::SizeVerCursor},
    {DragHandle::kBottomLeft, 0, 1, Qt::SizeBDiagCursor},
    {DragHandle::kLeft, 0, 0.5, Qt::SizeHorCursor},
};

// Rounds the fractional position to a pixel; a band at left 10 and 25 wide puts the top handle at
// 10 + lround(12.5) = 23.
QPoint HandleCentre(const QRect& r, const HandleSpot& h) {
  return {r.left() + int(std::lround(h.fx * r.width())),
          r.top() + int(std::lround(h.fy * r.height()))};
}

// A corner handle moves two edges and a side handle one; kBody moves none, so mouseMoveEvent
// handles it apart.
bool MovesLeft(DragHandle h) {
  return h == DragHandle::kLeft || h == DragHandle::kTopLeft || h == DragHandle::kBottomLeft;
}
bool MovesRight(DragHandle h) {
  return h == DragHandle::kRight || h == DragHandle::kTopRight || h == DragHandle::kBottomRight;
}
bool MovesTop(DragHandle h) {
  return h == DragHandle::kTop || h == DragHandle::kTopLeft || h == DragHandle::kTopRight;
}
bool MovesBottom(DragHandle h) {
  return h == DragHandle::kBottom || h == DragHandle::kBottomLeft || h == DragHandle::kBottomRight;
}

}  // namespace

// Mouse tracking delivers moves without a pressed button, which UpdateCursor needs. The
// opaque-paint flag fits paintEvent, which covers the whole viewport. The default on_click selects
// the hit layer and passes null when nothing is hit.
LayerView::LayerView(CardDocument& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
  setObjectName("ImgView");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  on_click = [this](Layer* hit, Qt::MouseButton) { doc_.SelectLayer(hit); };
  doc_.AddObserver(this);
  UpdateScrollBars();
}

LayerView::~LayerView() { doc_.RemoveObserver(this); }

// The base image's size at the current zoom: 800x600 at scale 0.5 gives 400x300.
QSizeF LayerView::CardSizeInView() const {
  const Bitmap32& b = doc_.base_image();
  return {b.width() * scale_, b.height() * scale_};
}

// A card 400 wide in a view 1001 wide sits at offset floor(300.5) = 300. When scrolling, the
// negated scroll value puts base x 0 that many pixels left of the viewport.
ViewMapping LayerView::Mapping() const noexcept {
  const QSizeF card = CardSizeInView();
  const QSize vp = viewport()->size();
  ViewMapping m;
  m.scale = scale_;
  // A card smaller than the view is centred; a larger one scrolls.
  m.offset_x = card.width() < vp.width() ? std::floor((vp.width() - card.width()) / 2)
                                         : -double(horizontalScrollBar()->value());
  m.offset_y = card.height() < vp.height() ? std::floor((vp.height() - card.height()) / 2)
                                           : -double(verticalScrollBar()->value());
  return m;
}

// (left + right + 1) / 2 is the middle pixel: a viewport 101 wide gives 50. It is then mapped to
// the base and floored.
QPoint LayerView::ViewCentre() const {
  const QRect r = viewport()->rect();
  const FloatPoint p = Mapping().ToBase(
      {double((r.left() + r.right() + 1) / 2), double((r.top() + r.bottom() + 1) / 2)});
  return {int(std::floor(p.x)), int(std::floor(p.y))};
}

// Fits whichever axis runs out first, with a margin. A 2000x1000 card in an 800x600 view has ratio
// 2 >= 1.33, so s = 800/2000 = 0.4 and the result is about 0.364. An empty image gives 0, which
// FitToWindow ignores.
double LayerView::FitScale() const {
  const Bitmap32& b = doc_.base_image();
  if (b.empty()) return 0;
  // The view's client area without scroll bars: after fitting it has none.
  const QSize vp = maximumViewportSize();
  const double card_ratio = double(b.width()) / b.height();
  // max(1, ...) avoids dividing by a zero viewport height.
  const double view_ratio = double(vp.width()) / std::max(1, vp.height());
  const double s =
      card_ratio >= view_ratio ? double(vp.width()) / b.width() : double(vp.height()) / b.height();
  return s / 1.1;
}

void LayerView::FitToWindow() {
  const double s = FitScale();
  if (s > 0) SetScale(s);
}

void LayerView::SetScale(double scale) {
  scale = double(float(scale));  // the zoom is kept in single precision
  // Also rejects NaN, which fails every comparison.
  if (!(scale > 0)) return;
  const QRect r = viewport()->rect();
  const FloatPoint centre{r.width() / 2.0, r.height() / 2.0};
  // The base point under the viewport's centre, taken with the old zoom, stays there: anchor x 100
  // at new scale 2 in a view 400 wide scrolls to 200 - 200 = 0.
  const FloatPoint anchor = Mapping().ToBase(centre);
  scale_ = scale;
  // The ranges are updated before setValue, which clamps to them. A card smaller than the view
  // ignores the scroll and is centred by Mapping.
  UpdateScrollBars();
  horizontalScrollBar()->setValue(int(std::lround(anchor.x * scale_ - centre.x)));
  verticalScrollBar()->setValue(int(std::lround(anchor.y * scale_ - centre.y)));
  viewport()->update();
  emit scaleChanged(scale_);
}

void LayerView::SetBackground(const BackgroundStyle& b) {
  background_ = b;
  viewport()->update();
}

// Each range is how far the rounded-up card exceeds the viewport, and 0 when it fits.
void LayerView::UpdateScrollBars() {
  const QSizeF card = CardSizeInView();
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(card.width())) - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(card.height())) - vp.height()));
  horizontalScrollBar()->setPageStep(vp.width());
  verticalScrollBar()->setPageStep(vp.height());
}

QRect LayerView::BandRect() const {
  const Layer* l = doc_.selected_layer();
  if (!l) return {};
  ViewMapping m = Mapping();
  // An unscaled layer's location is used as view pixels, with the identity mapping.
  if (!l->scaled()) m = ViewMapping{};
  const IntRect r = ViewRectOf(l->location().ToRect(), m);
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
}

std::optional<DragHandle> LayerView::BandHitTest(QPoint p) const {
  const QRect r = BandRect();
  // Without a selected layer BandRect is empty, so nothing is hit.
  if (!doc_.selected_layer()) return std::nullopt;
  for (const HandleSpot& h : kHandles) {
    const QPoint c = HandleCentre(r, h);
    if (std::abs(p.x() - c.x()) <= kHandleReach && std::abs(p.y() - c.y()) <= kHandleReach) {
      return h.handle;
    }
  }
  // Handles are tested first, so those just outside the band still grab. The body's hit area
  // reaches one pixel past the right and bottom edges.
  if (r.adjusted(0, 0, 1, 1).contains(p)) return DragHandle::kBody;
  return std::nullopt;
}

void LayerView::UpdateCursor(QPoint p) {
  const auto hit = BandHitTest(p);
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (hit) {
    shape = Qt::SizeAllCursor;
    for (const HandleSpot& h : kHandles) {
      if (h.handle == *hit) shape = h.cursor;
    }
  }
  viewport()->setCursor(shape);
}

// Renders the view at one pixel per logical viewport pixel, unlike paintEvent, which uses the
// device pixel ratio. Rows are copied one by one into the image's scan lines.
QImage LayerView::RenderToImage() {
  const QSize vp = viewport()->size();
  Bitmap32 out;
  renderer_.Render(doc_, Mapping(), {0, 0, vp.width(), vp.height()}, &background_, out);
  QImage image(vp, QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    std::copy_n(out.Row(y), out.width(), reinterpret_cast<Color32*>(image.scanLine(y)));
  }
  return image;
}

void LayerView::paintEvent(QPaintEvent*) {
  const double dpr = viewport()->devicePixelRatioF();
  const QSize vp = viewport()->size();
  // On a 2x screen a 500x400 viewport renders 1000x800 pixels, and the mapping is scaled to match.
  const int w = int(std::ceil(vp.width() * dpr)), h = int(std::ceil(vp.height() * dpr));
  ViewMapping m = Mapping();
  m.scale *= dpr;
  m.offset_x *= dpr;
  m.offset_y *= dpr;
  renderer_.Render(doc_, m, {0, 0, w, h}, &background_, frame_);
  // The image borrows frame_'s pixels without owning them, so frame_ must not change before
  // drawImage. setDevicePixelRatio draws it back at logical size.
  QImage image(reinterpret_cast<const uchar*>(frame_.Bits()), w, h, w * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  QPainter painter(viewport());
  painter.drawImage(0, 0, image);

  if (!doc_.selected_layer()) return;
  const QRect r = BandRect();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen dark(QColor(20, 20, 20), 1, Qt::SolidLine);
  QPen light(QColor(255, 255, 255), 1, Qt::DashLine);
  painter.setPen(dark);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r);
  painter.setPen(light);
  // The white dashes lie over the dark line, whose gaps stay dark, so the outline shows on any
  // background.
  painter.drawRect(r);
  painter.setPen(dark);
  painter.setBrush(Qt::white);
  for (const HandleSpot& hs : kHandles) {
    const QPoint c = HandleCentre(r, hs);
    painter.drawRect(c.x() - kHandleHalf, c.y() - kHandleHalf, 2 * kHandleHalf, 2 * kHandleHalf);
  }
}

void LayerView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Mapping reads the scroll values directly, so a repaint is all that scrolling needs.
void LayerView::scrollContentsBy(int, int) { viewport()->update(); }

void LayerView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const auto band = BandHitTest(p);
  Layer* hit = nullptr;
  if (band) {
    // On the band, the selected layer stays the hit even when another layer lies over it.
    hit = doc_.selected_layer();
  } else {
    const FloatPoint b = Mapping().ToBase({double(p.x()), double(p.y())});
    hit = LayerAt(doc_, b);
  }
  if (on_click) on_click(hit, event->button());
  // on_click may change the selection; a drag starts only for the left button on a layer that is
  // selected afterwards.
  if (event->button() != Qt::LeftButton || !hit || doc_.selected_layer() != hit) return;
  dragging_ = true;
  drag_handle_ = band.value_or(DragHandle::kBody);
  drag_start_ = event->position();
  drag_origin_ = hit->location().ToRect();
  last_rect_ = drag_origin_;
}

void LayerView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    UpdateCursor(event->position().toPoint());
    return;
  }
  Layer* layer = doc_.selected_layer();
  if (!layer) {
    dragging_ = false;
    return;
  }
  // View pixels are divided by the zoom for scaled layers: 30 pixels at zoom 2 move the layer 15.
  const double s = layer->scaled() ? scale_ : 1.0;
  const double dx = (event->position().x() - drag_start_.x()) / s;
  const double dy = (event->position().y() - drag_start_.y()) / s;
  FloatRect r = drag_origin_;
  if (drag_handle_ == DragHandle::kBody) {
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  } else {
    // Each moved edge stays kMinBandSize from the opposite one, so the band cannot flip: left 10,
    // right 50 and dx 45 give left min(55, 49) = 49.
    if (MovesLeft(drag_handle_)) r.left = std::min(r.left + dx, r.right - kMinBandSize);
    if (MovesRight(drag_handle_)) r.right = std::max(r.right + dx, r.left + kMinBandSize);
    if (MovesTop(drag_handle_)) r.top = std::min(r.top + dy, r.bottom - kMinBandSize);
    if (MovesBottom(drag_handle_)) r.bottom = std::max(r.bottom + dy, r.top + kMinBandSize);
    // Called only for resizes, before the location is set, with the previous and proposed rects,
    // the handle and whether Ctrl is held.
    if (on_resize) {
      on_resize(last_rect_, r, drag_handle_, event->modifiers() & Qt::ControlModifier);
    }
  }
  last_rect_ = r;
  doc_.SetLayerLocation(*layer, Location::FromRect(r));
}

void LayerView::mouseReleaseEvent(QMouseEvent*) {
  // The release of any mouse button ends the drag.
  if (!dragging_) return;
  dragging_ = false;
  if (on_drag_finished) on_drag_finished();
}

void LayerView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  event->accept();
  if (delta == 0) return;
  // One zoom step per notch (120 units): high-resolution wheels and touch pads send many small
  // deltas, which add up; turning the other way starts afresh.
  if ((delta > 0) != (wheel_delta_ > 0)) wheel_delta_ = 0;
  wheel_delta_ += delta;
  const int steps = wheel_delta_ / kWheelNotch;
  if (steps == 0) return;
  wheel_delta_ -= steps * kWheelNotch;
  // Wheel up (away from the user) zooms out, wheel down zooms in.
  double s = scale_;
  // Two notches up from scale 1 give 1 / 1.1 / 1.1, about 0.826, never below kMinWheelScale.
  for (int i = 0; i < std::abs(steps); ++i) {
    s = steps > 0 ? std::max(s / kWheelStep, kMinWheelScale)
                  : std::min(s * kWheelStep, kMaxWheelScale);
  }
  SetScale(s);
}

void LayerView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    emit deletePressed();
    return;
  }
  // Other keys, the arrows among them, keep the scroll area's own handling.
  QAbstractScrollArea::keyPressEvent(event);
}

void LayerView::OnDocumentChanged() {
  // The base image may have changed size, so the scroll ranges are recomputed.
  UpdateScrollBars();
  viewport()->update();
}

// Going through SetScale keeps the centre in place and emits scaleChanged.
void LayerView::OnZoomReset() { SetScale(1.0); }

}  // namespace velmora
