#include "app/CaptionCommands.h"

#include "app/MainWindow.h"
#include "cards/CaptionDialog.h"
#include "widgets/ColorButton.h"
#include "widgets/LayerView.h"

namespace velmora {

CaptionDialog& CaptionDialogOf(MainWindow& window) {
  if (auto* d = window.findChild<CaptionDialog*>("TTexter")) return *d;
  // Made on first use rather than at start-up: a greetings file that cannot be read is then
  // reported when the editor opens, not before the window is shown.
  auto* d = new CaptionDialog(window.document(),
                              QString::fromStdString(window.paths().DataFolder("BDG")), &window);
  WindowServices& services = window.services();
  d->run_command = [&services](const std::function<void()>& step) { services.Run(step); };
  d->show_error = [&services](const QString& text) { services.ShowError(text); };
  d->view_centre = [&window] {
    const QPoint c = window.view()->ViewCentre();
    return FloatPoint{double(c.x()), double(c.y())};
  };
  for (ColorButton* b : d->findChildren<ColorButton*>()) services.ShareColourDialog(b);
  d->LoadFirstSubject();
  return *d;
}

void InstallCaptionCommands(MainWindow& window) {
  window.Bind({"N33"}, [&window] {
    CaptionDialogOf(window).Run();
    window.view()->update();
    window.UpdateMenus();
  });
}

}  // namespace velmora
