#pragma once

namespace velmora {

class MainWindow;

// Layers as whole objects, from the Image and Selection menus, the layer pop-up, the tool bar,
// the side panel's "Image" and "Layer Properties" sections and the mouse on the view: Add New
// Photo, Flatten Layers, the re-order commands, Duplicate, Delete, opacity, interpolation, Keep
// Proportions, what a click selects and how a drag resizes.
void InstallLayerCommands(MainWindow& window);

}  // namespace velmora
