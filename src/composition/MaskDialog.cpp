#include "composition/MaskDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "composition/Masks.h"
#include "document/UndoRedo.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

constexpr int kThumbnail = 65;
// The grid shows five columns and three rows of masks before it scrolls.
constexpr int kColumns = 5, kRows = 3;

}  // namespace

MaskDialog::MaskDialog(CardDocument& doc, const QString& masks_folder, QWidget* parent)
    : QDialog(parent), doc_(doc), folder_(masks_folder) {
  setObjectName("TMaski");
  setWindowTitle("Mask");
  auto* layout = new QVBoxLayout(this);
  view_ = new ThumbnailGrid(this);
  view_->setObjectName("View");
  view_->SetThumbnailSize(kThumbnail);
  view_->SetFlow(ThumbnailGrid::Flow::kVertical);
  // Mask names are short enough for the 65-pixel cells without their extension.
  view_->SetTitlesWithExtension(false);
  // A cell is the box with room for the 3-pixel frame, the title under it, and the spacing.
  const ThumbnailGrid::Style& style = view_->style();
  const int cell_w = kThumbnail + 2 * (style.frame_width + 1) + style.spacing;
  const int cell_h = cell_w + fontMetrics().height() + 2;
  view_->setMinimumSize(kColumns * cell_w + style.spacing + 2 * view_->frameWidth() +
                            view_->verticalScrollBar()->sizeHint().width(),
                        kRows * cell_h + style.spacing + 2 * view_->frameWidth());
  layout->addWidget(view_, 1);

  auto* bottom = new QHBoxLayout;
  invert_ = new QCheckBox("Invert Mask", this);
  invert_->setObjectName("Obrat");
  bottom->addWidget(invert_);
  bottom->addStretch(1);
  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button2", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button4", DialogButtonRole::kReject}});
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  run_command = [this](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Velmora", QString::fromStdString(e.what()));
    }
  };
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &MaskDialog::Preview);
  connect(buttons->button("Button2"), &QPushButton::clicked, this, &MaskDialog::Ok);
  connect(view_, &ThumbnailGrid::activated, this, &MaskDialog::Preview);
}

bool MaskDialog::Run() {
  Activate();
  return exec() == QDialog::Accepted;
}

void MaskDialog::Activate() { snapshot_.Take(doc_); }

bool MaskDialog::invert() const { return invert_->isChecked(); }

void MaskDialog::set_invert(bool on) { invert_->setChecked(on); }

void MaskDialog::ApplyChosenMask() {
  const QString path = view_->ChosenPath();
  if (path.isEmpty()) return;
  const bool inverted = invert();
  run_command([this, path, inverted] { AppplyMask(doc_, path.toStdString(), inverted); });
}

// The mask replaces the alpha channel whole, so an earlier preview leaves no trace and the
// layer is not restored first.
void MaskDialog::Preview() { ApplyChosenMask(); }

void MaskDialog::Ok() {
  RestoreTarget(doc_, snapshot_);
  snapshot_.Clear();
  RememberEffect(doc_);
  ApplyChosenMask();
  done(QDialog::Accepted);
}

void MaskDialog::Cancel() { done(QDialog::Rejected); }

void MaskDialog::done(int result) {
  // Closing by the frame keeps the last preview: the snapshot is not used.
  if (result != QDialog::Accepted && !closing_by_frame_) RestoreTarget(doc_, snapshot_);
  snapshot_.Clear();
  QDialog::done(result);
}

void MaskDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (folder_listed_) return;
  folder_listed_ = true;
  view_->SetFolder(folder_);
  view_->ChooseIndex(0);
}

void MaskDialog::closeEvent(QCloseEvent* event) {
  closing_by_frame_ = true;
  QDialog::closeEvent(event);
  closing_by_frame_ = false;
}

}  // namespace velmora
