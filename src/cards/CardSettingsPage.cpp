/*
 * Builds the side-panel page shown while a wizard card is placed: a wrapping hint with a fold
 * button beside it, then a two-by-two grid of the adjustment buttons and OK. Only the widgets are
 * created here; the public pointers let the owner connect them.
 */
#include "cards/CardSettingsPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

// Sets the object name and returns the widget, so it can be named where it is created.
template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

CardSettingsPage::CardSettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("SetCardPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  auto* top = new QHBoxLayout;
  // Wrapped to the side panel's width rather than widening it.
  auto* text = new QLabel(
      "You may change position and size of your photo inside the card using mouse. Next press "
      "OK.",
      this);
  text->setWordWrap(true);
  top->addWidget(text, 1);
  fold = Named(new QToolButton(this), "SpeedButton10");
  fold->setArrowType(Qt::UpArrow);
  fold->setToolTip(QString::fromUtf8("Свернуть"));
  top->addWidget(fold, 0, Qt::AlignTop);
  layout->addLayout(top);

  auto* grid = new QGridLayout;
  brightness = Named(new QPushButton("Brightness / Contrast", this), "Button15");
  colour_balance = Named(new QPushButton("Color Balance", this), "Button16");
  effects = Named(new QPushButton("Effects", this), "Button17");
  ok = Named(new QPushButton("OK", this), "Button14");
  QFont bold = ok->font();
  bold.setBold(true);
  ok->setFont(bold);
  // A minimum width of 0 and an ignored horizontal size policy let the grid split the width evenly
  // whatever the labels' lengths.
  for (QPushButton* b : {brightness, colour_balance, effects, ok}) {
    b->setMinimumWidth(0);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  grid->addWidget(brightness, 0, 0);
  grid->addWidget(colour_balance, 0, 1);
  grid->addWidget(effects, 1, 0);
  grid->addWidget(ok, 1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
}

}  // namespace velmora
