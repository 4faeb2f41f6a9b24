#pragma once

#include <QWidget>

class QPushButton;

namespace velmora {

class ThumbnailGrid;

// A side-panel page that offers the pictures of a folder: a thumbnail grid filling the page and
// one button under it that puts the chosen picture on the card. The owner sets the grid up,
// fills it and connects the button.
class ThumbnailPage : public QWidget {
  Q_OBJECT

 public:
  // The grid and the button get the form names given.
  ThumbnailPage(const char* grid_name, const QString& button_text, const char* button_name,
                QWidget* parent = nullptr);

  ThumbnailGrid* grid() const noexcept { return grid_; }
  QPushButton* button() const noexcept { return button_; }

 private:
  ThumbnailGrid* grid_;
  QPushButton* button_;
};

}  // namespace velmora
