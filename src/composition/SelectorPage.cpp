/*
 * Builds the Selector page of Card Properties: an explanatory label, a grid of three fill options
 * with their own controls, and the Add New Selector button. The page draws nothing. Its two
 * buttons are forwarded as signals, and Filling() reads back the checked option together with
 * every colour and the direction on demand. Because the controls start from a default
 * SelectorFill, an untouched page yields that default with kind kSolid.
 */
#include "composition/SelectorPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/ColorButton.h"
#include "widgets/Named.h"

namespace velmora {

SelectorPage::SelectorPage(QWidget* parent) : QWidget(parent) {
  setObjectName("TabSheet6");
  // The colour buttons start at the colours that a default SelectorFill carries.
  const SelectorFill initial;
  auto* layout = new QVBoxLayout(this);
  auto* about = new QLabel(
      "Selector is a special layer that allows to select central\n"
      "part of the collage. You may change opacity and shape\n"
      "of this layer using Opacity and Mask properties.",
      this);
  about->setObjectName("Label1");
  layout->addWidget(about);

  auto* grid = new QGridLayout;
  solid_ = Named(new QRadioButton("Solid Color", this), "OCL");
  // Solid is checked at first, which matches SelectorFill's default kind.
  solid_->setChecked(true);
  solid_colour_ = Named(new ColorButton(initial.solid, this), "SpeedButton7");
  grid->addWidget(solid_, 0, 0);
  grid->addWidget(solid_colour_, 0, 1);

  gradient_ = Named(new QRadioButton("Gradient", this), "GCL");
  direction_ = Named(new QComboBox(this), "PDGT");
  // The item order matters: Filling() treats index 1 as vertical.
  direction_->addItems({"Horizontal", "Vertical"});
  direction_->setCurrentIndex(0);
  gradient_colour1_ = Named(new ColorButton(initial.colour1, this), "SpeedButton8");
  gradient_colour2_ = Named(new ColorButton(initial.colour2, this), "SpeedButton9");
  grid->addWidget(gradient_, 1, 0);
  grid->addWidget(direction_, 1, 1);
  grid->addWidget(gradient_colour1_, 1, 2);
  grid->addWidget(gradient_colour2_, 1, 3);

  texture_ = Named(new QRadioButton("Texture", this), "TXR");
  select_texture_ = Named(new QPushButton("Select texture", this), "Button4");
  grid->addWidget(texture_, 2, 0);
  grid->addWidget(select_texture_, 2, 1, 1, 3);
  // Column 1 takes the spare width, so the direction box and the texture button stretch while the
  // colour buttons keep their size.
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  add_selector_ = Named(new QPushButton("Add New Selector", this), "Button11");
  layout->addWidget(add_selector_);
  layout->addStretch(1);

  // Only clicked is connected, so checking an option from code does not rerun the enabling rule.
  for (QRadioButton* option : {solid_, gradient_, texture_}) {
    connect(option, &QRadioButton::clicked, this, &SelectorPage::ApplyEnablingRule);
  }
  connect(add_selector_, &QPushButton::clicked, this, &SelectorPage::addSelectorRequested);
  connect(select_texture_, &QPushButton::clicked, this, &SelectorPage::selectTextureRequested);
  // Every control stays enabled until an option is first clicked, as on the Background page.
}

// Every colour is read whatever the option, so switching options loses none of them; the kind is
// gradient if checked, else texture, else solid.
SelectorFill SelectorPage::Filling() const {
  SelectorFill fill;
  fill.kind = gradient_->isChecked()  ? SelectorFill::Kind::kGradient
              : texture_->isChecked() ? SelectorFill::Kind::kTexture
                                      : SelectorFill::Kind::kSolid;
  fill.solid = solid_colour_->color();
  // Index 1 is Vertical; index 0, Horizontal, leaves vertical false.
  fill.vertical = direction_->currentIndex() == 1;
  fill.colour1 = gradient_colour1_->color();
  fill.colour2 = gradient_colour2_->color();
  return fill;
}

// Runs on each option click; since radio buttons sharing a parent are exclusive, only the checked
// option's group ends up enabled.
void SelectorPage::ApplyEnablingRule() {
  solid_colour_->setEnabled(solid_->isChecked());
  for (QWidget* w : {static_cast<QWidget*>(direction_), static_cast<QWidget*>(gradient_colour1_),
                     static_cast<QWidget*>(gradient_colour2_)}) {
    w->setEnabled(gradient_->isChecked());
  }
  select_texture_->setEnabled(texture_->isChecked());
}

}  // namespace velmora
