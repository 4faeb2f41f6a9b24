#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

namespace velmora {

// The content of "Card Settings", shown while a wizard card is placed: how to go on, "OK", the
// fold button and the buttons of the photo's adjustments. It holds controls only; the window
// connects them.
class CardSettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit CardSettingsPage(QWidget* parent = nullptr);

  QPushButton* ok;              // Button14
  QToolButton* fold;            // SpeedButton10
  QPushButton* brightness;      // Button15
  QPushButton* colour_balance;  // Button16
  QPushButton* effects;         // Button17
};

}  // namespace velmora
