#pragma once

namespace velmora {

class MainWindow;

// The "Clip Art" and "Greetings" pages of "Card Properties": builds both pages, fills their
// grids from "Decor" and "Captions" when the start-up timer fires, and connects "Add This Image"
// and "Add This Caption".
void InstallClipArtGreetingsCommands(MainWindow& window);

}  // namespace velmora
