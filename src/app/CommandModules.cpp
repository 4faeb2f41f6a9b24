/*
 * Wires up the main window's commands by calling each module's installer once, in a fixed
 * sequence. Every installer receives the same window and binds its own items on it. A module that
 * reaches another module's object at run time must be installed after that module.
 */
#include "app/CommandModules.h"

#include "app/AutosaveCommands.h"
#include "app/BackgroundCommands.h"
#include "app/BorderCommands.h"
#include "app/CaptionCommands.h"
#include "app/CardWizardCommands.h"
#include "app/ClipArtGreetingsCommands.h"
#include "app/ClipboardCommands.h"
#include "app/CropLayerCommands.h"
#include "app/DropCommands.h"
#include "app/EditCommands.h"
#include "app/EffectCommands.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/GeometryCommands.h"
#include "app/HelpCommands.h"
#include "app/LayerCommands.h"
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "app/ReliefCommands.h"
#include "app/SelectorMaskCommands.h"
#include "app/ViewCommands.h"

namespace velmora {

void InstallCommandModules(MainWindow& window) {
  // One line per module, in the order their dialogs are created.
  InstallFileCommands(window);
  InstallEditCommands(window);
  InstallViewCommands(window);
  InstallLayerCommands(window);
  InstallGeometryCommands(window);
  InstallEffectCommands(window);
  InstallBackgroundCommands(window);
  InstallHelpCommands(window);
  InstallClipArtGreetingsCommands(window);
  InstallSelectorMaskCommands(window);
  InstallFrameCommands(window);
  InstallBorderCommands(window);
  InstallReliefCommands(window);
  InstallCropLayerCommands(window);
  InstallCaptionCommands(window);
  InstallCardWizardCommands(window);
  InstallClipboardCommands(window);
  InstallPrintCommands(window);
  // Drop commands open cards through FileCommandsOf, which dereferences the object
  // InstallFileCommands created, so they depend on the file commands installed above.
  InstallDropCommands(window);
  // Last, so its start-up question comes once the side panel's loaders have run.
  InstallAutosaveCommands(window);
}

}  // namespace velmora
