/*
 * Builds the Picture Frame dialog on PreviewDialog: a thumbnail grid of frame tiles, a size spin
 * box, a fit check box and a Preview, OK and Cancel row. Draw frames the document's target with
 * the chosen tile and the set size, then fits the window if asked. RememberStep chooses the undo
 * record by whether a bitmap layer is selected. The folder is listed on the first showEvent only,
 * and its first tile is chosen then.
 */
#include "composition/FrameDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "composition/Frames.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

constexpr int kThumbnail = 40;
constexpr int kDefaultPercent = 10;
// The grid shows six columns and four rows of tiles before it scrolls.
constexpr int kColumns = 6, kRows = 4;

}  // namespace

FrameDialog::FrameDialog(CardDocument& doc, const QString& frames_folder, QWidget* parent)
    : PreviewDialog(doc, parent), folder_(frames_folder) {
  setObjectName("TFrama");
  setWindowTitle("Picture Frame");
  auto* layout = new QVBoxLayout(this);
  view_ = new ThumbnailGrid(this);
  view_->setObjectName("FView");
  view_->SetThumbnailSize(kThumbnail);
  view_->SetFlow(ThumbnailGrid::Flow::kVertical);
  view_->SetTitlesWithExtension(false);
  // The minimum size comes from the grid itself, so six columns and four rows of 40-pixel tiles
  // fit without scrolling.
  view_->setMinimumSize(view_->SizeFor(kColumns, kRows));
  layout->addWidget(view_, 1);

  auto* settings = new QHBoxLayout;
  auto* label = new QLabel("Frame Size", this);
  size_ = new QSpinBox(this);
  size_->setObjectName("Dal");
  // The range uses the same bounds that FramedBitmap and the frame step check, so the spin box
  // cannot offer a size they refuse.
  size_->setRange(kMinFramePercent, kMaxFramePercent);
  size_->setValue(kDefaultPercent);
  // The form's edit and up-down are one control here; the edit keeps its own name.
  if (auto* edit = size_->findChild<QLineEdit*>()) edit->setObjectName("Edit2");
  label->setBuddy(size_);
  fit_ = new QCheckBox("Fit To Page", this);
  fit_->setObjectName("FITA");
  fit_->setChecked(true);
  settings->addWidget(label);
  settings->addWidget(size_);
  settings->addSpacing(16);
  settings->addWidget(fit_);
  settings->addStretch(1);
  layout->addLayout(settings);

  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button4", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  layout->addWidget(buttons);
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &FrameDialog::Preview);
  connect(buttons->button("Button4"), &QPushButton::clicked, this, &FrameDialog::Ok);
}

int FrameDialog::frame_percent() const { return size_->value(); }
void FrameDialog::set_frame_percent(int percent) { size_->setValue(percent); }
bool FrameDialog::fit_to_page() const { return fit_->isChecked(); }
void FrameDialog::set_fit_to_page(bool on) { fit_->setChecked(on); }

void FrameDialog::Draw() {
  const QString path = view_->ChosenPath();
  // Without a chosen tile the error is thrown before anything is loaded or drawn.
  if (path.isEmpty()) throw Error("Please choose a frame first.");
  BuildFrame(document(), LoadPicture(path.toStdString()), frame_percent());
  // fit_to_window is set by the window and may be empty, so it is tested before it is called.
  if (fit_to_page() && fit_to_window) fit_to_window();
}

void FrameDialog::RememberStep() {
  // A selected bitmap layer gets a geometry record, because framing changes both its bitmap size
  // and its location on the card; anything else gets an effect record.
  if (document().SelectedBitmap()) {
    RememberGeometry(document());
  } else {
    RememberEffect(document());
  }
}

void FrameDialog::showEvent(QShowEvent* event) {
  PreviewDialog::showEvent(event);
  // The flag keeps the folder from being listed again on later shows, so the chosen tile and grid
  // position stay between uses.
  if (folder_listed_) return;
  folder_listed_ = true;
  view_->SetFolder(folder_);
  view_->ChooseIndex(0);
}

}  // namespace velmora
