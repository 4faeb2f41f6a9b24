#pragma once

#include "widgets/ThumbnailPage.h"

namespace velmora {

// The "Greetings" page of "Card Properties": the pictures of "Captions" as 200 x 82 thumbnails
// in one column (CPVIS) and "Add This Caption" (Button13) under them.
class GreetingsPage : public ThumbnailPage {
  Q_OBJECT

 public:
  explicit GreetingsPage(QWidget* parent = nullptr);

  // Lists the greetings of `folder` and starts loading the thumbnails; the first is chosen.
  void Load(const QString& folder);
};

}  // namespace velmora
