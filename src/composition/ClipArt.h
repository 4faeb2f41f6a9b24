#pragma once

// Clip art: small decorative pictures from the folder "Decor", put on the card with their
// background colour made transparent.

#include <string>

#include "document/CardDocument.h"

namespace velmora {

// The masks of the files the "Decor" folder offers.
inline constexpr const char* kClipArtMasks = "*.bmp;*.jpg;*.jpeg;*.gif;*.png";

// The selected bitmap layer's pixels equal to `key` in all 32 bits get alpha 0, every other
// pixel alpha 255; colours stay. Records the "effect" undo step first. Without a selected bitmap
// layer nothing happens and nothing is recorded.
void MakeColourTransparent(CardDocument& doc, Color32 key);

// The colour that marks a clip art's background: the second pixel of the bottom row, read as
// opaque. A picture one pixel wide has no second pixel; its bottom-left pixel is taken then.
Color32 ClipArtKey(const Bitmap32& picture) noexcept;

// Add This Image: `picture` as a new opaque layer near the card's top-left corner (see
// AddMarginLayer), selected, then its background made transparent by MakeColourTransparent with
// ClipArtKey. Undo makes the new layer opaque again; Delete removes it.
BitmapLayer& AddClipArt(CardDocument& doc, Bitmap32 picture);
// The same for a picture file. A file that cannot be read throws Error before the card is
// touched.
BitmapLayer& AddClipArtFromFile(CardDocument& doc, const std::string& path);

}  // namespace velmora
