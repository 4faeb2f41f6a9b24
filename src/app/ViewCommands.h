#pragma once

namespace velmora {

class MainWindow;

// The View menu and the zoom: Actual Size, Fit To Window, the "Image Scale" list, the view's
// background (a colour or the chequer) with its settings file "View.atp".
void InstallViewCommands(MainWindow& window);

}  // namespace velmora
