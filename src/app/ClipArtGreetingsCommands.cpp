#include "app/ClipArtGreetingsCommands.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <string>

#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "cards/Greetings.h"
#include "cards/GreetingsPage.h"
#include "composition/ClipArt.h"
#include "composition/ClipArtPage.h"
#include "graphics/Error.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

// The file chosen on a page's grid. An empty folder or no choice is said plainly, and nothing
// is added.
std::string ChosenFile(const ThumbnailGrid& grid, const std::string& what) {
  if (grid.count() == 0) {
    throw Error("There is no " + what + " to add: the folder \"" + grid.folder().toStdString() +
                "\" holds no pictures.");
  }
  if (grid.ChosenPath().isEmpty()) throw Error("Please choose the " + what + " to add first.");
  return QFile::encodeName(grid.ChosenPath()).toStdString();
}

// Connects the page's button to adding its chosen file, and fills its grid from the data folder
// `folder_name` when the start-up timer fires.
template <typename Page, typename Add>
void InstallPage(MainWindow& window, CardPage which, const char* folder_name,
                 const std::string& what, Add add) {
  auto* page = new Page;
  window.side_panel()->SetCardPage(which, page);
  const QPointer<Page> guarded(page);
  window.AddStartupLoader([&window, guarded, folder_name] {
    if (guarded) guarded->Load(QFile::decodeName(window.paths().DataFolder(folder_name).c_str()));
  });
  QObject::connect(page->button(), &QPushButton::clicked, page, [&window, page, what, add] {
    window.services().Run([&] { add(window.document(), ChosenFile(*page->grid(), what)); });
  });
}

}  // namespace

void InstallClipArtGreetingsCommands(MainWindow& window) {
  InstallPage<ClipArtPage>(window, CardPage::kClipArt, "Decor", "clip art", AddClipArtFromFile);
  InstallPage<GreetingsPage>(window, CardPage::kGreetings, "Captions", "greeting",
                             AddGreetingFromFile);
}

}  // namespace velmora
