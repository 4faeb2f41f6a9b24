#include "app/CardWizardCommands.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "app/WindowServices.h"
#include "cards/CardSettingsPage.h"
#include "cards/CardWizard.h"
#include "cards/CardWizardDialog.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

std::string Std(const QString& s) { return s.toStdString(); }

// The wizard's state on the window: its dialog, the "Card Settings" content, and the view's
// own click handler while the photo is placed.
class CardWizardCommands : public QObject {
 public:
  explicit CardWizardCommands(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName("CardWizardCommands");
    dialog_ =
        new CardWizardDialog(QString::fromStdString(window.paths().DataFolder("AC")), &window);
    dialog_->show_message = [&window](const QString& m) { window.services().ShowMessage(m); };
    dialog_->ask_photo_name = [&window] {
      return window.services().AskPictureName("Load New Photo");
    };
    dialog_->build = [this](const QString& design, const QString& photo) {
      // Every picture is read before the card changes; a failure is reported and the wizard
      // stays open on the card as it was.
      return window_.services().Run(
          [&] { MakeWizardCard(window_.document(), Std(design), Std(photo)); });
    };
    page_ = new CardSettingsPage;
    window.side_panel()->SetCardSettings(page_);
    auto run = [&window](std::function<void()> f) { window.services().Run(f); };
    connect(page_->ok, &QPushButton::clicked, this, [this, run] { run([this] { Ok(); }); });
    connect(page_->fold, &QToolButton::clicked, this, [this, run] { run([this] { Fold(); }); });
    auto trigger = [&window](const char* name) {
      return [&window, name] {
        if (QAction* a = window.action(name); a && a->isEnabled()) a->trigger();
      };
    };
    connect(page_->brightness, &QPushButton::clicked, this, trigger("N38"));
    connect(page_->colour_balance, &QPushButton::clicked, this, trigger("N39"));
    connect(page_->effects, &QPushButton::clicked, this, trigger("N72"));
  }

  // Another card replacing the placed one (Open, New, the wizard again) ends the placement as
  // the fold button does, so "OK" never flattens a card it did not place.
  void OnCardReset() {
    if (placing_) Fold();
  }

  CardWizardDialog* dialog() const { return dialog_; }
  CardSettingsPage* page() const { return page_; }

  void Start() {
    CardDocument& doc = window_.document();
    if (doc.HasCard() && !window_.services().ConfirmSave()) return;
    doc.SelectLayer(nullptr);
    if (!dialog_->Run()) return;
    window_.view()->FitToWindow();
    FileCommandsOf(window_).ForgetFileNames();
    window_.SetSaveOffered(true);
    window_.ShowCardSize();
    SidePanel* panel = window_.side_panel();
    panel->image_section->show();
    panel->start_section->hide();
    panel->card_section->SetCollapsed(true);
    panel->layer_section->SetCollapsed(true);
    panel->card_settings_section->SetCollapsed(false);
    panel->card_settings_section->show();
    Disconnect();
  }

  void Ok() {
    Reconnect();
    FinishWizardCard(window_.document());
    window_.side_panel()->card_settings_section->hide();
  }

  void Fold() {
    window_.side_panel()->card_settings_section->hide();
    Reconnect();
  }

 private:
  // Clicks on the view reach only the layers and the rubber band: a click on a layer selects
  // it (and its handles then drag), a click beside the layers keeps the photo selected.
  void Disconnect() {
    if (placing_) return;
    LayerView* view = window_.view();
    view_click_ = view->on_click;
    CardDocument& doc = window_.document();
    view->on_click = [&doc](Layer* hit, Qt::MouseButton) {
      if (hit) doc.SelectLayer(hit);
    };
    placing_ = true;
  }
  void Reconnect() {
    if (!placing_) return;
    window_.view()->on_click = view_click_;
    placing_ = false;
  }

  MainWindow& window_;
  CardWizardDialog* dialog_;
  CardSettingsPage* page_;
  std::function<void(Layer*, Qt::MouseButton)> view_click_;
  bool placing_ = false;
};

class ResetObserver : public DocumentObserver {
 public:
  explicit ResetObserver(CardWizardCommands* state) : state_(state) {}
  void OnZoomReset() override { state_->OnCardReset(); }

 private:
  CardWizardCommands* state_;
};

CardWizardCommands* StateOf(MainWindow& window) {
  return window.findChild<CardWizardCommands*>("CardWizardCommands", Qt::FindDirectChildrenOnly);
}

}  // namespace

void InstallCardWizardCommands(MainWindow& window) {
  auto* state = new CardWizardCommands(window);
  window.AdoptObserver(std::make_unique<ResetObserver>(state));
  window.Bind({"N123"}, [state] { state->Start(); });
}

CardWizardDialog* CardWizardDialogOf(MainWindow& window) { return StateOf(window)->dialog(); }
CardSettingsPage* CardSettingsPageOf(MainWindow& window) { return StateOf(window)->page(); }

}  // namespace velmora
