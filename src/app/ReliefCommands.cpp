/*
 * Creates the relief and button dialogs once, parented to the window, and binds their menu
 * entries. Both dialogs run their steps through the window services' error boundary, so a failing
 * step ends in a message box and the card stays as the step left it.
 */
#include "app/ReliefCommands.h"

#include "app/MainWindow.h"
#include "composition/ButtonDialog.h"
#include "composition/ReliefDialog.h"
#include "widgets/LayerView.h"

namespace velmora {

void InstallReliefCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();
  const auto run_command = [&services](const std::function<void()>& step) { services.Run(step); };

  auto* relief = new ReliefDialog(doc, &window);
  relief->run_command = run_command;
  relief->fit_to_window = [&window] { window.view()->FitToWindow(); };
  window.Bind({"N7", "pmRelief"}, [&doc, relief] {
    // With no bitmap layer selected the command does nothing, without any message.
    if (doc.SelectedBitmap()) relief->Run();
  });

  auto* button = new ButtonDialog(doc, &window);
  button->run_command = run_command;
  button->show_card_size = [&window] { window.ShowCardSize(); };
  window.Bind({"N121"}, [&doc, button] {
    // A selected frame has no pixels to raise.
    if (doc.HasCard() && (!doc.selected_layer() || doc.SelectedBitmap())) button->Run();
  });
}

}  // namespace velmora
