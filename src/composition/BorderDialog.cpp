/*
 * Builds the "Add Borders" dialog and turns its controls into a BorderStyle for PreviewDialog's
 * preview loop. The constructor lays out both groups and ties the contour's maximum to the border
 * width. It wires Preview and OK to the base class. The pattern icon list is filled once, on the
 * first show. Draw reads Settings, loads the chosen pattern only for an ornate border, and applies
 * it to the document. RememberStep picks the undo kind from the snapshot's target.
 */
#include "composition/BorderDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/UndoRedo.h"
#include "graphics/Draw.h"
#include "imageio/PictureIO.h"
#include "widgets/ColorButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailLoads.h"

namespace velmora {
namespace {

// Edge of each square pattern icon in pixels, used both for the icon bitmap and for the list's
// icon size.
constexpr int kIcon = 16;
// The list shows its 38 icons in a few rows without scrolling.
constexpr int kListColumns = 10, kListRows = 4;

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(low, high);
  box->setValue(value);
  // Room for "1000" and the arrows, without stretching over the dialog.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance("00000") + 40);
  return box;
}

// The pattern drawn at (2w - 1) x (2h - 1) from the icon's top-left corner, cut at its edges.
QIcon PatternIcon(const Bitmap32& pattern) {
  // The icon is drawn with nearest filtering, so an 8 x 8 pattern fills 0..15 both ways and pixels
  // beyond 16 are clipped.
  Bitmap32 icon(kIcon, kIcon);
  const IntRect place{0, 0, 2 * pattern.width() - 1, 2 * pattern.height() - 1};
  StretchDraw(icon, place, icon.BoundsRect(), pattern, pattern.BoundsRect(),
              {DrawMode::kOpaque, 255, StretchFilter::kNearest});
  return QIcon(QPixmap::fromImage(ToQImage(icon)));
}

}  // namespace

BorderDialog::BorderDialog(CardDocument& doc, const QString& patterns_folder, QWidget* parent)
    : PreviewDialog(doc, parent), folder_(patterns_folder) {
  // Starting values come from BorderStyle's defaults: width 20, contour 3, so the contour range
  // starts at 0 to 19.
  const BorderStyle defaults;
  setObjectName("TSbor");
  setWindowTitle("Add Borders");
  auto* layout = new QVBoxLayout(this);

  auto* border = new QGroupBox("Border Settings", this);
  auto* border_layout = new QVBoxLayout(border);
  auto* border_form = new QFormLayout;
  border_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  width_ = NumberBox(border, "Wd", kMinBorderWidth, kMaxBorderWidth, defaults.width);
  border_form->addRow("Width", width_);
  colour_ = new ColorButton(defaults.colour, border);
  colour_->setObjectName("SpeedButton4");
  border_form->addRow("Color", colour_);
  border_layout->addLayout(border_form);
  ornate_ = new QCheckBox("Ornate Border", border);
  ornate_->setObjectName("CheckBox1");
  border_layout->addWidget(ornate_);
  patterns_ = new QListWidget(border);
  patterns_->setObjectName("ListView1");
  patterns_->setViewMode(QListView::IconMode);
  patterns_->setIconSize(QSize(kIcon, kIcon));
  patterns_->setMovement(QListView::Static);
  patterns_->setResizeMode(QListView::Adjust);
  patterns_->setWrapping(true);
  // A cell is as wide as the wider of the icon and the label "38", the longest of the numbers,
  // plus 20 pixels of padding; its height holds the icon, one text line and 8 pixels.
  const int cell = std::max(kIcon, fontMetrics().horizontalAdvance("38")) + 20;
  patterns_->setGridSize(QSize(cell, kIcon + fontMetrics().height() + 8));
  // Room for kListColumns by kListRows cells plus the frame on both sides and 4 spare pixels, so
  // all 38 items fit in 10 x 4 = 40 cells.
  patterns_->setMinimumSize(
      kListColumns * cell + 2 * patterns_->frameWidth() + 4,
      kListRows * patterns_->gridSize().height() + 2 * patterns_->frameWidth() + 4);
  border_layout->addWidget(patterns_, 1);
  layout->addWidget(border, 1);

  auto* contour = new QGroupBox("Inner Contour", this);
  auto* contour_form = new QFormLayout(contour);
  contour_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // The maximum is set from the default width here because the valueChanged link below only acts
  // on later changes.
  contour_ = NumberBox(contour, "Cont", 0, defaults.width - 1, defaults.contour);
  contour_form->addRow("Width", contour_);
  contour_colour_ = new ColorButton(defaults.contour_colour, contour);
  contour_colour_->setObjectName("SpeedButton1");
  contour_form->addRow("Color", contour_colour_);
  layout->addWidget(contour);

  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button1", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  layout->addWidget(buttons);

  // The contour must stay inside the band: its maximum follows the width (a larger value is
  // clamped down by the spin box).
  connect(width_, &QSpinBox::valueChanged, this, [this](int w) { contour_->setMaximum(w - 1); });
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &BorderDialog::Preview);
  connect(buttons->button("Button1"), &QPushButton::clicked, this, &BorderDialog::Ok);
}

void BorderDialog::BuildPatternList() {
  // The flag is set before loading, so a load that fails is not tried again on a later show; the
  // list then stays empty.
  if (list_built_) return;
  list_built_ = true;
  std::vector<QIcon> icons;
  // The loop ends at the first pattern whose loading throws, so `icons` is then shorter than
  // kBorderPatternCount.
  run_command([this, &icons] {
    for (int n = 1; n <= kBorderPatternCount; ++n) {
      icons.push_back(PatternIcon(LoadPicture(BorderPatternPath(folder_.toStdString(), n))));
    }
  });
  // Items are added only when every pattern loaded, so a failed load leaves the list empty rather
  // than partly filled.
  if (int(icons.size()) != kBorderPatternCount) return;  // stopped at a file: no items
  for (int i = 0; i < kBorderPatternCount; ++i) {
    // Row i is labelled i + 1, which is the mapping PatternNumber relies on.
    patterns_->addItem(new QListWidgetItem(icons[i], QString::number(i + 1)));
  }
}

BorderStyle BorderDialog::Settings() const {
  BorderStyle style;
  style.width = width_->value();
  style.contour = contour_->value();
  style.colour = colour_->color();
  style.contour_colour = contour_colour_->color();
  style.ornate = ornate_->isChecked();
  return style;
}

int BorderDialog::PatternNumber() const {
  const QList<QListWidgetItem*> selected = patterns_->selectedItems();
  // The row is 0-based, so row 4 gives pattern 5; no selection, which includes an empty list,
  // gives pattern 1.
  return selected.isEmpty() ? 1 : patterns_->row(selected.first()) + 1;
}

void BorderDialog::Draw() {
  BorderStyle style = Settings();
  // The pattern file is read again on every Draw. A missing file gives an empty pattern, which
  // leaves the band transparent black.
  if (style.ornate) style.pattern = LoadBorderPattern(folder_.toStdString(), PatternNumber());
  ApplyBorders(document(), style);
}

void BorderDialog::RememberStep() {
  // A layer's rectangle grows by twice the width, so its change is kept as geometry; the base
  // image only changes its pixels.
  if (snapshot().is_layer()) {
    RememberGeometry(document());
  } else {
    RememberEffect(document());
  }
}

void BorderDialog::showEvent(QShowEvent* event) {
  PreviewDialog::showEvent(event);
  // Called after the base class has handled the show; only the first call builds anything.
  BuildPatternList();
  // The first item has the focus but is not selected, so an untouched list means pattern 1.
  if (patterns_->count() > 0 && patterns_->selectedItems().isEmpty()) {
    // NoUpdate makes item 0 current without selecting it, so PatternNumber still falls back to 1.
    patterns_->selectionModel()->setCurrentIndex(patterns_->model()->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
  }
}

}  // namespace velmora
