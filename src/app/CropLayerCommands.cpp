/*
 * Creates the crop dialog once and routes its steps through the window's services. It binds N54
 * and pmCrop so the dialog runs only while a bitmap layer is selected.
 */
#include "app/CropLayerCommands.h"

#include "app/MainWindow.h"
#include "composition/CropLayerDialog.h"

namespace velmora {

void InstallCropLayerCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();
  auto* dialog = new CropLayerDialog(doc, &window);
  dialog->run_command = [&services](const std::function<void()>& step) { services.Run(step); };
  window.Bind({"N54", "pmCrop"}, [&doc, dialog] {
    if (doc.SelectedBitmap()) dialog->Run();
  });
}

}  // namespace velmora
