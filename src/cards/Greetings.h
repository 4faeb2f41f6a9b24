#pragma once

// Greetings: ready-made lettering pictures from the folder "Captions", put on the card as
// opaque layers.

#include <string>

#include "document/CardDocument.h"

namespace velmora {

// The masks of the files the "Captions" folder offers.
inline constexpr const char* kGreetingMasks = "*.bmp;*.jpg;*.jpeg;*.gif;*.png";

// Add This Caption: `picture` as a new layer near the card's top-left corner, fully opaque
// whatever the file's own transparency (see AddMarginLayer), and selected. No undo step.
BitmapLayer& AddGreeting(CardDocument& doc, Bitmap32 picture);
// The same for a picture file. A file that cannot be read throws Error before the card is
// touched.
BitmapLayer& AddGreetingFromFile(CardDocument& doc, const std::string& path);

}  // namespace velmora
