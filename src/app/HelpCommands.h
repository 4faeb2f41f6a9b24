#pragma once

class QUrl;

namespace velmora {

class MainWindow;

// The Help menu: About Velmora (the about box), Technical Support (a mail to the support
// address), Cards Samples (the "Cards" folder in the file manager) and Velmora On The Web (the
// project's web page), each opened by the desktop's default program. The addresses are set when
// the program is built (VELMORA_SUPPORT_MAIL, VELMORA_HOME_PAGE).
void InstallHelpCommands(MainWindow& window);

// The mail link of Technical Support, its subject naming the version.
QUrl SupportMailLink();
QUrl HomePage();

}  // namespace velmora
