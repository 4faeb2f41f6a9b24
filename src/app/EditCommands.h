#pragma once

namespace velmora {

class MainWindow;

// The Edit menu's Undo and Redo (and their tool buttons).
void InstallEditCommands(MainWindow& window);

}  // namespace velmora
