#include "app/EffectCommands.h"

#include <QAction>
#include <functional>

#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "document/UndoRedo.h"
#include "effects/BrightnessContrastDialog.h"
#include "effects/ColorBalanceDialog.h"
#include "effects/Colorize.h"
#include "effects/EffectBrowserDialog.h"
#include "effects/EffectTarget.h"
#include "widgets/GaugeBar.h"

namespace velmora {
namespace {

constexpr int kFullOpacity = 255;

// The opacity gauge at full opacity for as long as it lives, then back at its value: through
// the gauge's change handler the selected layer is shown fully opaque while a dialog is open.
class FullOpacityWhileOpen {
 public:
  explicit FullOpacityWhileOpen(GaugeBar* gauge) : gauge_(gauge), saved_(gauge->value()) {
    if (saved_ != kFullOpacity) gauge_->setValue(kFullOpacity);
  }
  ~FullOpacityWhileOpen() { gauge_->setValue(saved_); }
  FullOpacityWhileOpen(const FullOpacityWhileOpen&) = delete;
  FullOpacityWhileOpen& operator=(const FullOpacityWhileOpen&) = delete;

 private:
  GaugeBar* gauge_;
  int saved_;
};

// Brightness / Contrast and Color Balance: one undo step for whatever the dialog ends with (after
// Cancel it restores the same picture), and the layer fully opaque while the dialog is open.
void RunAdjustment(MainWindow& window, AdjustmentDialog& dialog) {
  CardDocument& doc = window.document();
  if (!EffectTargetPixels(doc)) return;
  RememberEffect(doc);
  {
    const FullOpacityWhileOpen opaque(window.side_panel()->layer_opacity);
    dialog.Run();
  }
  window.UpdateMenus();  // Undo, even when OK came before any preview
}

}  // namespace

void InstallEffectCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  auto* brightness_contrast = new BrightnessContrastDialog(doc, &window);
  auto* color_balance = new ColorBalanceDialog(doc, &window);
  auto* browser = new EffectBrowserDialog(doc, window.random(), &window);
  WindowServices& services = window.services();

  window.Bind({"N77"}, [&doc] { ApplyProcessEffect(doc, ProcessEffect::kGrayscale); });
  window.Bind({"N84"}, [&doc] { ApplyProcessEffect(doc, ProcessEffect::kInvert); });
  // Colorize offers the colour chosen last in the window's one colour dialog: Sepia's hue at
  // start and after every Sepia.
  window.Bind({"N49"}, [&doc, &services] {
    if (!EffectTargetPixels(doc)) return;
    const auto colour = services.AskColour();
    if (!colour) return;  // nothing changed, no undo step
    ColorizeTarget(doc, *colour & 0x00FFFFFFu);
  });
  window.Bind({"N111"}, [&doc, &services] {
    services.set_remembered_colour(kSepiaColor);
    SepiaTarget(doc);
  });
  window.Bind({"N72"}, [&window, &doc, browser] {
    if (!EffectTargetPixels(doc) || !browser->Run()) return;
    ApplyBrowserEffect(doc, browser->chosen(), window.random());
    window.UpdateMenus();
  });
  window.Bind({"N38"},
              [&window, brightness_contrast] { RunAdjustment(window, *brightness_contrast); });
  window.Bind({"N39"}, [&window, color_balance] { RunAdjustment(window, *color_balance); });
}

}  // namespace velmora
