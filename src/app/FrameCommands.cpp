#include "app/FrameCommands.h"

#include "app/MainWindow.h"
#include "composition/FrameDialog.h"
#include "widgets/LayerView.h"

namespace velmora {

void InstallFrameCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();
  auto* dialog =
      new FrameDialog(doc, QString::fromStdString(window.paths().DataFolder("SFrames")), &window);
  dialog->run_command = [&services](const std::function<void()>& step) { services.Run(step); };
  dialog->fit_to_window = [&window] { window.view()->FitToWindow(); };
  // The tool button is the same item.
  window.Bind({"N11"}, [&window, &doc, dialog] {
    // A selected frame has no pixels to frame.
    if (doc.selected_layer() && !doc.SelectedBitmap()) return;
    dialog->Run();
    window.UpdateMenus();
  });
}

}  // namespace velmora
