/*
 * Builds the page's two children and sets them out: the grid gets all spare height, and the button
 * sits at the left of a row below it, held there by the stretch after it.
 */
#include "widgets/ThumbnailPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ThumbnailGrid.h"

namespace velmora {

ThumbnailPage::ThumbnailPage(const char* grid_name, const QString& button_text,
                             const char* button_name, QWidget* parent)
    : QWidget(parent), grid_(new ThumbnailGrid(this)), button_(new QPushButton(button_text, this)) {
  grid_->setObjectName(grid_name);
  grid_->setFrameShape(QFrame::NoFrame);  // the program's grids are flat
  button_->setObjectName(button_name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  // The stretch of 1 gives the grid whatever height the button row leaves over.
  layout->addWidget(grid_, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(button_);
  row->addStretch(1);
  layout->addLayout(row);
}

}  // namespace velmora
