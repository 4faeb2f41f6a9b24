#pragma once

// Thumbnails of project files for the desktop's file managers.

#include <string>

#include "graphics/Bitmap32.h"

namespace velmora {

// The flattened card of the project at `path`, shrunk so that its longest side is `size` pixels
// with the smooth linear filter, which averages every pixel a thumbnail pixel covers; a card no
// larger keeps its own size. The pixels are those of flattening the opened card and shrinking it
// with Resized, but the base image is read, flattened and shrunk a band of rows at a time, so that
// only a window of its rows is ever held. Errors are ReadProject's.
Bitmap32 ProjectThumbnail(const std::string& path, int size);

}  // namespace velmora
