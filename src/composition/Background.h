#pragma once

// The card's background: the fills of the "Background" page, each one undo step ("holst", the
// base image). Layers are never touched; only "File" changes the card's size.

#include <string>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

// The page's gradient directions, in the order of its list.
enum class GradientDirection : uint8_t { kHorizontal, kVertical };

// The base-image gradient: horizontal from `left_bottom` at the left edge towards `right_top`
// at the right, vertical from `right_top` at the top towards `left_bottom` at the bottom (the
// page's GC2 and GC1). Every pixel opaque; no undo step.
void DrawBackgroundGradient(Bitmap32& base, GradientDirection direction, Color32 right_top,
                            Color32 left_bottom) noexcept;

// The undo step, then the base image cleared to `colour` (opaque). Nothing without a card.
void FillBackgroundSolid(CardDocument& doc, Color32 colour);
// The undo step, then DrawBackgroundGradient over the base image. Nothing without a card.
void FillBackgroundGradient(CardDocument& doc, GradientDirection direction, Color32 right_top,
                            Color32 left_bottom);
// The texture file tiled over the base image at the size `size_index` of TextureSizes() (tiles
// as wide as that share of the base image's width). The file is read before the undo step, so a
// file that cannot be read (Error) leaves the card and its undo step as they were; at "Actual
// size" a file that does not exist changes nothing (false), as the tiling rule says.
bool FillBackgroundTexture(CardDocument& doc, const std::string& path, int size_index);
// The base image replaced by the picture in the file, size included; its drawing settings and
// the layers' places stay. Read before the undo step, as above.
void LoadBackgroundPicture(CardDocument& doc, const std::string& path);

}  // namespace velmora
