#pragma once

#include <QString>

namespace velmora {

class MainWindow;

// Layers as whole objects, from the Image and Selection menus, the layer pop-up, the tool bar,
// the side panel's "Image" and "Layer Properties" sections and the mouse on the view: Add New
// Photo, Flatten Layers, the re-order commands, Duplicate, Delete, opacity, interpolation, Keep
// Proportions, what a click selects and how a drag resizes.
void InstallLayerCommands(MainWindow& window);

// Reads the picture and puts it on the card as Add New Photo does: a new opaque layer centred
// on the view's centre, selected. Throws Error; a file that cannot be read changes nothing.
void AddPhotoFile(MainWindow& window, const QString& path);

}  // namespace velmora
