/*
 * Builds the background page: five radio options in column 0 of a grid on a named panel, with each
 * option's buttons or colours in column 1 and both gradient colours in a row of their own below.
 * Checking an option applies the enabling rule and then emits optionChosen. The "Card" option is
 * checked before any connection exists, so at construction no rule runs and every control stays
 * enabled. The buttons themselves are left for the window to connect.
 */
#include "composition/BackgroundPage.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "widgets/ColorButton.h"
#include "widgets/Named.h"

namespace velmora {
namespace {

// The small button beside a colour that chooses it.
QToolButton* ChooseButton(const char* name, QWidget* parent) {
  // Named sets the object name and returns the same typed pointer, so the call can be chained.
  auto* b = Named(new QToolButton(parent), name);
  b->setText("...");
  b->setToolTip("Choose the colour");
  return b;
}

// A colour and its button, side by side.
QHBoxLayout* ColourPair(ColorButton* colour, QToolButton* button) {
  auto* pair = new QHBoxLayout;
  pair->setSpacing(2);
  pair->addWidget(colour);
  pair->addWidget(button);
  return pair;
}

}  // namespace

BackgroundPage::BackgroundPage(QWidget* parent) : QWidget(parent) {
  setObjectName("TabSheet4");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = Named(new QFrame(this), "BaPanel");
  outer->addWidget(panel);

  const char* names[] = {"GCard", "OTH", "TK", "SK", "GK"};
  const char* captions[] = {"Card", "File", "Texture", "Solid Color", "Gradient"};
  // `names` and `captions` follow the Option order, so index i is the button for Option(i).
  for (size_t i = 0; i < options_.size(); ++i) {
    options_[i] = Named(new QRadioButton(captions[i], panel), names[i]);
  }
  // Checked before the toggled connections below, so no rule runs and no signal is sent here.
  options_[size_t(Option::kCard)]->setChecked(true);

  card_button = Named(new QPushButton("Select ready card", panel), "Button10");
  file_button = Named(new QPushButton("Load from fle", panel), "Button6");
  texture_button = Named(new QPushButton("Select texture ", panel), "Button3");
  solid_colour = Named(new ColorButton(kInitialSolid, panel), "SColor");
  solid_button = ChooseButton("Col", panel);
  gradient_direction = Named(new QComboBox(panel), "GradType");
  gradient_direction->addItems({"Horizontal", "Vertical"});
  gradient_direction->setCurrentIndex(0);
  left_colour = Named(new ColorButton(kInitialLeft, panel), "GC2");
  left_colour->setToolTip("Left (horizontal) or bottom (vertical)");
  left_button = ChooseButton("Col2", panel);
  right_colour = Named(new ColorButton(kInitialRight, panel), "GC1");
  right_colour->setToolTip("Right (horizontal) or top (vertical)");
  right_button = ChooseButton("Col1", panel);
  // autoDefault off, so Enter in the dialog does not press these buttons.
  for (QPushButton* b : {card_button, file_button, texture_button}) b->setAutoDefault(false);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setVerticalSpacing(8);
  grid->setColumnStretch(1, 1);
  // Rows 0 to 4 hold the options, row 5 the two gradient colours under the direction list, and row
  // 6 stretches to keep everything at the top.
  for (int i = 0; i < 5; ++i) grid->addWidget(options_[size_t(i)], i, 0);
  grid->addWidget(card_button, 0, 1);
  grid->addWidget(file_button, 1, 1);
  grid->addWidget(texture_button, 2, 1);
  auto* solid = ColourPair(solid_colour, solid_button);
  solid->addStretch(1);
  grid->addLayout(solid, 3, 1);
  grid->addWidget(gradient_direction, 4, 1);
  auto* colours = ColourPair(left_colour, left_button);
  colours->addSpacing(8);
  colours->addLayout(ColourPair(right_colour, right_button));
  colours->addStretch(1);
  grid->addLayout(colours, 5, 1);
  grid->setRowStretch(6, 1);

  for (size_t i = 0; i < options_.size(); ++i) {
    // toggled fires for the option unchecked as well as the one checked; only the checked one
    // acts, so each change gives one rule run and one signal.
    connect(options_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (!checked) return;
      ApplyEnablingRule();
      emit optionChosen(Option(i));
    });
  }
}

// Index 1 of the list is "Vertical"; any other index counts as horizontal.
GradientDirection BackgroundPage::direction() const {
  return gradient_direction->currentIndex() == 1 ? GradientDirection::kVertical
                                                 : GradientDirection::kHorizontal;
}

// Each control's enabled state follows whether its own option is checked, so exactly one option's
// controls stay enabled.
void BackgroundPage::ApplyEnablingRule() {
  const auto checked = [this](Option o) { return option(o)->isChecked(); };
  card_button->setEnabled(checked(Option::kCard));
  file_button->setEnabled(checked(Option::kFile));
  texture_button->setEnabled(checked(Option::kTexture));
  for (QWidget* w : std::initializer_list<QWidget*>{solid_colour, solid_button}) {
    w->setEnabled(checked(Option::kSolid));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{gradient_direction, left_colour, left_button,
                                                    right_colour, right_button}) {
    w->setEnabled(checked(Option::kGradient));
  }
}

}  // namespace velmora
