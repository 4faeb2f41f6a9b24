/*
 * Binds the View menu's zoom and background commands and ties the side panel's scale combo to the
 * view. ScaleList keeps the combo text and the view's scale in step both ways, and a flag keeps
 * its own writes to the combo from being read as typing. The background is read from the settings
 * file at install time, and a settings writer stores it back from the view's current state.
 */
#include "app/ViewCommands.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>

#include "app/MainWindow.h"
#include "app/SettingsFiles.h"
#include "app/SidePanel.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

// Typed percentages outside this range do not zoom; the combo falls back to the view's current
// scale.
constexpr int kMinScalePercent = 1;
constexpr int kMaxScalePercent = 2000;

// The "Image Scale" list: shows the view's zoom, and a typed percentage of 1 to 2000 zooms.
class ScaleList : public QObject {
 public:
  ScaleList(LayerView* view, QComboBox* combo) : QObject(combo), view_(view), combo_(combo) {
    connect(combo, &QComboBox::editTextChanged, this, &ScaleList::OnEdited);
    connect(view, &LayerView::scaleChanged, this, &ScaleList::Show);
  }

  // Restores the earlier flag value instead of clearing it, so a Show that arrives during OnEdited
  // does not end OnEdited's guard early. Example: a scale of 0.333 shows as "33%".
  void Show(double scale) {
    const bool was_updating = updating_;
    updating_ = true;
    combo_->setEditText(QString::number(RoundHalfEven(scale * 100)) + "%");
    updating_ = was_updating;
  }

 private:
  // Example: "150 %" is stripped to "150", zooms to 1.5 and is rewritten as "150%". "abc" gives n
  // = -1, which is out of range, so the current scale is shown instead. Text that is empty after
  // stripping changes nothing, so the field can be cleared while typing.
  void OnEdited(const QString& text) {
    if (updating_) return;
    QString t = text;
    t.remove('%').remove(' ');
    if (t.isEmpty()) return;
    bool ok = false;
    int n = t.toInt(&ok);
    if (!ok) n = -1;
    updating_ = true;  // the view reports the new scale; the text stays as typed below
    if (n >= kMinScalePercent && n <= kMaxScalePercent) {
      view_->SetScale(n / 100.0);
    } else {
      n = int(RoundHalfEven(view_->scale() * 100));
    }
    QLineEdit* edit = combo_->lineEdit();
    edit->setText(QString::number(n) + "%");
    // The cursor goes just before the '%', so further digits land in the number.
    edit->setCursorPosition(edit->text().size() - 1);
    updating_ = false;
  }

  LayerView* view_;
  QComboBox* combo_;
  bool updating_ = false;
};

void SetChess(MainWindow& window, bool chess) {
  BackgroundStyle b = window.view()->background();
  b.chess = chess;
  window.view()->SetBackground(b);
  window.action("N103")->setChecked(chess);
}

void SelectBackgroundColour(MainWindow& window) {
  const Color32 c = window.view()->background().colour;
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(c), &window, "Color");
  if (!chosen.isValid()) return;
  // Choosing a colour always turns the chequer off; the alpha is forced opaque.
  window.view()->SetBackground({false, 0xFF000000u | chosen.rgb()});
  window.action("N103")->setChecked(false);
}

}  // namespace

void InstallViewCommands(MainWindow& window) {
  LayerView* view = window.view();
  auto* scale_list = new ScaleList(view, window.side_panel()->scale_combo);
  window.Bind({"N1002"}, [view, scale_list] {
    view->SetScale(1.0);
    scale_list->Show(1.0);
  });
  window.Bind({"N35"}, [view] { view->FitToWindow(); });
  window.Bind({"N102"}, [&window] { SelectBackgroundColour(window); });
  QAction* chess = window.action("N103");
  // The action's checked state has already been toggled when the command fires, so the handler
  // reads it rather than inverting it.
  window.Bind({"N103"}, [&window, chess] { SetChess(window, chess->isChecked()); });

  // The file stores the colour in Windows colour order, so it is converted both when read here and
  // when written below.
  const ViewBackground stored = ReadViewBackground(window.paths().SettingsFile(kViewFileName));
  view->SetBackground({stored.chess, Color32FromWinColor(stored.colour)});
  chess->setChecked(stored.chess);
  window.AddSettingsWriter([&window] {
    const BackgroundStyle& b = window.view()->background();
    WriteViewBackground(window.paths().SettingsFile(kViewFileName),
                        {b.chess, WinColorFromColor32(b.colour)});
  });
}

}  // namespace velmora
