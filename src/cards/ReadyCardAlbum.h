#pragma once

// The ready-card album's apply: a finished card picture becomes the card's background.

#include <string>

#include "document/CardDocument.h"

namespace velmora {

// The picture in the file becomes the base image, one undo step ("holst", the base image). With
// `fit_to_project` it is stretched over the card as it is (the card keeps its size, the picture
// is distorted when the proportions differ) with the smooth linear filter; otherwise the card
// takes the picture's size. The layers keep their places in card pixels, the base image its
// drawing settings. The file is read before the undo step, so one that cannot be read (Error)
// leaves the card and its undo step as they were.
void ApplyReadyCard(CardDocument& doc, const std::string& path, bool fit_to_project);

}  // namespace velmora
