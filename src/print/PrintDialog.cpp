/*
 * Previews one picture on a sheet sized for the chosen printer or PDF target, lets the user place
 * and size it, and sends it to print. Run points picture_ at the caller's bitmap only while exec
 * runs, and showEvent calls Activate once per opening. Activate fills the target list, then
 * SetPage rebuilds page_doc_'s blank sheet and fits the view to it, and SetLayer puts the picture
 * layer where the chosen placement wants it. Typing, dragging and the placement buttons all go
 * through fields_ and the print:: size helpers, and Custom placement keeps its rectangle in
 * custom_rect_. Print hands the layer's bitmap to a PDF or printer job, and done empties the page
 * document and clears active_ however the dialog closes.
 */
#include "print/PrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <exception>

#include "widgets/DialogButtonRow.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

using print::Placement;

constexpr int kViewWidth = 321, kViewHeight = 361;
// Qt reports wheel rotation in eighths of a degree, and one standard notch is 120 of them.
constexpr int kWheelNotch = 120;

// The sheet's view: the wheel zooms by the print dialog's steps, and the fold lines of a folded
// card are drawn over the sheet (on screen only, never printed).
class PageView : public LayerView {
 public:
  using LayerView::LayerView;

  // Called once per whole notch, with true when the wheel turned away from the user (positive
  // angleDelta).
  std::function<void(bool in)> on_wheel;
  // The sheet's size, and sheet pixels of the vertical and horizontal fold lines (none: -1).
  IntSize sheet;
  // -1 means no line; paintEvent draws nothing extra when both are -1.
  int fold_x = -1, fold_y = -1;

 protected:
  // High-resolution wheels send deltas below one notch, so they are summed until a whole notch
  // builds up. For example, 60 then 60 makes 120, which gives one step and leaves 0.
  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    // A reversal drops the leftover from the other direction. With 40 left over, a delta of -200
    // resets to 0 first, so the sum is -200, which truncates to -1 step and leaves -80.
    if ((delta > 0) != (wheel_delta_ > 0)) wheel_delta_ = 0;
    wheel_delta_ += delta;
    const int steps = wheel_delta_ / kWheelNotch;
    wheel_delta_ -= steps * kWheelNotch;
    // Whole notches are consumed even when no handler is set.
    for (int i = 0; i < std::abs(steps) && on_wheel; ++i) on_wheel(steps > 0);
  }

  void paintEvent(QPaintEvent* event) override {
    LayerView::paintEvent(event);
    if (fold_x < 0 && fold_y < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
    // The ends of each line are the sheet's corners mapped into view coordinates, so the dashes
    // stop at the sheet's edges at any zoom or scroll.
    const ViewMapping m = Mapping();
    const FloatPoint a = m.ToView({0, 0});
    const FloatPoint b = m.ToView({double(sheet.width), double(sheet.height)});
    if (fold_x >= 0) {
      const double x = m.ToView({double(fold_x), 0}).x;
      painter.drawLine(QPointF(x, a.y), QPointF(x, b.y));
    }
    if (fold_y >= 0) {
      const double y = m.ToView({0, double(fold_y)}).y;
      painter.drawLine(QPointF(a.x, y), QPointF(b.x, y));
    }
  }

 private:
  int wheel_delta_ = 0;
};

// Turns a drag handle into print::kDrag edge bits, where a corner sets two bits. A body drag is a
// move and gives kDragNone, which Resizing ignores.
unsigned EdgesOf(DragHandle h) {
  switch (h) {
    case DragHandle::kLeft:
      return print::kDragLeft;
    case DragHandle::kTop:
      return print::kDragTop;
    case DragHandle::kRight:
      return print::kDragRight;
    case DragHandle::kBottom:
      return print::kDragBottom;
    case DragHandle::kTopLeft:
      return print::kDragTop | print::kDragLeft;
    case DragHandle::kTopRight:
      return print::kDragTop | print::kDragRight;
    case DragHandle::kBottomLeft:
      return print::kDragBottom | print::kDragLeft;
    case DragHandle::kBottomRight:
      return print::kDragBottom | print::kDragRight;
    case DragHandle::kBody:
      break;
  }
  return print::kDragNone;
}

// The card turned half a turn, as the front of a quarter-fold card prints.
Bitmap32 Turned(const Bitmap32& picture) {
  // Reversing all PixelCount pixels from Bits() as one run swaps pixel i with pixel count-1-i. For
  // 2×2 pixels stored row after row, ABCD becomes DCBA.
  Bitmap32 turned = picture;
  Color32* first = turned.Bits();
  std::reverse(first, first + turned.PixelCount());
  return turned;
}

QRadioButton* Radio(const char* text, const char* name, QWidget* parent) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  return radio;
}

}  // namespace

PrintDialog::PrintDialog(QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("TVLMPrint");
  setWindowTitle("Print");
  setSizeGripEnabled(true);

  // view_ holds the base type but is always this PageView, which the static_casts in later methods
  // depend on.
  auto* page_view = new PageView(page_doc_, this);
  view_ = page_view;
  view_->setObjectName("PrintView");
  view_->setMinimumSize(kViewWidth, kViewHeight);
  view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  view_->SetBackground({false, 0xFF808080});
  // A click on the picture selects it; anywhere else the handles stay on it.
  view_->on_click = [this](Layer* hit, Qt::MouseButton) {
    if (hit) page_doc_.SelectLayer(hit);
  };
  // Resizing may overwrite proposed in place, and the view then uses the rewritten rectangle.
  view_->on_resize = [this](const FloatRect& old_rect, FloatRect& proposed, DragHandle handle,
                            bool ctrl) { Resizing(old_rect, proposed, EdgesOf(handle), ctrl); };
  view_->on_drag_finished = [this] { DragFinished(); };
  page_view->on_wheel = [this](bool in) { ZoomWheel(in); };

  scale_ = new QComboBox(this);
  scale_->setObjectName("ScaleCombo");
  scale_->setEditable(true);
  scale_->setInsertPolicy(QComboBox::NoInsert);
  scale_->addItems({"1%", "2%", "3%", "5%", "7%", "10%", "15%", "25%", "50%", "75%", "100%"});
  scale_->setMaxVisibleItems(9);
  // textEdited fires only for user typing, not for setText, so the text written by ShowScaleText
  // and ScaleTextEdited does not come back here.
  connect(scale_->lineEdit(), &QLineEdit::textEdited, this, &PrintDialog::ScaleTextEdited);
  connect(scale_, &QComboBox::textActivated, this, &PrintDialog::ScaleTextEdited);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("Prog");
  // The print job's step callback in Print sets this value; it is set back to 0 on each Activate.
  progress_->setRange(0, 5);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  auto* printer_box = new QGroupBox("Printer", this);
  printers_ = new QComboBox(printer_box);
  printers_->setObjectName("MyPrinters");
  printers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  printers_->setMinimumContentsLength(16);
  // Before Activate, the choice is only remembered, because there is no picture or page to rebuild
  // yet.
  connect(printers_, &QComboBox::activated, this, [this] {
    current_target_ = printers_->currentText().toStdString();
    if (!active_) return;
    SetPage();
    SetLayer();
  });
  copies_ = new QSpinBox(printer_box);
  copies_->setObjectName("UpDown3");
  copies_->setRange(1, 2000);
  copies_->setValue(1);
  if (auto* edit = copies_->findChild<QLineEdit*>()) edit->setObjectName("Edit1");
  setup_ = new QPushButton("Setup", printer_box);
  setup_->setObjectName("Button3");
  setup_->setAutoDefault(false);
  connect(setup_, &QPushButton::clicked, this, &PrintDialog::Setup);
  auto* printer_form = new QFormLayout(printer_box);
  auto* copies_row = new QHBoxLayout;
  copies_row->addWidget(copies_);
  copies_row->addStretch();
  copies_row->addWidget(setup_);
  printer_form->addRow(printers_);
  printer_form->addRow("Copies", copies_row);

  auto* orientation_box = new QGroupBox("Orientation", this);
  book_ = Radio("Book", "Book", orientation_box);
  album_ = Radio("Album", "Album", orientation_box);
  book_->setChecked(true);
  auto* orientation_row = new QHBoxLayout(orientation_box);
  orientation_row->addWidget(book_);
  orientation_row->addWidget(album_);
  orientation_row->addStretch();
  // SetPage empties the page document, so SetLayer must follow it to put the picture back.
  for (QRadioButton* radio : {book_, album_}) {
    connect(radio, &QRadioButton::clicked, this, [this] {
      SetPage();
      SetLayer();
    });
  }

  auto* size_box = new QGroupBox("Image Size", this);
  auto* size_column = new QVBoxLayout(size_box);
  placements_ = {Radio("Actual Size", "Orig", size_box),
                 Radio("Fit To Page", "Fit", size_box),
                 Radio("Stretch To Page", "Fill", size_box),
                 Radio("Custom", "Custom", size_box),
                 Radio("Half-Fold Card", "HalfFold", size_box),
                 Radio("Quarter-Fold Card", "QuarterFold", size_box)};
  placements_[0]->setChecked(true);
  for (QRadioButton* radio : placements_) {
    size_column->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this, [this, radio] {
      // Choosing Stretch turns Keep Proportions off, so later typed or dragged sizes are not held
      // to the picture's ratio.
      if (radio == placements_[int(Placement::kStretch)]) keep_->setChecked(false);
      SetLayer();
    });
  }

  auto* exact_box = new QGroupBox("Exact Size", this);
  width_ = new QLineEdit(exact_box);
  width_->setObjectName("ImageWidth");
  height_ = new QLineEdit(exact_box);
  height_->setObjectName("ImageHeight");
  connect(width_, &QLineEdit::textEdited, this, [this](const QString& t) { TypeSize(true, t); });
  connect(height_, &QLineEdit::textEdited, this, [this](const QString& t) { TypeSize(false, t); });
  unit_ = new QComboBox(exact_box);
  unit_->setObjectName("Mera");
  // Index 0 is centimetres and index 1 is inches, as Rules reads them.
  unit_->addItems({"Sm", "Inches"});
  // Before Activate the fields hold no page size, so a unit change is not shown.
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] {
    if (active_) ShowSizeFields();
  });
  keep_ = new QCheckBox("Keep Proportions", exact_box);
  keep_->setObjectName("propos");
  keep_->setChecked(true);
  auto* exact_form = new QFormLayout(exact_box);
  exact_form->addRow("Width", width_);
  exact_form->addRow("Height", height_);
  exact_form->addRow(unit_);
  exact_form->addRow(keep_);

  auto* scale_row = new QHBoxLayout;
  scale_row->addWidget(new QLabel("Scale", this));
  scale_row->addWidget(scale_, 1);

  auto* controls = new QVBoxLayout;
  controls->addLayout(scale_row);
  controls->addWidget(printer_box);
  controls->addWidget(orientation_box);
  controls->addWidget(size_box);
  controls->addWidget(exact_box);
  controls->addStretch();
  controls->addWidget(progress_);

  auto* body = new QHBoxLayout;
  body->addWidget(view_, 1);
  body->addLayout(controls);
  auto* buttons = new DialogButtonRow(this, {{"Print", "Button1", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  connect(buttons->button("Button1"), &QPushButton::clicked, this, &PrintDialog::Print);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);

  // These defaults can be replaced or cleared; every use checks that the function is set before
  // calling it.
  ask_pdf_name = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(this, "Print to PDF file", suggested, "PDF files (*.pdf)");
  };
  run_setup = [this](QPrinter& p) {
    QPageSetupDialog dialog(&p, this);
    return dialog.exec() == QDialog::Accepted;
  };
  show_error = [this](const QString& text) { QMessageBox::critical(this, "Velmora", text); };
}

// Members are destroyed before the QDialog base deletes its child widgets. Without this delete,
// the view would still exist after page_doc_ is gone.
PrintDialog::~PrintDialog() {
  // The view observes the dialog's document: it goes first.
  delete view_;
}

// The picture must outlive this call. picture_ is cleared afterwards so nothing keeps pointing at
// it, and the result is true only when Print reached accept.
bool PrintDialog::Run(const Bitmap32& picture, const QString& name) {
  picture_ = &picture;
  name_ = name;
  const bool printed = exec() == QDialog::Accepted;
  picture_ = nullptr;
  return printed;
}

// showEvent runs on every show; active_ stays true until done, so Activate runs once per exec.
void PrintDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once per opening, when the view has its size.
  if (!active_ && picture_) Activate();
}

// The order matters: targets come first, then the sheet (SetPage), then the picture on it
// (SetLayer, which reads page_), then the scale text, which SetPage has just changed.
void PrintDialog::Activate() {
  active_ = true;
  progress_->setValue(0);
  const std::vector<std::string> targets = print::PrintTargets();
  printers_->clear();
  for (const std::string& t : targets) printers_->addItem(QString::fromStdString(t));
  // The printer chosen last stays current; the first entry until the user chose one.
  const int current = printers_->findText(QString::fromStdString(current_target_));
  // findText gives -1 for a name not in the list, so the first entry is chosen. With an empty
  // list, current_target_ becomes empty text.
  printers_->setCurrentIndex(std::max(0, current));
  current_target_ = printers_->currentText().toStdString();
  {
    // active_ is already true here, so without the blocker the unit handler would run
    // ShowSizeFields before any page exists.
    const QSignalBlocker block(unit_);
    unit_->setCurrentIndex(0);
  }
  SetPage();
  SetLayer();
  ShowScaleText();
}

// Index i becomes Placement(i), so placements_ must be built in the enum's order, as the
// constructor does. The fallback is kActual when no button is checked.
print::Placement PrintDialog::placement() const {
  for (size_t i = 0; i < placements_.size(); ++i) {
    if (placements_[i]->isChecked()) return Placement(i);
  }
  return Placement::kActual;
}

std::vector<std::string> PrintDialog::printer_entries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < printers_->count(); ++i)
    entries.push_back(printers_->itemText(i).toStdString());
  return entries;
}

// Emitting activated runs the same handler as a user's pick: it stores the target and rebuilds the
// page. The function returns false when the entry is not listed.
bool PrintDialog::ChoosePrinter(const std::string& entry) {
  const int index = printers_->findText(QString::fromStdString(entry));
  if (index < 0) return false;
  printers_->setCurrentIndex(index);
  emit printers_->activated(index);
  return true;
}

print::SizeRules PrintDialog::Rules() const {
  print::SizeRules rules;
  if (picture_) rules.picture = {picture_->width(), picture_->height()};
  rules.unit =
      unit_->currentIndex() == 1 ? print::SizeUnit::kInches : print::SizeUnit::kCentimetres;
  rules.dpi = page_.dpi;
  rules.keep_proportions = keep_->isChecked();
  return rules;
}

// The page document holds at most the one picture layer, at index 0. After ResetDocument there is
// none.
Layer* PrintDialog::PictureLayer() {
  return page_doc_.LayerCount() > 0 ? &page_doc_.LayerAt(0) : nullptr;
}

// The sheet's layers are lost here, so every caller follows with SetLayer.
void PrintDialog::SetPage() {
  page_ = print::SelectTarget(*printer_, current_target_, album_->isChecked());
  page_doc_.ResetDocument(false);
  page_doc_.MutableBaseImage() = print::MakePageBitmap(page_.page);
  page_doc_.Changed();
  static_cast<PageView*>(view_)->sheet = page_.page;
  const QSize client = view_->maximumViewportSize();
  view_->SetScale(print::PreviewFitScale(page_.page, {client.width(), client.height()}));
}

// The page is emptied first, so there is never more than one picture layer. A quarter-fold front
// gets the half-turned copy.
void PrintDialog::PlacePicture(const FloatRect& rect, bool turned) {
  page_doc_.ResetDocument(false);
  turned_ = turned;
  BitmapLayer& layer =
      page_doc_.AppendBitmapLayer(turned ? Turned(*picture_) : *picture_, Location::FromRect(rect));
  page_doc_.SelectLayer(&layer);
  fields_.rect = rect;
}

void PrintDialog::SetLayer() {
  if (!picture_) return;
  const Placement chosen = placement();
  auto* page_view = static_cast<PageView*>(view_);
  const IntSize page = page_.page;
  const IntRect front = print::FrontPanel(chosen, page);
  // A quarter fold shows both middle lines. A half fold shows only the line on the axis where its
  // front panel does not start at 0: for a sheet 2480 wide whose front starts at x 1240, fold_x is
  // 1240.
  page_view->fold_x =
      chosen == Placement::kQuarterFold || (chosen == Placement::kHalfFold && front.left > 0)
          ? page.width / 2
          : -1;
  page_view->fold_y =
      chosen == Placement::kQuarterFold || (chosen == Placement::kHalfFold && front.top > 0)
          ? page.height / 2
          : -1;
  // A custom picture keeps its place across SetLayer calls; the other placements are worked out
  // again around the view's centre.
  if (chosen == Placement::kCustom) {
    // A rebuilt page lost the picture: it goes back to the last custom rectangle.
    if (!PictureLayer()) PlacePicture(custom_rect_, custom_turned_);
  } else {
    const QPoint c = view_->ViewCentre();
    const print::PlacedPicture placed = print::Place(
        chosen, page, {picture_->width(), picture_->height()}, {double(c.x()), double(c.y())});
    PlacePicture(placed.rect, placed.upside_down);
  }
  ShowSizeFields();
  view_->viewport()->update();
}

// The current field texts go in with fields_, and ShowSize may change the rectangle, which is then
// applied to the layer.
void PrintDialog::ShowSizeFields() {
  fields_.width = width_->text().toStdString();
  fields_.height = height_->text().toStdString();
  fields_ = print::ShowSize(fields_, Rules());
  width_->setText(QString::fromStdString(fields_.width));
  height_->setText(QString::fromStdString(fields_.height));
  if (Layer* layer = PictureLayer()) {
    page_doc_.SetLayerLocation(*layer, Location::FromRect(fields_.rect));
  }
  if (placement() == Placement::kCustom) {
    custom_rect_ = fields_.rect;
    custom_turned_ = turned_;
  }
}

void PrintDialog::TypeSize(bool width, const QString& text) {
  if (!active_) return;
  // The typed field is not rewritten, so the cursor and partial input stay as the user left them.
  fields_ = width ? print::TypeWidth(fields_, text.toStdString(), Rules())
                  : print::TypeHeight(fields_, text.toStdString(), Rules());
  // The other field follows; the typed one keeps what the user typed.
  (width ? height_ : width_)
      ->setText(QString::fromStdString(width ? fields_.height : fields_.width));
  page_doc_.SelectLayer(nullptr);
  if (Layer* layer = PictureLayer()) {
    page_doc_.SetLayerLocation(*layer, Location::FromRect(fields_.rect));
    page_doc_.SelectLayer(layer);
  }
  if (placement() == Placement::kCustom) {
    custom_rect_ = fields_.rect;
    custom_turned_ = turned_;
  }
}

// Runs on each drag step. Any resize switches to Custom and drops the fold lines, because the
// picture no longer fits a card panel.
void PrintDialog::Resizing(const FloatRect& old_rect, FloatRect& proposed, unsigned edges,
                           bool ctrl) {
  if (!picture_ || edges == print::kDragNone) return;
  proposed = print::ResizePicture(old_rect, proposed, edges, ctrl, keep_->isChecked(),
                                  {picture_->width(), picture_->height()});
  placements_[int(Placement::kCustom)]->setChecked(true);
  static_cast<PageView*>(view_)->fold_x = -1;
  static_cast<PageView*>(view_)->fold_y = -1;
  fields_.rect = proposed;
  fields_.width = width_->text().toStdString();
  fields_.height = height_->text().toStdString();
  fields_ = print::ShowSize(fields_, Rules());
  width_->setText(QString::fromStdString(fields_.width));
  height_->setText(QString::fromStdString(fields_.height));
  // proposed ends as the rectangle the size fields show, so the view and the fields agree.
  proposed = fields_.rect;
  custom_rect_ = fields_.rect;
  custom_turned_ = turned_;
}

// After a resize, fields_.rect already equals the layer's place, so the early return leaves it
// alone; only a move reaches the update.
void PrintDialog::DragFinished() {
  // A move changes the place, not the size: the fields stay.
  Layer* layer = PictureLayer();
  if (!layer || layer->location() == Location::FromRect(fields_.rect)) return;
  fields_.rect = layer->location().ToRect();
  if (placement() == Placement::kCustom) custom_rect_ = fields_.rect;
}

void PrintDialog::ZoomWheel(bool in) {
  view_->SetScale(in ? print::WheelIn(view_->scale()) : print::WheelOut(view_->scale()));
}

void PrintDialog::ScaleTextEdited(const QString& text) {
  const auto read = print::ReadScaleText(text.toStdString(), view_->scale());
  // Text that ReadScaleText rejects leaves the scale and the text unchanged.
  if (!read) return;
  view_->SetScale(read->scale);
  QLineEdit* edit = scale_->lineEdit();
  edit->setText(QString::fromStdString(read->text));
  // The cursor goes one place before the end of the rewritten text.
  edit->setCursorPosition(int(read->text.size()) - 1);
}

void PrintDialog::ShowScaleText() {
  // Example: a scale of 0.125 gives 12.5, which rounds half-even to 12 and shows "12%".
  scale_->lineEdit()->setText(QString::number(RoundHalfEvenInt(view_->scale() * 100)) + "%");
}

void PrintDialog::Setup() {
  // run_setup returns false on cancel. Orientation is taken from the printer even before Activate,
  // but the page is rebuilt only when active.
  if (!run_setup || !run_setup(*printer_)) return;
  TakePrinterOrientation();
  if (!active_) return;
  SetPage();
  SetLayer();
}

void PrintDialog::TakePrinterOrientation() {
  (printer_->pageLayout().orientation() == QPageLayout::Landscape ? album_ : book_)
      ->setChecked(true);
}

void PrintDialog::Print() {
  if (!active_ || !picture_) return;
  const Layer* layer = PictureLayer();
  if (!layer || !layer->AsBitmap()) return;
  const bool pdf = current_target_ == print::kPdfTarget;
  QString path;
  if (pdf) {
    QString suggested = name_.isEmpty() ? QString("Card") : name_;
    // "Card" becomes "Card.pdf", while "photo.PDF" is kept as it is. A cancelled file dialog gives
    // an empty path, and the dialog stays open.
    if (!suggested.endsWith(".pdf", Qt::CaseInsensitive)) suggested += ".pdf";
    path = ask_pdf_name ? ask_pdf_name(suggested) : QString();
    if (path.isEmpty()) return;
  }
  // The layer's bitmap is already turned for a quarter-fold front.
  const print::PlacedPicture placed{fields_.rect, false};
  const auto step = [this](int n) {
    progress_->setValue(n);
    progress_->repaint();
  };
  // The preview's sheet gives its memory up to the job (shown empty meanwhile), and comes back
  // when the job fails and the dialog stays open.
  page_doc_.MutableBaseImage() = Bitmap32();
  page_doc_.Changed();
  try {
    if (pdf) {
      print::PrintToPdf({path.toStdString(), page_.page, page_.dpi, copies_->value()},
                        layer->AsBitmap()->bitmap(), placed, step);
    } else {
      print::PrintOnPrinter(*printer_, layer->AsBitmap()->bitmap(), placed, copies_->value(), step);
    }
  } catch (const std::exception& e) {
    page_doc_.MutableBaseImage() = print::MakePageBitmap(page_.page);
    page_doc_.Changed();
    if (show_error) show_error(QString::fromStdString(e.what()));
    return;
  }
  // The dialog is accepted only when the job finished without throwing.
  accept();
}

// done covers Print's accept, Cancel and a closed window alike, and clearing active_ lets the next
// showEvent run Activate again.
void PrintDialog::done(int result) {
  // However the dialog closes: the sheet-sized pictures and the page view's layers are freed.
  page_doc_.ResetDocument(false);
  page_doc_.MutableBaseImage() = Bitmap32();
  page_doc_.Changed();
  active_ = false;
  QDialog::done(result);
}

}  // namespace velmora
