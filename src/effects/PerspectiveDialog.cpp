/*
 * A modal dialog in which the user drags the picture's four corners to correct its perspective
 * while watching a preview. Activate takes the picture from the document into full_, shrinks it to
 * source_ for the preview area and resets drag_'s corners to source_'s bounds. Each corner move
 * re-renders rendered_ from source_; ShowFrame then copies rendered_ into frame_ and draws the
 * dashed corner outline over it, and the preview widget paints frame_. A timer shifts the dashes
 * while the dialog is visible, redrawing only the outline. OK applies the correction to the
 * document at full size.
 */
#include "effects/PerspectiveDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "graphics/Error.h"
#include "widgets/DialogButtonRow.h"

namespace velmora {

namespace {

// The outline's dashes move by this much every tick of the timer.
constexpr double kDashAdvance = 0.05;
// At one tick every 30 ms the dashes move 0.05 per tick, about 1.7 per second.
constexpr int kAntsIntervalMs = 30;

}  // namespace

// The preview area: shows a bitmap 1:1 from its top-left corner and passes the left mouse
// button's presses, moves and releases on.
class PerspectivePreview : public QWidget {
 public:
  // shown_ is a reference: the widget paints whatever the dialog last wrote into that bitmap,
  // without a copy.
  PerspectivePreview(const Bitmap32& shown, QWidget* parent) : QWidget(parent), shown_(shown) {
    setObjectName("Dst");
    setFixedSize(kPerspectiveAreaWidth, kPerspectiveAreaHeight);
    // paintEvent fills the whole widget itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
  }

  // Hooks set by the dialog; an unset hook drops the event. Coordinates are widget pixels, which
  // equal preview bitmap pixels because the bitmap is drawn 1:1 from the corner.
  std::function<void(int, int)> on_press, on_move;
  std::function<void()> on_release;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (shown_.empty()) return;
    // The QImage wraps the bitmap's memory with a stride of four bytes per pixel and lives only
    // for this paint.
    const QImage image(reinterpret_cast<const uchar*>(shown_.Bits()), shown_.width(),
                       shown_.height(), shown_.width() * 4, QImage::Format_ARGB32);
    painter.drawImage(0, 0, image);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && on_press) on_press(Px(e).x(), Px(e).y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Moves count only while the left button is held; press and release test the button that
    // changed.
    if ((e->buttons() & Qt::LeftButton) && on_move) on_move(Px(e).x(), Px(e).y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && on_release) on_release();
  }

 private:
  static QPoint Px(const QMouseEvent* e) { return e->position().toPoint(); }

  const Bitmap32& shown_;
};

PerspectiveDialog::PerspectiveDialog(CardDocument& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName("TProGeomo");
  setWindowTitle("Perspective Correction - keep left mouse button and move image corners");
  // rendered_ gets the chequer once here; frame_ starts as its copy so the preview shows the
  // chequer before the first Render.
  rendered_.SetSize(kPerspectiveAreaWidth, kPerspectiveAreaHeight);
  frame_.SetSize(kPerspectiveAreaWidth, kPerspectiveAreaHeight);
  DrawChequer(rendered_);
  frame_ = rendered_;

  auto* layout = new QVBoxLayout(this);
  auto* border = new QFrame(this);
  border->setFrameShape(QFrame::StyledPanel);
  auto* border_layout = new QVBoxLayout(border);
  border_layout->setContentsMargins(1, 1, 1, 1);
  preview_ = new PerspectivePreview(frame_, border);
  border_layout->addWidget(preview_);
  layout->addWidget(border, 0, Qt::AlignLeft | Qt::AlignTop);

  auto* controls = new QHBoxLayout;
  interpolation_ = new QCheckBox("Interpolation", this);
  interpolation_->setObjectName("CheckBox1");
  interpolation_->setChecked(true);
  controls->addWidget(interpolation_);
  background_panel_ = new QFrame(this);
  background_panel_->setObjectName("Panel1");
  background_panel_->setFrameShape(QFrame::StyledPanel);
  auto* panel_layout = new QHBoxLayout(background_panel_);
  panel_layout->setContentsMargins(6, 2, 2, 2);
  panel_layout->addWidget(new QLabel("Background", background_panel_));
  background_swatch_ = new QFrame(background_panel_);
  background_swatch_->setObjectName("BackgroundSwatch");
  background_swatch_->setFrameShape(QFrame::Box);
  background_swatch_->setFixedSize(22, 16);
  background_swatch_->setAutoFillBackground(true);
  panel_layout->addWidget(background_swatch_);
  background_button_ = new QToolButton(background_panel_);
  background_button_->setObjectName("SpeedButton1");
  background_button_->setText("...");
  background_button_->setToolTip("Background colour");
  panel_layout->addWidget(background_button_);
  controls->addWidget(background_panel_);
  auto* buttons = new DialogButtonRow(this, {{"Reset", "Button4"},
                                             {"OK", "Button2", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button3", DialogButtonRole::kReject}});
  controls->addWidget(buttons, 1);
  layout->addLayout(controls);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  ants_timer_ = new QTimer(this);
  ants_timer_->setInterval(kAntsIntervalMs);
  connect(ants_timer_, &QTimer::timeout, this, &PerspectiveDialog::AnimateOutline);

  // ChooseBackground and Ok reach the colour dialog and the message box only through these hooks;
  // a cancelled colour dialog gives nullopt and leaves the background as it was.
  choose_colour = [this](Color32 current) -> std::optional<Color32> {
    const QColor c = QColorDialog::getColor(QColor::fromRgb(current), this, "Background");
    if (!c.isValid()) return std::nullopt;
    return Color32(0xFF000000u | c.rgb());
  };
  show_error = [this](const QString& m) { QMessageBox::critical(this, "Velmora", m); };

  preview_->on_press = [this](int x, int y) { PressAt(x, y); };
  preview_->on_move = [this](int x, int y) { DragTo(x, y); };
  preview_->on_release = [this] { ReleaseMouse(); };
  connect(interpolation_, &QCheckBox::toggled, this, [this] { Render(); });
  connect(background_button_, &QToolButton::clicked, this, &PerspectiveDialog::ChooseBackground);
  connect(buttons->button("Button4"), &QPushButton::clicked, this, &PerspectiveDialog::Reset);
  connect(buttons->button("Button2"), &QPushButton::clicked, this, &PerspectiveDialog::Ok);
  ShowBackground();
}

PerspectiveDialog::~PerspectiveDialog() = default;

bool PerspectiveDialog::Run() {
  Activate();
  return exec() == QDialog::Accepted;
}

void PerspectiveDialog::Activate() {
  // The order matters: source_ is made from full_'s pixels and drag_'s corners from source_'s
  // size, so all three are refreshed at each opening.
  full_.Take(doc_);
  source_ = MakePreviewSource(full_.pixels(), kPerspectiveAreaWidth, kPerspectiveAreaHeight);
  drag_.Reset(source_.width(), source_.height());
  // The background colour is offered only when the picture is not a layer.
  background_button_->setEnabled(!full_.is_layer());
  Render();
}

void PerspectiveDialog::PressAt(int x, int y) { drag_.Press(x, y); }

void PerspectiveDialog::DragTo(int x, int y) {
  // Renders only when Move reports a change, so moves that drag no corner cost nothing.
  if (drag_.Move(x, y)) Render();
}

void PerspectiveDialog::ReleaseMouse() { drag_.Release(); }

void PerspectiveDialog::Reset() {
  drag_.Reset(source_.width(), source_.height());
  Render();
}

void PerspectiveDialog::SetInterpolation(bool on) { interpolation_->setChecked(on); }

bool PerspectiveDialog::interpolation() const { return interpolation_->isChecked(); }

void PerspectiveDialog::SetBackground(Color32 colour) {
  // Any colour given is made opaque, e.g. 0x00123456 becomes 0xFF123456.
  background_ = colour | 0xFF000000u;
  ShowBackground();
}

bool PerspectiveDialog::background_enabled() const { return background_button_->isEnabled(); }

void PerspectiveDialog::ChooseBackground() {
  if (const auto chosen = choose_colour(background_)) SetBackground(*chosen);
}

void PerspectiveDialog::Ok() {
  try {
    // The corners are in preview pixels; source_'s width is passed with the full-size pixels as
    // the scale they were measured at.
    ApplyPerspective(doc_, full_.pixels(), source_.width(), drag_.corners(), interpolation(),
                     background_);
  } catch (const Error& e) {
    // After an Error the dialog stays open with its corners, so the user can adjust and try again.
    show_error(QString::fromStdString(e.what()));
    return;
  }
  done(QDialog::Accepted);
}

bool PerspectiveDialog::animating() const { return ants_timer_->isActive(); }

void PerspectiveDialog::AnimateOutline() {
  dash_offset_ -= kDashAdvance;
  ShowFrame();
}

// Reached by OK's done(Accepted) and by Cancel or closing, so the copies are dropped on every way
// out.
void PerspectiveDialog::done(int result) {
  // The copies can be large; nothing needs them until the next opening.
  full_.Clear();
  source_ = Bitmap32();
  QDialog::done(result);
}

void PerspectiveDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The timer runs only while the dialog is visible.
  ants_timer_->start();
}

void PerspectiveDialog::hideEvent(QHideEvent* event) {
  ants_timer_->stop();
  QDialog::hideEvent(event);
}

void PerspectiveDialog::Render() {
  // Needed only for corner or interpolation changes; the dash animation calls ShowFrame alone.
  RenderPerspectivePreview(rendered_, source_, drag_.corners(), interpolation());
  ShowFrame();
}

void PerspectiveDialog::ShowFrame() {
  // Copying rendered_ first wipes the previous outline, so dashes do not pile up.
  frame_.CopyPixelsFrom(rendered_);
  DrawCornerOutline(frame_, drag_.corners(), dash_offset_);
  preview_->update();
}

void PerspectiveDialog::ShowBackground() {
  QPalette p = background_swatch_->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(background_));
  background_swatch_->setPalette(p);
}

}  // namespace velmora
