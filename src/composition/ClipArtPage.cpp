/*
 * Sets up the clip-art thumbnail page: an 82 x 82 grid that flows vertically and shows titles
 * without extensions. Load points the grid at a folder and chooses its last item.
 */
#include "composition/ClipArtPage.h"

#include "composition/ClipArt.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {

ClipArtPage::ClipArtPage(QWidget* parent)
    : ThumbnailPage("DAVIS", "Add This Image", "Button9", parent) {
  setObjectName("TabSheet5");
  grid()->SetThumbnailSize(82, 82);
  grid()->SetFlow(ThumbnailGrid::Flow::kVertical);
  grid()->SetTitlesWithExtension(false);
}

void ClipArtPage::Load(const QString& folder) {
  grid()->SetFolder(folder, kClipArtMasks);
  // The last index of the grid's current list is chosen right after the folder is set.
  grid()->ChooseIndex(grid()->count() - 1);
}

}  // namespace velmora
