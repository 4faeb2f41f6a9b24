#include "composition/CropLayerDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "composition/CropLayer.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

constexpr int kViewWidth = 577, kViewHeight = 401;

}  // namespace

CropLayerDialog::CropLayerDialog(CardDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName("TCropLa");
  setWindowTitle("Crop This Layer");
  auto* layout = new QVBoxLayout(this);
  view_ = new LayerView(crop_doc_, this);
  view_->setObjectName("Cropos");
  view_->setFixedSize(kViewWidth, kViewHeight);
  // A click selects the crop frame; anywhere else it stays selected, so its handles never go.
  view_->on_click = [this](Layer* hit, Qt::MouseButton) {
    if (hit) crop_doc_.SelectLayer(hit);
  };
  layout->addWidget(view_);
  auto* buttons = new DialogButtonRow(this, {{"OK", "Button2", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button4", DialogButtonRole::kReject}});
  connect(buttons->button("Button2"), &QPushButton::clicked, this, &CropLayerDialog::Ok);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  run_command = [this](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Velmora", QString::fromStdString(e.what()));
    }
  };
}

CropLayerDialog::~CropLayerDialog() {
  // The view observes the dialog's document: it goes first.
  delete view_;
}

bool CropLayerDialog::Run() { return exec() == QDialog::Accepted; }

void CropLayerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Activated once per opening, when the view has its size (showing again after being
  // minimised is not a new opening).
  if (!active_) Activate();
}

bool CropLayerDialog::Activate() {
  crop_doc_.ResetDocument(false);
  crop_doc_.MutableBaseImage() = Bitmap32();
  const BitmapLayer* layer = doc_.SelectedBitmap();
  if (!layer || layer->bitmap().empty()) return false;
  active_ = true;
  crop_doc_.MutableBaseImage() = DarkenedCopy(layer->bitmap());
  crop_doc_.Changed();
  view_->FitToWindow();
  const QPoint centre = view_->ViewCentre();
  FrameLayer& frame =
      crop_doc_.CreateFrameLayer({double(centre.x()), double(centre.y())}, FrameTag::kSelection);
  frame.set_painter(&PaintCropWindow);
  crop_doc_.SelectLayer(&frame);
  return true;
}

FloatRect CropLayerDialog::frame_rect() const {
  const Layer* frame = crop_doc_.LayerCount() > 0 ? &crop_doc_.LayerAt(0) : nullptr;
  return frame ? frame->location().ToRect() : FloatRect{};
}

void CropLayerDialog::SetFrameRect(const FloatRect& r) {
  if (crop_doc_.LayerCount() > 0) {
    crop_doc_.SetLayerLocation(crop_doc_.LayerAt(0), Location::FromRect(r));
  }
}

void CropLayerDialog::Ok() {
  if (!active_) return;
  bool cropped = false;
  run_command([this, &cropped] {
    CropLayer(doc_, frame_rect());
    cropped = true;
  });
  if (cropped) accept();
}

void CropLayerDialog::done(int result) {
  // However the dialog closes: the copy emptied, the selection cleared and the frame freed.
  crop_doc_.ResetDocument(false);
  crop_doc_.MutableBaseImage() = Bitmap32();
  crop_doc_.Changed();
  active_ = false;
  QDialog::done(result);
}

}  // namespace velmora
