#pragma once

#include <QDialog>
#include <QImage>

namespace velmora {

// The full-screen preview: the flattened card alone on a black, borderless window covering the
// screen, fitted and centred, drawn with nearest sampling. Esc or a click closes it; other keys
// do nothing.
class FullScreenPreview : public QDialog {
  Q_OBJECT

 public:
  explicit FullScreenPreview(QWidget* parent = nullptr);
  // Shows `picture` modally until closed.
  void Run(const QImage& picture);
  const QImage& picture() const noexcept { return picture_; }
  // Where the picture is drawn in the window now.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace velmora
