#pragma once

namespace velmora {

class MainWindow;

// The Help menu's About Velmora.
void InstallHelpCommands(MainWindow& window);

}  // namespace velmora
