#pragma once

namespace velmora {

class MainWindow;

// Selection > Borders > Relief Contour and the layer pop-up's Relief Contour (the relief dialog,
// with a bitmap layer selected), and Image > Button Effect (the button dialog, on the selected
// bitmap layer or the base image). Creates both dialogs.
void InstallReliefCommands(MainWindow& window);

}  // namespace velmora
