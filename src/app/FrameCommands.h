#pragma once

namespace velmora {

class MainWindow;

// Image > "Add Picture Frame" and its tool button: the picture-frame dialog on the effect
// target. Creates the dialog once, so it keeps its tile, size and "Fit To Page".
void InstallFrameCommands(MainWindow& window);

}  // namespace velmora
