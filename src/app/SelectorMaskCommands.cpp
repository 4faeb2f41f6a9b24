#include "app/SelectorMaskCommands.h"

#include "app/BackgroundCommands.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "composition/MaskDialog.h"
#include "composition/Masks.h"
#include "composition/SelectorPage.h"
#include "composition/Selectors.h"
#include "composition/TextureDialog.h"
#include "widgets/ColorButton.h"

namespace velmora {

void InstallSelectorMaskCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();

  auto* page = new SelectorPage;
  for (ColorButton* button : page->colour_buttons()) services.ShareColourDialog(button);
  window.side_panel()->SetCardPage(CardPage::kSelector, page);
  QObject::connect(page, &SelectorPage::addSelectorRequested, &window, [&services, &doc, page] {
    services.Run([&doc, page] { AddNewSelector(doc, page->Filling()); });
  });
  // "Select texture": the Background page's texture dialog; its OK adds a selector with the
  // page's filling and tiles the chosen texture over it.
  QObject::connect(page, &SelectorPage::selectTextureRequested, &window, [&window, &doc, page] {
    window.services().Run([&window, &doc, page] {
      const std::string path = AskTextureFile(window);
      if (!path.empty()) {
        AddTexturedSelector(doc, page->Filling(), path, TextureDialogOf(window).size_index());
      }
    });
  });

  auto* mask =
      new MaskDialog(doc, QString::fromStdString(window.paths().DataFolder("Masks")), &window);
  mask->run_command = [&services](const std::function<void()>& step) { services.Run(step); };
  window.Bind({"N69", "pmMask"}, [&window, &doc, mask] {
    if (!doc.SelectedBitmap()) return;
    mask->Run();
    // OK without a chosen mask records the undo step and changes nothing after it.
    window.UpdateMenus();
  });
  window.Bind({"N109", "pmClearMask"}, [&doc] { RemoveMask(doc); });
}

}  // namespace velmora
