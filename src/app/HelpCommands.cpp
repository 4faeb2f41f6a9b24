#include "app/HelpCommands.h"

#include <QMessageBox>

#include "app/MainWindow.h"

namespace velmora {

void InstallHelpCommands(MainWindow& window) {
  window.Bind({"mnAbout"}, [&window] {
    QMessageBox::about(&window, "About Velmora",
                       "<b>Velmora</b><br>Greeting cards from your photos: layers, captions, "
                       "frames, effects and printing.");
  });
}

}  // namespace velmora
