#pragma once

namespace velmora {

class MainWindow;

// Selection > Crop Layer and the layer pop-up's "Crop": the crop dialog on the selected bitmap
// layer. Creates the dialog.
void InstallCropLayerCommands(MainWindow& window);

}  // namespace velmora
