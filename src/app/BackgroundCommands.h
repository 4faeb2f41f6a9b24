#pragma once

namespace velmora {

class MainWindow;
class TextureDialog;

// The "Background" page of "Card Properties": the solid colour, the gradient, the texture
// dialog "Select Texture", "Load from fle" and the ready-card album "Greeting Cards".
void InstallBackgroundCommands(MainWindow& window);

// The window's one texture dialog (TTextur), made on first use; the Selector page shows the
// same dialog.
TextureDialog& TextureDialogOf(MainWindow& window);

}  // namespace velmora
