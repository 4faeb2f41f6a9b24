/*
 * Builds the parts the adjustment dialogs share and ties the PreviewBackup to the dialog's life.
 * Activate resets the gauges and takes the backup, Reset zeroes the gauges and shows the backup
 * again, and done releases it, telling it whether the dialog was accepted. Gauges are owned by the
 * grid's parent widget and also listed in gauges_ for resetting.
 */
#include "effects/AdjustmentDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "widgets/DialogButtonRow.h"
#include "widgets/GaugeBar.h"

namespace velmora {

// The gauges are wide enough that one step of the mouse is about one unit of the larger range.
constexpr int kGaugeWidth = 240;

AdjustmentDialog::AdjustmentDialog(CardDocument& doc, const char* form_name, const QString& caption,
                                   QWidget* parent)
    : QDialog(parent), backup_(doc) {
  setObjectName(form_name);
  setWindowTitle(caption);
}

GaugeBar* AdjustmentDialog::AddGauge(QGridLayout* grid, int row, const char* form_name, int limit,
                                     const QString& left, const QString& right) {
  QWidget* owner = grid->parentWidget();
  // The range is symmetric, -limit to limit, starting at 0.
  auto* gauge = new GaugeBar(-limit, limit, 0, owner);
  gauge->setObjectName(form_name);
  gauge->setMinimumWidth(kGaugeWidth);
  grid->addWidget(new QLabel(left, owner), row, 0);
  grid->addWidget(gauge, row, 1);
  if (!right.isEmpty()) grid->addWidget(new QLabel(right, owner), row, 2);
  gauges_.push_back(gauge);
  return gauge;
}

QWidget* AdjustmentDialog::MakeButtons() {
  auto* row = new DialogButtonRow(this, {{"Reset", "Button3"},
                                         {"OK", "Button1", DialogButtonRole::kAccept, true},
                                         {"Cancel", "Button2", DialogButtonRole::kReject}});
  connect(row->button("Button3"), &QPushButton::clicked, this, &AdjustmentDialog::Reset);
  return row;
}

bool AdjustmentDialog::Run() {
  Activate();
  return exec() == QDialog::Accepted;
}

void AdjustmentDialog::Activate() {
  for (GaugeBar* gauge : gauges_) {
    // The blocker keeps setting 0 from emitting the gauge's signals, so zeroing starts no preview.
    const QSignalBlocker block(gauge);
    gauge->setValue(0);
  }
  // The backup is taken after the gauges are zeroed, so it holds the target as opening found it.
  backup_.Take();
}

void AdjustmentDialog::Reset() {
  for (GaugeBar* gauge : gauges_) {
    const QSignalBlocker block(gauge);
    gauge->setValue(0);
  }
  backup_.Show();
}

void AdjustmentDialog::done(int result) {
  // Every way of closing reaches done, so the backup is released with the outcome before the
  // dialog closes.
  backup_.Release(result == QDialog::Accepted);
  QDialog::done(result);
}

}  // namespace velmora
