#pragma once

// The designed pictures of the folders "Captions", "AC" and "Cards", composed on demand, so that
// the folders' generators and the layout tests compose exactly the same pictures.

#include <functional>
#include <string>
#include <vector>

#include "Composition.h"
#include "ContentSupport.h"

namespace velmora::content {

struct Design {
  std::string name;  // the file's name without its extension
  std::function<Composition(const Context&)> compose;
};

std::vector<Design> CaptionDesigns();  // greeting plates (folders/Captions.cpp)
std::vector<Design> WizardDesigns();   // the card wizard's designs, with windows (folders/AC.cpp)
std::vector<Design> CardDesigns();     // ready cards (folders/Cards.cpp)

// Looks of lettering the designs share.
TextLook GoldLook(Font font);                       // metallic gold with a soft shadow
TextLook InkLook(Font font, const QColor& colour);  // one colour with a faint shadow
TextLook CapitalsLook(const QColor& colour, double tracking = 0.18);  // spaced Garamond capitals

}  // namespace velmora::content
