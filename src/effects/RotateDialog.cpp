/*
 * Builds the Rotate dialog and runs a free rotation of the selected bitmap layer from a backup
 * taken on opening. The angle field and the gauge feed each other. Moving the gauge rewrites the
 * field. A valid typed angle moves the gauge with its signals blocked, so the field is not
 * rewritten back. Preview and OK both go through TurnFromBackup, which restores the backup before
 * each turn, so a turn starts from the backed-up pixels rather than from an earlier preview.
 * done() is the single way out: any result but Accepted puts the backup back, and every result
 * clears it.
 */
#include "effects/RotateDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <charconv>

#include "document/LayerOperations.h"
#include "document/UndoRedo.h"
#include "effects/GeometryTransforms.h"
#include "graphics/Error.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/GaugeBar.h"

namespace velmora {
namespace {

// Shown through show_message, not show_error, when the text reads as an integer but lies outside
// kMinAngle..kMaxAngle.
const char* const kRangeMessage = "Значения могут лежать в диапазоне от -180 до 180 градусов.";

// A number still being typed: blanks and at most a sign, no digit yet ("", "-", " +").
bool IsUnfinishedNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Skips blanks, then one sign; reaching the end means no digit or other character came. Example:
  // " -" stops at i == 2 == size, so true; "-4" stops at i == 1, so false.
  return i == text.size();
}

}  // namespace

int AngleFromText(const std::string& text) {
  // Only leading blanks are skipped: "12 " fails below because from_chars stops before the
  // trailing blank.
  const size_t start = text.find_first_not_of(" \t");
  std::string_view number =
      start == std::string::npos ? std::string_view() : std::string_view(text).substr(start);
  // from_chars reads a minus sign but no plus sign; a plus is taken here, before the digits.
  if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
  int value = 0;
  // The whole remaining text must be consumed, and a value beyond int gives result_out_of_range
  // and so the same Error. Example: "+-5" keeps its plus above and fails here.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
    throw Error("'" + text + "' is not a valid integer value");
  }
  return value;
}

// The object names given below are the ones the header refers to, and buttons->button() looks the
// three buttons up by them.
RotateDialog::RotateDialog(CardDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName("TPovor");
  setWindowTitle("Rotate");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Rotation", this);
  group->setObjectName("GroupBox1");
  auto* group_layout = new QVBoxLayout(group);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Angle", group));
  angle_gauge_ = new GaugeBar(kMinAngle, kMaxAngle, 0, group);
  angle_gauge_->setObjectName("Angle");
  angle_gauge_->setMinimumWidth(220);
  row->addWidget(angle_gauge_, 1);
  angle_edit_ = new QLineEdit("0", group);
  angle_edit_->setObjectName("Edit1");
  // Wide enough for "-0000" plus a margin, so every angle from -180 to 180 fits.
  angle_edit_->setFixedWidth(angle_edit_->fontMetrics().horizontalAdvance("-0000") + 16);
  row->addWidget(angle_edit_);
  group_layout->addLayout(row);
  interpolate_ = new QCheckBox("Bilinear Interpolation", group);
  interpolate_->setObjectName("Inter");
  interpolate_->setChecked(true);
  group_layout->addWidget(interpolate_);
  layout->addWidget(group);

  auto* buttons = new DialogButtonRow(this, {{"Preview", "Button3"},
                                             {"OK", "Button4", DialogButtonRole::kAction, true},
                                             {"Cancel", "Button2", DialogButtonRole::kReject}});
  layout->addWidget(buttons);
  // The dialog keeps the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Message boxes by default; tests assign their own functions after construction.
  show_error = [this](const QString& m) { QMessageBox::critical(this, "Velmora", m); };
  show_message = [this](const QString& m) { QMessageBox::information(this, "Velmora", m); };
  // Every gauge change, MoveGauge included, rewrites the field and so re-enters
  // OnAngleTextChanged; that value is in range, so the path only sets the gauge again, with its
  // signals blocked.
  connect(angle_gauge_, &QSlider::valueChanged, this,
          [this](int v) { angle_edit_->setText(QString::number(v)); });
  connect(angle_edit_, &QLineEdit::textChanged, this, &RotateDialog::OnAngleTextChanged);
  connect(buttons->button("Button3"), &QPushButton::clicked, this, &RotateDialog::Preview);
  connect(buttons->button("Button4"), &QPushButton::clicked, this, &RotateDialog::Ok);
}

bool RotateDialog::Run() {
  Activate();
  return exec() == QDialog::Accepted;
}

// Any earlier backup is dropped first, so without a selected bitmap layer the dialog holds no
// backup.
void RotateDialog::Activate() {
  backup_.Clear();
  if (doc_.SelectedBitmap()) backup_.Take(doc_);
}

void RotateDialog::SetAngleText(const QString& text) { angle_edit_->setText(text); }

void RotateDialog::MoveGauge(int position) { angle_gauge_->setValue(position); }

QString RotateDialog::angle_text() const { return angle_edit_->text(); }

int RotateDialog::gauge_position() const { return angle_gauge_->value(); }

void RotateDialog::set_interpolate(bool on) { interpolate_->setChecked(on); }

bool RotateDialog::interpolate() const { return interpolate_->isChecked(); }

void RotateDialog::OnAngleTextChanged(const QString& text) {
  // The message would interrupt typing "-45" at its first key; Preview and OK still report it.
  if (IsUnfinishedNumber(text)) return;
  int angle = 0;
  try {
    angle = AngleFromText(text.toStdString());
  } catch (const Error& e) {
    show_error(QString::fromStdString(e.what()));
    return;
  }
  // Example: "200" parses but is out of range, so the note is shown and the gauge stays where it
  // was.
  if (angle < kMinAngle || angle > kMaxAngle) {
    show_message(QString::fromUtf8(kRangeMessage));
    return;
  }
  // The text stays as typed; only the gauge follows it.
  const QSignalBlocker block(angle_gauge_);
  angle_gauge_->setValue(angle);
}

void RotateDialog::TurnFromBackup(bool remember) {
  // Restoring also selects the layer again, so the steps below work on it.
  if (!RestoreTarget(doc_, backup_)) return;
  // Only OK passes remember, so pressing Preview any number of times adds no undo step.
  if (remember) RememberGeometry(doc_);
  try {
    // The rescale runs before the angle is read, so an unreadable angle leaves the layer restored
    // and rescaled but not turned.
    LayerRescaleClick(doc_);
    const int angle = AngleFromText(angle_edit_->text().toStdString());
    TurnSelectedLayer(doc_, angle, interpolate());
  } catch (const Error& e) {
    show_error(QString::fromStdString(e.what()));
  }
}

void RotateDialog::Preview() { TurnFromBackup(false); }

void RotateDialog::Ok() {
  TurnFromBackup(true);
  // Accepted even after a failed turn, so done() keeps the layer as it now is instead of restoring
  // the backup.
  done(QDialog::Accepted);
}

void RotateDialog::Cancel() { done(QDialog::Rejected); }

void RotateDialog::done(int result) {
  // Esc and closing the window arrive here with Rejected too, so every way out but OK undoes the
  // previews.
  if (result != QDialog::Accepted) RestoreTarget(doc_, backup_);
  // The next Run takes a fresh backup through Activate.
  backup_.Clear();
  QDialog::done(result);
}

}  // namespace velmora
