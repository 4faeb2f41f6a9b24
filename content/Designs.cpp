/*
 * Supplies the pieces the designs share: a gold vine corner motif, a TextLine helper and three
 * preset TextLook factories. SaveDesigns composes each design afresh and writes it as JPEG into
 * the folder being made.
 */
#include "Designs.h"

namespace velmora::content {

Motif GoldVineCorner() {
  return ClipArtMotif("recreation/games/cards/celtic-vine-corner_steve_01.svg",
                      QColor(176, 136, 58));
}

TextLine Line(QString text, TextLook look, double scale, double gap) {
  return {std::move(text), std::move(look), scale, gap};
}

void SaveDesigns(const Context& context, const std::vector<Design>& designs, int quality) {
  for (const Design& design : designs) {
    // Each design is composed at save time from the context; two designs with one name write the
    // same file, and the later one wins.
    SaveJpeg(design.compose(context).image(), context.out / (design.name + ".jpg"), quality);
  }
}

TextLook GoldLook(Font font) {
  TextLook look;
  look.font = font;
  look.top = QColor(176, 126, 40);
  look.shine = QColor(255, 238, 172);
  look.bottom = QColor(138, 92, 24);
  look.shadow = QColor(60, 38, 8, 120);
  look.shadow_em = 0.025;
  look.blur_em = 0.03;
  return look;
}

// One colour is turned into a slight vertical gradient, lighter at the top and darker at the
// bottom.
TextLook InkLook(Font font, const QColor& colour) {
  TextLook look;
  look.font = font;
  look.top = colour.lighter(115);
  look.bottom = colour.darker(110);
  look.shadow = QColor(0, 0, 0, 60);
  look.shadow_em = 0.02;
  look.blur_em = 0.025;
  return look;
}

// No shadow, shine or bottom colour is set, so those keep TextLook's defaults.
TextLook CapitalsLook(const QColor& colour, double tracking) {
  TextLook look;
  look.font = Font::kGaramond;
  look.top = colour;
  look.capitals = true;
  look.tracking = tracking;
  return look;
}

}  // namespace velmora::content
