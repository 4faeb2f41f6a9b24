#pragma once

namespace velmora {

class MainWindow;

// Files dropped on the window (from a file manager: text/uri-list of local files):
//   on the card's view while a card is open   pictures become layers, one each, placed as Add
//                                             New Photo places them; one project opens
//   anywhere while no card is open, or on     one project or picture opens as File > Open
//   the Start panel                           opens it, with the save prompt
// Anything else (several files to open, other URLs, text, unknown extensions, another place) is
// refused, so the cursor shows that it cannot be dropped. A drop is always taken as a copy, so a
// file manager never deletes the dropped file as it would after a move.
void InstallDropCommands(MainWindow& window);

}  // namespace velmora
