/*
 * Sets up the greetings thumbnail page: one vertical column of 200 x 82 thumbnails, titles without
 * extensions, above the page's add button.
 */
#include "cards/GreetingsPage.h"

#include "cards/Greetings.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {

GreetingsPage::GreetingsPage(QWidget* parent)
    : ThumbnailPage("CPVIS", "Add This Caption", "Button13", parent) {
  setObjectName("GreetingsPage");  // the form does not name this page
  grid()->SetThumbnailSize(200, 82);
  grid()->SetFlow(ThumbnailGrid::Flow::kVertical);
  ThumbnailGrid::Style style;
  style.spacing = 10;
  grid()->SetStyle(style);
  grid()->SetTitlesWithExtension(false);
}

void GreetingsPage::Load(const QString& folder) {
  grid()->SetFolder(folder, kGreetingMasks);
  // Runs after every listing, so the first greeting is chosen whenever a folder is loaded.
  grid()->ChooseIndex(0);
}

}  // namespace velmora
