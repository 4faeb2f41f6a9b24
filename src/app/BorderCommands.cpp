/*
 * Creates one Add Borders dialog, whose steps run inside the window's error boundary. N61 runs it
 * unless a non-bitmap layer is selected; N107 and pmAddBorders run it only for a selected bitmap
 * layer.
 */
#include "app/BorderCommands.h"

#include "app/MainWindow.h"
#include "composition/BorderDialog.h"

namespace velmora {

void InstallBorderCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();
  auto* dialog =
      new BorderDialog(doc, QString::fromStdString(window.paths().DataFolder("Patterns")), &window);
  // Each step runs through services.Run, so a failure is reported there.
  dialog->run_command = [&services](const std::function<void()>& step) { services.Run(step); };
  services.ShareColourDialog(dialog->colour_button());
  services.ShareColourDialog(dialog->contour_colour_button());

  // With a frame selected there is nothing to border.
  window.Bind({"N61"}, [&doc, dialog] {
    if (doc.selected_layer() && !doc.SelectedBitmap()) return;
    dialog->Run();
  });
  window.Bind({"N107", "pmAddBorders"}, [&doc, dialog] {
    if (doc.SelectedBitmap()) dialog->Run();
  });
}

}  // namespace velmora
