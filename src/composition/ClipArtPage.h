#pragma once

#include "widgets/ThumbnailPage.h"

namespace velmora {

// The "Clip Art" page of "Card Properties" (TabSheet5): the clip art of "Decor" as 82 x 82
// thumbnails (DAVIS) and "Add This Image" (Button9) under them.
class ClipArtPage : public ThumbnailPage {
  Q_OBJECT

 public:
  explicit ClipArtPage(QWidget* parent = nullptr);

  // Lists the clip art of `folder` and starts loading the thumbnails; the last clip art is the
  // chosen one, as it is when the grid has filled.
  void Load(const QString& folder);
};

}  // namespace velmora
