#pragma once

namespace velmora {

class MainWindow;

// File > Print (the dialog TVLMPrint) and File > Print Setup.
void InstallPrintCommands(MainWindow& window);

}  // namespace velmora
