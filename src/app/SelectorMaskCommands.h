#pragma once

namespace velmora {

class MainWindow;

// The selector and mask commands: the "Selector" page of "Card Properties" with "Add New
// Selector", Selection > Add Mask and the layer pop-up's and panel's "Mask" (the mask dialog),
// Selection > Remove Mask and the pop-up's "Clear Mask". Creates the page and the mask dialog.
void InstallSelectorMaskCommands(MainWindow& window);

}  // namespace velmora
