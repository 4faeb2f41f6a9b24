#pragma once

#include <string>

namespace velmora {

class MainWindow;
class TextureDialog;

// The "Background" page of "Card Properties": the solid colour, the gradient, the texture
// dialog "Select Texture", "Load from fle" and the ready-card album "Greeting Cards".
void InstallBackgroundCommands(MainWindow& window);

// The window's one texture dialog (TTextur), made on first use; the Selector page shows the
// same dialog.
TextureDialog& TextureDialogOf(MainWindow& window);

// The file of the texture the dialog's OK chose, in the file system's encoding; empty after
// Cancel, and after OK in a folder with no pictures (which says so).
std::string AskTextureFile(MainWindow& window);

}  // namespace velmora
