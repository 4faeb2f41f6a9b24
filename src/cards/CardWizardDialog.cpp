/*
 * Builds the dialog that pairs a card design with a photo: a white header, a thumbnail grid of the
 * folder's designs, a read-only photo field with its load button, and a Next/Close row. Activating
 * a thumbnail or pressing Next both run Next(), which checks the choices and hands them to the
 * owner's `build` hook; "Load New Photo" asks the `ask_photo_name` hook. The grid is filled
 * lazily, on the first showEvent only, guarded by `folder_loaded_`. Any hook left unset makes its
 * step do nothing.
 */
#include "cards/CardWizardDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/DialogButtonRow.h"
#include "widgets/Icons.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

// Thumbnail size in pixels for each design in the grid.
constexpr int kThumbWidth = 105, kThumbHeight = 112;

// The white banner: autoFillBackground is needed for the palette's Window colour to be painted;
// the text takes stretch 1, so the icon keeps its 32 x 32 width.
QFrame* Header(QWidget* parent) {
  auto* header = new QFrame(parent);
  header->setObjectName("Header");
  header->setAutoFillBackground(true);
  QPalette p = header->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  header->setPalette(p);
  header->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(header);
  auto* icon = new QLabel(header);
  icon->setPixmap(VelmoraIcon(IconId::kWizard).pixmap(32, 32));
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(new QLabel("You may create beautiful greeting cards using professional\n"
                            "designed templates. Simply select a card and add your photo.",
                            header),
                 1);
  return header;
}

}  // namespace

CardWizardDialog::CardWizardDialog(QString folder, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)) {
  setObjectName("TCFast");
  setWindowTitle("Cards Templates");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Header(this));

  designs_ = new ThumbnailGrid(this);
  designs_->setObjectName("DAVIS");
  designs_->SetThumbnailSize(kThumbWidth, kThumbHeight);
  designs_->SetFlow(ThumbnailGrid::Flow::kVertical);
  ThumbnailGrid::Style style;
  style.spacing = 10;
  designs_->SetStyle(style);
  designs_->SetTitlesWithExtension(false);
  // The grid gets the fixed size SizeFor(4, 2) reports, so the dialog's size does not depend on
  // how many designs the folder holds.
  designs_->setFixedSize(designs_->SizeFor(4, 2));
  // Activating a thumbnail does the same as pressing Next.
  connect(designs_, &ThumbnailGrid::activated, this, [this] { Next(); });
  layout->addWidget(designs_);

  auto* photo_row = new QHBoxLayout;
  auto* label = new QLabel("Photo File", this);
  photo_ = new QLineEdit(this);
  photo_->setObjectName("Photo");
  // Read-only: the photo changes only through LoadNewPhoto or SetPhoto.
  photo_->setReadOnly(true);
  label->setBuddy(photo_);
  auto* load = new QPushButton("Load New Photo", this);
  load->setObjectName("Button3");
  QFont bold = load->font();
  bold.setBold(true);
  load->setFont(bold);
  load->setAutoDefault(false);  // Enter stays on "Next"
  connect(load, &QPushButton::clicked, this, [this] { LoadNewPhoto(); });
  photo_row->addWidget(label);
  photo_row->addWidget(photo_, 1);
  photo_row->addWidget(load);
  layout->addLayout(photo_row);

  auto* buttons = new DialogButtonRow(this, {{"Next", "Button1", DialogButtonRole::kAction, true},
                                             {"Close", "Button2", DialogButtonRole::kReject}});
  // Next is connected by hand, so the dialog closes with OK only through accept() inside Next().
  connect(buttons->button("Button1"), &QPushButton::clicked, this, [this] { Next(); });
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Accepted comes only from Next() after `build` returned true, so Close or Escape gives false.
bool CardWizardDialog::Run() { return exec() == QDialog::Accepted; }

void CardWizardDialog::LoadFolder() {
  // Later showings keep the grid and its chosen design instead of reading the folder again.
  if (folder_loaded_) return;
  folder_loaded_ = true;
  designs_->SetFolder(folder_, "*.jpg");
}

void CardWizardDialog::showEvent(QShowEvent* event) {
  // Loaded before the base showEvent, so the grid is filled by the time the dialog appears.
  LoadFolder();
  QDialog::showEvent(event);
}

QString CardWizardDialog::ChosenDesign() const { return designs_->ChosenPath(); }
QString CardWizardDialog::photo() const { return photo_->text(); }
void CardWizardDialog::SetPhoto(const QString& path) { photo_->setText(path); }

void CardWizardDialog::LoadNewPhoto() {
  // Without the hook the button does nothing; an empty name (cancelled) keeps the current photo.
  if (!ask_photo_name) return;
  const QString name = ask_photo_name();
  if (!name.isEmpty()) photo_->setText(name);
}

void CardWizardDialog::Next() {
  const QString design = ChosenDesign();
  bool missing = false;
  // Both checks run before returning, so with neither chosen the user gets two messages, the card
  // one first, and `build` is not called.
  if (design.isEmpty()) {
    missing = true;
    if (show_message) show_message("Please select a card.");
  }
  if (photo().isEmpty()) {
    missing = true;
    if (show_message) show_message("Please load a photo.");
  }
  if (missing) return;
  // If `build` is unset or returns false, the dialog stays open with its choices kept.
  if (build && build(design, photo())) accept();
}

}  // namespace velmora
