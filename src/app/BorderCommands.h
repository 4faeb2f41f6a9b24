#pragma once

namespace velmora {

class MainWindow;

// "Add Borders": Image > Add Borders (the selected bitmap layer, or the base image when nothing
// is selected), Selection > Borders > Add Borders and the layer pop-up's Borders > Add Borders
// (a selected bitmap layer only). Creates the dialog, which finds its patterns in the data
// folder "Patterns".
void InstallBorderCommands(MainWindow& window);

}  // namespace velmora
