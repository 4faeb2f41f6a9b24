#pragma once

// Layer masks: a greyscale picture whose brightness becomes a layer's alpha. The mask is baked
// into the layer's own pixels; only their alpha changes, the colours stay.

#include <cstdint>
#include <string>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"
#include "graphics/PixelMath.h"

namespace velmora {

// The alpha a mask pixel gives: (61 R + 174 G + 21 B) >> 8 (white 255, black 0, mid-grey 128 128,
// pure red 60, green 173, blue 20).
constexpr uint8_t MaskOf(Color32 p) noexcept {
  return uint8_t((61 * RedOf(p) + 174 * GreenOf(p) + 21 * BlueOf(p)) >> 8);
}

// Every pixel of `layer` gets the alpha MaskOf gives the pixel of `mask` stretched (nearest
// sampling) to the layer's pixel size, the mask's proportions not kept; with `invert`, of the
// mask pixel's complement (each channel c as 255 - c). Colours are kept. An empty mask or layer
// changes nothing.
void MaskBitmap(Bitmap32& layer, const Bitmap32& mask, bool invert);

// Every pixel's alpha := 255, colours kept.
void ClearMask(Bitmap32& layer) noexcept;

// The mask picture file applied to the selected bitmap layer (MaskBitmap), then the card is told.
// The file is read first: one that cannot be read throws Error and changes nothing. Without a
// selected bitmap layer nothing changes: the base image is never masked. No undo step. (The name
// is the design's own, spelling included.)
void AppplyMask(CardDocument& doc, const std::string& path, bool invert);

// "Remove Mask" / "Clear Mask": an "effect" undo step, then the selected bitmap layer made fully
// opaque. Does nothing without a selected bitmap layer.
void RemoveMask(CardDocument& doc);

}  // namespace velmora
