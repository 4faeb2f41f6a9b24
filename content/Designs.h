#pragma once

// The designed pictures of the folders "Captions", "AC" and "Cards", composed on demand, so that
// the folders' generators and the layout tests compose exactly the same pictures.

#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "Composition.h"
#include "ContentSupport.h"
#include "CardMotifs.h"

namespace velmora::content {

struct Design {
  std::string name;  // the file's name without its extension
  std::function<Composition(const Context&)> compose;
};

std::vector<Design> CaptionDesigns();  // greeting plates (folders/Captions.cpp)
std::vector<Design> WizardDesigns();   // the card wizard's designs, with windows (folders/AC.cpp)
std::vector<Design> CardDesigns();     // ready cards (folders/Cards.cpp)

// Colours the designs share.
inline const QColor kGold(196, 154, 64), kCream(244, 232, 200), kInkBlue(60, 84, 150);
inline const QColor kBerry(190, 36, 48), kWine(128, 30, 52), kLeaf(96, 140, 84);
inline const std::vector<QColor> kPartyColours = {QColor(255, 111, 97), QColor(77, 150, 255),
                                                  QColor(255, 180, 0), QColor(155, 93, 229),
                                                  QColor(107, 203, 119)};
inline const std::vector<QColor> kGoldColours = {QColor(212, 175, 55), QColor(240, 215, 140),
                                                 QColor(255, 250, 235)};

// A celtic vine in gold for a card's corners (open clip art).
Motif GoldVineCorner();

// A line of a design's lettering (see TextLine).
TextLine Line(QString text, TextLook look, double scale = 1, double gap = 0);

// Writes each design as "<name>.jpg" into the folder being made.
void SaveDesigns(const Context& context, const std::vector<Design>& designs, int quality);

// Looks of lettering the designs share.
TextLook GoldLook(Font font);                       // metallic gold with a soft shadow
TextLook InkLook(Font font, const QColor& colour);  // one colour with a faint shadow
TextLook CapitalsLook(const QColor& colour, double tracking = 0.18);  // spaced Garamond capitals

}  // namespace velmora::content
