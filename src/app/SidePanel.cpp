/*
 * Builds the main window's side panel: a fixed-width scroll area holding one column of collapsible
 * sections, each filled with controls that are kept in public fields for the command modules to
 * connect. The constructor creates every control up front and ends with only the Start Panel
 * shown; the other sections start hidden. The Card Properties tab control and the Card Settings
 * section start empty. SetCardPage and SetCardSettings fill them with widgets built elsewhere, and
 * SetCardPage keeps the tabs in CardPage order by counting the pages already present.
 */
#include "app/SidePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/ResizeRule.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/GaugeBar.h"
#include "widgets/LinkLabel.h"
#include "widgets/Named.h"

namespace velmora {
namespace {

// Bold caption for the Start Panel's groups. The label's own font is copied and only its weight is
// changed, so its size and family stay the widget's default.
QLabel* Heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("SidePanel");
  // The width is pinned to kWidth (336). The contents scroll vertically only, so the horizontal
  // bar is switched off below.
  setFixedWidth(kWidth);
  // The sections keep their heights; when the window is lower than all of them together the
  // panel scrolls instead of making the window taller.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("SidePanelScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the scroll area's size, so sections stretch to the panel's width
  // instead of keeping their own.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);
  auto* inner = new QWidget(scroll);
  scroll->setWidget(inner);
  // Every section is appended to this one column. Their top-to-bottom order on screen is the order
  // of the addWidget calls below.
  layout_ = new QVBoxLayout(inner);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(1);
  QWidget* host = inner;

  // Image.
  image_section = Named(new CollapsibleSection("Image", 104, true, host), "pnlImage");
  {
    QWidget* c = image_section->content();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Image Scale", c));
    scale_combo = Named(new QComboBox(c), "ScaleCombo");
    scale_combo->setEditable(true);
    scale_combo->addItems({"25%", "50%", "75%", "100%", "200%", "300%", "400%", "800%", "1600%"});
    scale_combo->setMaxVisibleItems(9);
    // Typed text is never added to the list. The combo stays editable so any percentage can be
    // entered, and its text is read by whoever handles editTextChanged.
    scale_combo->setInsertPolicy(QComboBox::NoInsert);
    scale_combo->setEditText("100%");
    row->addWidget(scale_combo, 1);
    image_section->content_layout()->addLayout(row);
    auto* row2 = new QHBoxLayout;
    image_interpolate = Named(new QCheckBox("Interpolate", c), "ImageInterpolate");
    image_interpolate->setChecked(true);
    row2->addWidget(image_interpolate);
    add_photo_button = Named(new QPushButton("Add New Photo", c), "Button5");
    row2->addWidget(add_photo_button);
    image_section->content_layout()->addLayout(row2);
  }
  layout_->addWidget(image_section);

  // Card Properties.
  card_section = Named(new CollapsibleSection("Card Properties", 328, true, host), "Panel1");
  // Left without tabs here; SetCardPage inserts them.
  card_pages = Named(new QTabWidget(card_section->content()), "PageControl1");
  card_section->content_layout()->addWidget(card_pages);
  layout_->addWidget(card_section);

  // Layer Properties.
  layer_section =
      Named(new CollapsibleSection("Layer Properties", 132, true, host), "pnlBitmapLayer");
  {
    QWidget* c = layer_section->content();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Opacity", c));
    layer_opacity = Named(new GaugeBar(0, 255, 255, c), "LayerOpacity");
    row->addWidget(layer_opacity, 1);
    layer_section->content_layout()->addLayout(row);
    auto* checks = new QHBoxLayout;
    layer_interpolate = Named(new QCheckBox("Interpolate", c), "LayerInterpolate");
    layer_interpolate->setChecked(true);
    keep_proportions = Named(new QCheckBox("Keep Proportions", c), "Propos");
    keep_proportions->setChecked(true);
    cropped = Named(new QCheckBox("Cropped", c), "Cropped");
    // Cropped is made a child of the section but added to no layout and then hidden, so it can
    // hold a check state without taking space.
    cropped->hide();
    checks->addWidget(layer_interpolate);
    checks->addWidget(keep_proportions);
    checks->addStretch(1);
    layer_section->content_layout()->addLayout(checks);
    auto* buttons = new QHBoxLayout;
    delete_button = Named(new QPushButton("Delete", c), "Button8");
    duplicate_button = Named(new QPushButton("Duplicate", c), "Button7");
    mask_button = Named(new QPushButton("Mask", c), "Button9");
    // The buttons appear left to right as Delete, Duplicate, Mask.
    for (QPushButton* b : {delete_button, duplicate_button, mask_button}) buttons->addWidget(b);
    layer_section->content_layout()->addLayout(buttons);
  }
  layer_section->hide();
  layout_->addWidget(layer_section);

  // Start Panel.
  start_section = Named(new CollapsibleSection("Start Panel", 262, true, host), "Start");
  {
    QWidget* c = start_section->content();
    QVBoxLayout* l = start_section->content_layout();
    l->setContentsMargins(16, 10, 16, 10);
    l->setSpacing(6);
    l->addWidget(Heading("Create New Card", c));
    new_project_link = Named(new LinkLabel("New Project", c), "LabNew");
    templates_link = Named(new LinkLabel("Create Using Templates", c), "LabTemplates");
    for (LinkLabel* link : {new_project_link, templates_link}) {
      link->setContentsMargins(12, 0, 0, 0);
      l->addWidget(link);
    }
    l->addSpacing(8);
    l->addWidget(Heading("Open Project", c));
    // The four recent-file links start as "Empty" and are named Lab1 to Lab4, matching
    // recent_links[0] to [3].
    const char* names[4] = {"Lab1", "Lab2", "Lab3", "Lab4"};
    for (int i = 0; i < 4; ++i) {
      recent_links[i] = Named(new LinkLabel("Empty", c), names[i]);
      recent_links[i]->setContentsMargins(12, 0, 0, 0);
      l->addWidget(recent_links[i]);
    }
    open_other_link = Named(new LinkLabel("Open Another File", c), "LabOpen");
    open_other_link->setContentsMargins(12, 0, 0, 0);
    l->addWidget(open_other_link);
    l->addStretch(1);
  }
  layout_->addWidget(start_section);

  // Crop Canvas.
  crop_section = Named(new CollapsibleSection("Crop Canvas", 98, true, host), "Crops");
  {
    QWidget* c = crop_section->content();
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Proportions", c);
    crop_ratios = Named(new QComboBox(c), "CropsP");
    crop_ratios->setMaxVisibleItems(9);
    // One item per entry of CropRatios(), in the same order, so combo index i stands for
    // CropRatios()[i].
    for (const CropRatio& r : CropRatios()) {
      crop_ratios->addItem(QString::fromUtf8(r.text.data(), int(r.text.size())));
    }
    label->setBuddy(crop_ratios);
    portrait = Named(new QCheckBox("Portrait", c), "Obrat");
    portrait->setToolTip(QString::fromUtf8("Портретное соотношение"));
    row->addWidget(label);
    row->addWidget(crop_ratios, 1);
    row->addWidget(portrait);
    crop_section->content_layout()->addLayout(row);
    auto* buttons = new QHBoxLayout;
    // Non-ASCII captions are built with fromUtf8 so their bytes are read as UTF-8.
    crop_ok = Named(new QPushButton(QString::fromUtf8("ОК"), c), "Button1");
    crop_cancel = Named(new QPushButton("Cancel", c), "Button2");
    buttons->addStretch(1);
    buttons->addWidget(crop_ok);
    buttons->addWidget(crop_cancel);
    crop_section->content_layout()->addLayout(buttons);
  }
  crop_section->hide();
  layout_->addWidget(crop_section);

  // Card Settings: its content comes from the card wizard.
  card_settings_section =
      Named(new CollapsibleSection("Card Settings", 152, true, host), "SetCard");
  card_settings_section->hide();
  layout_->addWidget(card_settings_section);

  // The trailing stretch takes the spare height, so the sections stay packed at the top when the
  // panel is taller than they are.
  layout_->addStretch(1);
  // These are hidden only after being added to the layout, which leaves the Start Panel as the one
  // section shown at start.
  image_section->hide();
  card_section->hide();
}

namespace {

// Indexed by the CardPage value, so this order must match the enum's.
constexpr const char* kCardPageTitles[] = {"Background", "Selector", "Clip Art", "Greetings"};

}  // namespace

// If the slot already holds a page, that tab is removed. The old page is deleted later by the
// event loop, so it may still be running code when it is replaced. Example: with Background and
// Greetings present, adding ClipArt (k = 2) counts one earlier page (Background, not the empty
// Selector slot), so it is inserted at index 1, between the two.
void SidePanel::SetCardPage(CardPage which, QWidget* page) {
  const int k = static_cast<int>(which);
  // `which` must be one of the four enum values; it indexes pages_ directly.
  if (QWidget* old = pages_[k]) {
    card_pages->removeTab(card_pages->indexOf(old));
    old->deleteLater();
  }
  pages_[k] = page;
  // Its place: after every page of an earlier tab that is already there.
  int index = 0;
  for (int i = 0; i < k; ++i) index += pages_[i] ? 1 : 0;
  card_pages->insertTab(index, page, kCardPageTitles[k]);
}

// nullptr until a page has been set for that tab.
QWidget* SidePanel::card_page(CardPage which) const { return pages_[static_cast<int>(which)]; }

bool SidePanel::HasCardPages() const { return card_pages->count() > 0; }

// Each call appends to the section's layout without removing earlier content, so calling it twice
// stacks both widgets.
void SidePanel::SetCardSettings(QWidget* content) {
  card_settings_section->content_layout()->addWidget(content);
}

}  // namespace velmora
