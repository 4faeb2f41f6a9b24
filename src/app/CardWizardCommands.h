#pragma once

namespace velmora {

class CardWizardDialog;
class CardSettingsPage;
class MainWindow;

// File > "Create Card Using Templates" and the Start panel's "Create Using Templates": the card
// wizard ("Cards Templates"), then the "Card Settings" panel while the photo is placed. Creates
// the wizard dialog.
void InstallCardWizardCommands(MainWindow& window);

// The window's wizard dialog and "Card Settings" content (for tests).
CardWizardDialog* CardWizardDialogOf(MainWindow& window);
CardSettingsPage* CardSettingsPageOf(MainWindow& window);

}  // namespace velmora
