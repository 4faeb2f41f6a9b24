/*
 * Binds the items N17 and N18 to Undo and Redo on the window's document.
 */
#include "app/EditCommands.h"

#include "app/MainWindow.h"
#include "document/UndoRedo.h"

namespace velmora {

void InstallEditCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  window.Bind({"N17"}, [&doc] { Undo(doc); });
  window.Bind({"N18"}, [&doc] { Redo(doc); });
}

}  // namespace velmora
