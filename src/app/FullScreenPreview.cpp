/*
 * Shows one still picture full screen on a black, frameless, modal dialog. Run() stores the
 * picture, switches to full screen and blocks in exec() until the dialog closes. paintEvent()
 * draws the picture into the rectangle that FullScreenPlacement computes from the picture's size
 * and the window's size.
 */
#include "app/FullScreenPreview.h"

#include <QKeyEvent>
#include <QPainter>

#include "document/ScreenFit.h"

namespace velmora {

FullScreenPreview::FullScreenPreview(QWidget* parent) : QDialog(parent) {
  setObjectName("TFull");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);
}

void FullScreenPreview::Run(const QImage& picture) {
  picture_ = picture;
  setWindowState(windowState() | Qt::WindowFullScreen);
  exec();
  picture_ = QImage();  // the screen-sized copy is not kept
}

QRect FullScreenPreview::PictureRect() const {
  const IntRect r = FullScreenPlacement(picture_.width(), picture_.height(), width(), height());
  return QRect(r.left, r.top, r.width(), r.height());
}

void FullScreenPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect target = PictureRect();
  // When the placement is empty, only the black fill is drawn.
  if (target.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, picture_);
}

void FullScreenPreview::keyPressEvent(QKeyEvent* event) {
  // The event never reaches QDialog's own handler, so Enter and the other keys neither close the
  // dialog nor press a button.
  if (event->key() == Qt::Key_Escape) reject();
}

// Any mouse button closes the preview as accepted, while Esc closes it as rejected.
void FullScreenPreview::mousePressEvent(QMouseEvent*) { accept(); }

}  // namespace velmora
