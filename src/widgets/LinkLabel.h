#pragma once

#include <QLabel>

class QAction;

namespace velmora {

// A clickable text in the style of a web link: underlined, blue (0, 84, 227), hand cursor.
// Disabled, it is grey, not underlined, with the ordinary cursor, and ignores clicks.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

  // The link stands for `action`: a click triggers it and the link is enabled exactly while
  // the action is.
  void SetAction(QAction* action);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowEnabledState();
};

}  // namespace velmora
