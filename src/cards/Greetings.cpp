/*
 * Puts greeting pictures on the card through AddMarginLayer, first reading the file when given a
 * path.
 */
#include "cards/Greetings.h"

#include <utility>

#include "document/MarginLayer.h"
#include "imageio/PictureIO.h"

namespace velmora {

BitmapLayer& AddGreeting(CardDocument& doc, Bitmap32 picture) {
  return AddMarginLayer(doc, std::move(picture));
}

BitmapLayer& AddGreetingFromFile(CardDocument& doc, const std::string& path) {
  return AddGreeting(doc, LoadPicture(path));
}

}  // namespace velmora
