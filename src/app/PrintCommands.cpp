#include "app/PrintCommands.h"

#include <QFileInfo>

#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "print/PrintDialog.h"
#include "widgets/LayerView.h"

namespace velmora {

void InstallPrintCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  auto* dialog = new PrintDialog(&window);
  dialog->show_error = [&window](const QString& text) { window.services().ShowError(text); };

  window.Bind({"N70"}, [&window, &doc, dialog] {
    // Nothing to print without a card.
    if (!doc.HasCard()) return;
    const Bitmap32& picture = doc.ComposePicture();
    const QString file = FileCommandsOf(window).CurrentFileName();
    dialog->Run(picture, file.isEmpty() ? QString() : QFileInfo(file).completeBaseName());
    window.view()->viewport()->update();
  });
  // The paper and orientation chosen become the program's: the next Print opens with them.
  window.Bind({"N62"}, [dialog] {
    if (dialog->run_setup && dialog->run_setup(dialog->printer())) dialog->TakePrinterOrientation();
  });
}

}  // namespace velmora
