/*
 * A modal dialog asking for the base image's new size through width, height and kilobyte spin
 * boxes, a keep-proportions check box and a resampling list. The spin boxes compute nothing
 * themselves: each change goes to fields_, which works out the other values, and ShowFields writes
 * all three back. Run seeds fields_ from the current picture size and resets the method to the
 * first entry before exec.
 */
#include "effects/ImageSizeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/DialogButtonRow.h"

namespace velmora {
namespace {

QSpinBox* SizeEdit(const char* name, int lo, int hi, QWidget* parent) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(name);
  edit->setRange(lo, hi);
  // Wide enough for six digits plus room for the spin arrows.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("000000") + 40);
  return edit;
}

// Built from the view's bytes and length, so the view need not be null-terminated.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

}  // namespace

ImageSizeDialog::ImageSizeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TRasm");
  setWindowTitle("Image Size");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Size", this);
  group->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(group);
  using F = ImageSizeFields;
  // The ranges are ImageSizeFields' own limits.
  width_edit_ = SizeEdit("Edit1", F::kMinSide, F::kMaxSide, group);
  height_edit_ = SizeEdit("Edit2", F::kMinSide, F::kMaxSide, group);
  size_edit_ = SizeEdit("Edit3", F::kMinKilobytes, F::kMaxKilobytes, group);
  const struct {
    const char* label;
    QSpinBox* edit;
    const char* unit;
  } rows[] = {{"Width", width_edit_, "точек"},
              {"Height", height_edit_, "точек"},
              {"Size", size_edit_, "Кбайт"}};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(rows[i].label, group), i, 0);
    grid->addWidget(rows[i].edit, i, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i].unit), group), i, 2);
  }
  keep_ = new QCheckBox("Keep Proportions", group);
  keep_->setObjectName("Prop");
  keep_->setChecked(true);
  grid->addWidget(keep_, 3, 0, 1, 3);
  layout->addWidget(group);

  layout->addWidget(new QLabel("Resampling Method", this));
  method_ = new QComboBox(this);
  method_->setObjectName("Resample");
  for (const ResampleMethod& m : ResampleMethods()) method_->addItem(Text(m.text));
  layout->addWidget(method_);

  layout->addWidget(new DialogButtonRow(this, {{"OK", "Button1", DialogButtonRole::kAccept, true},
                                               {"Cancel", "Button2", DialogButtonRole::kReject}}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(width_edit_, &QSpinBox::valueChanged, this, [this](int v) {
    fields_.SetWidth(v);
    ShowFields();
  });
  connect(height_edit_, &QSpinBox::valueChanged, this, [this](int v) {
    fields_.SetHeight(v);
    ShowFields();
  });
  connect(size_edit_, &QSpinBox::valueChanged, this, [this](int v) {
    fields_.SetKilobytes(v);
    ShowFields();
  });
  // Toggling changes only the rule for later edits; the shown values are not recomputed.
  connect(keep_, &QCheckBox::toggled, this, [this](bool on) { fields_.set_keep_proportions(on); });
}

bool ImageSizeDialog::Run(int base_width, int base_height) {
  Activate(base_width, base_height);
  return exec() == QDialog::Accepted;
}

void ImageSizeDialog::Activate(int base_width, int base_height) {
  fields_.Activate(base_width, base_height);
  method_->setCurrentIndex(0);
  ShowFields();
}

// setValue emits valueChanged, so each setter takes the same path through fields_ as typing into
// the box.
void ImageSizeDialog::SetWidth(int width) { width_edit_->setValue(width); }

void ImageSizeDialog::SetHeight(int height) { height_edit_->setValue(height); }

void ImageSizeDialog::SetKilobytes(int kilobytes) { size_edit_->setValue(kilobytes); }

void ImageSizeDialog::SetKeepProportions(bool keep) { keep_->setChecked(keep); }

void ImageSizeDialog::SetMethod(int index) { method_->setCurrentIndex(index); }

const ResampleMethod& ImageSizeDialog::method() const {
  const int i = method_->currentIndex();
  // currentIndex is -1 when the combo has no current item; that falls back to the first method.
  return ResampleMethods()[i < 0 ? 0 : size_t(i)];
}

void ImageSizeDialog::ShowFields() {
  // Blocking keeps these writes from re-entering the valueChanged handlers, which would feed
  // fields_ its own output back; each blocker is released at scope end.
  const QSignalBlocker b1(width_edit_), b2(height_edit_), b3(size_edit_);
  width_edit_->setValue(fields_.width());
  height_edit_->setValue(fields_.height());
  size_edit_->setValue(fields_.kilobytes());
}

}  // namespace velmora
