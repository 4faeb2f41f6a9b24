#pragma once

namespace velmora {

class CaptionDialog;
class MainWindow;

// Image > Add Caption (menu and tool bar): the caption editor.
void InstallCaptionCommands(MainWindow& window);

// The window's caption editor, made on first use and kept for the program's life.
CaptionDialog& CaptionDialogOf(MainWindow& window);

}  // namespace velmora
