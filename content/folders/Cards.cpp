// "Cards": ready greeting cards for the album, each a finished picture of 1800 x 1200 or
// 1200 x 1800 that the user takes as the card's background. Every card is a scene recipe: ground,
// motifs, lettering laid out by measuring it, and small motifs scattered in the room left.

#include "Designs.h"
#include "Scenes.h"

namespace velmora::content {
namespace {

// Builds a fixed list of greeting-card scenes, turns it into designs and saves them under the
// folder name "Cards". Cards() chains builder calls on each temporary Scene (ground colours,
// texture, optional border and corners, motifs, measured lettering, scatters) and appends the
// result in a fixed order. CardDesigns() converts that list with DesignsOf, and MakeCards passes
// the designs and kJpegQuality (90) to SaveDesigns. The file-scope kRegistration is built during
// static initialization with the name and MakeCards, so nothing in this file calls MakeCards
// itself.
constexpr int kJpegQuality = 90;

// Each push_back takes a Scene finished by its chained calls, and the vector's order is the order
// the cards reach DesignsOf. The rectangles' values stay within 0..1, except the bunting's: it
// starts at -0.02 and spans 1.04, so it ends at 1.02, just past the far edge on both sides.
std::vector<Scene> Cards() {
  std::vector<Scene> cards;

  // The balloons take the top band, from 0.04 to 0.56, and the two-line lettering sits below them,
  // from 0.59 to 0.82. Only the first line passes a third argument (0.7). The confetti rectangle
  // starts at 0.5 with height 0.5, so it covers just the lower half.
  cards.push_back(
      Scene("Birthday Balloons", kPortrait, QColor(255, 250, 240), QColor(250, 234, 214))
          .Textured(Texture::kDots, {QColor(240, 196, 150, 70)})
          .With(DrawnMotif(Motif::Kind::kBalloons, kPartyColours), QRectF(0.14, 0.04, 0.72, 0.52))
          .Lettered({Line("Happy", InkLook(Font::kLobsterTwoBold, QColor(226, 76, 92)), 0.7),
                     Line("Birthday", InkLook(Font::kLobsterTwoBold, QColor(226, 76, 92)))},
                    QRectF(0.08, 0.59, 0.84, 0.23), 300)
          .Lettered({Line("Have a wonderful day!", InkLook(Font::kDancingScriptBold, kInkBlue))},
                    QRectF(0.12, 0.84, 0.76, 0.06), 100)
          .Scattered(Scatter::Kind::kConfetti, 44, kPartyColours, QRectF(0, 0.5, 1, 0.5)));
  // The bunting band ends at 0.02 + 0.18 = 0.20, exactly where the confetti rectangle begins. The
  // cake (0.37 + 0.26 = 0.63) and the "make a wish" line (0.3 + 0.4 = 0.7) are both centred on
  // 0.5.
  cards.push_back(
      Scene("Birthday Bunting", kLandscape, QColor(255, 252, 246), QColor(244, 238, 224))
          .Textured(Texture::kPaper, {QColor(218, 196, 164)})
          .With(DrawnMotif(Motif::Kind::kBunting, kPartyColours), QRectF(-0.02, 0.02, 1.04, 0.18))
          .Lettered({Line("Happy Birthday", InkLook(Font::kDancingScriptBold, kInkBlue))},
                    QRectF(0.1, 0.25, 0.8, 0.27), 300)
          .Lettered({Line("make a wish", CapitalsLook(QColor(214, 96, 90), 0.3))},
                    QRectF(0.3, 0.55, 0.4, 0.045), 80)
          .With(ClipArtMotif("recreation/party/pink_cake_gabrielle_now_r.svg"),
                QRectF(0.37, 0.64, 0.26, 0.28))
          .Scattered(Scatter::Kind::kConfetti, 36, kPartyColours, QRectF(0, 0.2, 1, 0.8)));
  // The star (0.44 to 0.56) and the fleuron (0.45 to 0.55) are both centred on 0.5, above and
  // below the title. This Scattered call passes no rectangle, unlike the balloons card's.
  cards.push_back(
      Scene("Birthday Gold", kLandscape, QColor(26, 36, 76), QColor(10, 14, 36))
          .Textured(Texture::kNight, {QColor(255, 244, 214)})
          .Bordered(kGold)
          .With(DrawnMotif(Motif::Kind::kStar, {QColor(236, 196, 96), QColor(255, 240, 200)}),
                QRectF(0.44, 0.1, 0.12, 0.16))
          .Lettered({Line("Happy Birthday", GoldLook(Font::kDancingScriptBold))},
                    QRectF(0.12, 0.32, 0.76, 0.26), 300)
          .With(FleuronMotif("❧", kGold), QRectF(0.45, 0.62, 0.1, 0.06))
          .Lettered({Line("wishing you a wonderful year", CapitalsLook(kCream, 0.22))},
                    QRectF(0.22, 0.72, 0.56, 0.045), 70)
          .Scattered(Scatter::Kind::kSparkles, 26, kGoldColours));
  // The layers stack with small gaps: tree 0.07 to 0.57, title 0.61 to 0.76, subtitle 0.79 to
  // 0.825. The snow colour's alpha of 170 leaves the flakes partly transparent.
  cards.push_back(Scene("Christmas Tree", kPortrait, QColor(30, 90, 62), QColor(12, 44, 30))
                      .Textured(Texture::kBokeh, {QColor(255, 226, 140), QColor(255, 255, 255)})
                      .With(ClipArtMotif("recreation/holiday/christmas/christmas_tree_01.svg"),
                            QRectF(0.2, 0.07, 0.6, 0.5))
                      .Lettered({Line("Merry Christmas", GoldLook(Font::kDancingScriptBold))},
                                QRectF(0.08, 0.61, 0.84, 0.15), 260)
                      .Lettered({Line("and a happy new year", CapitalsLook(kCream, 0.22))},
                                QRectF(0.16, 0.79, 0.68, 0.035), 70)
                      .Scattered(Scatter::Kind::kSnow, 28, {QColor(255, 255, 255, 170)}));
  // The snowman keeps the left strip, 0.05 to 0.37, and all the lettering starts at 0.4 or later
  // on the right. The snow rectangle has height 0.8, so the bottom fifth gets no flakes.
  cards.push_back(
      Scene("Christmas Snowman", kLandscape, QColor(170, 204, 236), QColor(228, 240, 250))
          .Textured(Texture::kSnow, {QColor(255, 255, 255)})
          .With(ClipArtMotif("recreation/holiday/snowman_01.svg"), QRectF(0.05, 0.2, 0.32, 0.7))
          .Lettered({Line("Merry Christmas", InkLook(Font::kLobsterTwoBold, kBerry))},
                    QRectF(0.4, 0.26, 0.54, 0.22), 240)
          .Lettered(
              {Line("Let it snow, let it snow!", InkLook(Font::kDancingScriptBold, kInkBlue))},
              QRectF(0.45, 0.52, 0.44, 0.09), 110)
          .With(ClipArtMotif("recreation/holiday/christmas/jingle_bells_01.svg"),
                QRectF(0.58, 0.68, 0.18, 0.22))
          .Scattered(Scatter::Kind::kSnow, 30, {QColor(255, 255, 255)}, QRectF(0, 0, 1, 0.8)));
  // The two fireworks do not overlap horizontally (0.06 to 0.52, then 0.56 to 0.92), and each has
  // its own three colours. The glass emoji, 0.38 + 0.24 = 0.62, is centred under the two-line
  // title.
  cards.push_back(
      Scene("New Year Champagne", kPortrait, QColor(36, 42, 96), QColor(12, 14, 40))
          .Textured(Texture::kNight, {QColor(255, 250, 230)})
          .With(DrawnMotif(Motif::Kind::kFirework,
                           {QColor(255, 214, 120), QColor(255, 150, 110), QColor(255, 255, 255)}),
                QRectF(0.06, 0.04, 0.46, 0.3))
          .With(DrawnMotif(Motif::Kind::kFirework,
                           {QColor(150, 200, 255), QColor(220, 160, 255), QColor(255, 255, 255)}),
                QRectF(0.56, 0.14, 0.36, 0.22))
          .Lettered({Line("Happy", GoldLook(Font::kLobsterTwoBold), 0.7),
                     Line("New Year", GoldLook(Font::kLobsterTwoBold))},
                    QRectF(0.08, 0.42, 0.84, 0.26), 320)
          .With(EmojiMotif("🥂"), QRectF(0.38, 0.7, 0.24, 0.11))
          .Lettered({Line("cheers to new beginnings", CapitalsLook(kCream, 0.22))},
                    QRectF(0.14, 0.84, 0.72, 0.035), 70)
          .Scattered(Scatter::Kind::kConfetti, 44, kGoldColours));
  // Cornered is chained after Bordered and takes 0.3 besides the corner. Unlike the other two-line
  // cards, neither lettering line passes a third argument here. The rings (0.32 to 0.68) and the
  // fleuron (0.44 to 0.56) are centred on 0.5.
  cards.push_back(Scene("Wedding Rings", kPortrait, QColor(252, 248, 240), QColor(240, 230, 212))
                      .Textured(Texture::kPaper, {QColor(206, 186, 146)})
                      .Bordered(kGold)
                      .Cornered(GoldVineCorner(), 0.3)
                      .With(ClipArtMotif("people/clothing/jewelry/wedding_rings_jarno_vas_.svg"),
                            QRectF(0.32, 0.2, 0.36, 0.18))
                      .Lettered({Line("Together", GoldLook(Font::kDancingScriptBold)),
                                 Line("Forever", GoldLook(Font::kDancingScriptBold))},
                                QRectF(0.14, 0.43, 0.72, 0.25), 260)
                      .With(FleuronMotif("❧", kGold), QRectF(0.44, 0.7, 0.12, 0.04))
                      .Lettered({Line("congratulations on your wedding day",
                                      CapitalsLook(QColor(120, 92, 50), 0.16))},
                                QRectF(0.14, 0.77, 0.72, 0.03), 60));
  // The doves mirror each other's placement: the left one ends at 0.06 + 0.24 = 0.30, and the
  // right one starts at 1 - 0.30 = 0.70. The sprigs do the same: 0.03 + 0.15 = 0.18 and 1 - 0.18 =
  // 0.82. Only the second of each identical pair passes true.
  cards.push_back(
      Scene("Wedding Doves", kLandscape, QColor(255, 255, 255), QColor(250, 240, 240))
          .Textured(Texture::kPaper, {QColor(240, 200, 206)})
          .With(ClipArtMotif("animals/birds/dove_symbol.svg"), QRectF(0.06, 0.12, 0.24, 0.3))
          .With(ClipArtMotif("animals/birds/dove_symbol.svg"), QRectF(0.7, 0.12, 0.24, 0.3), true)
          .Lettered({Line("Mr & Mrs", InkLook(Font::kDancingScriptBold, QColor(70, 78, 100)))},
                    QRectF(0.32, 0.16, 0.36, 0.3), 300)
          .With(ClipArtMotif("decorations/flourish_two_horizontal_01.svg", kGold),
                QRectF(0.4, 0.5, 0.2, 0.1))
          .Lettered({Line("wishing you a lifetime of love and happiness",
                          CapitalsLook(QColor(120, 92, 50), 0.16))},
                    QRectF(0.2, 0.65, 0.6, 0.04), 60)
          .With(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.03, 0.7, 0.15, 0.28))
          .With(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.82, 0.7, 0.15, 0.28), true));
  // The hearts cluster holds the left part, 0.06 to 0.44, and both lettering blocks start at 0.48
  // or later, keeping them clear of it. The scatter uses heart shapes in lighter tints than the
  // cluster.
  cards.push_back(
      Scene("Love Hearts", kLandscape, QColor(253, 240, 240), QColor(244, 210, 214))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 120)})
          .With(DrawnMotif(Motif::Kind::kHearts,
                           {QColor(214, 56, 76), QColor(240, 120, 140), QColor(200, 40, 60)}),
                QRectF(0.06, 0.18, 0.38, 0.64))
          .Lettered({Line("With All", InkLook(Font::kDancingScriptBold, kWine), 0.8),
                     Line("My Love", InkLook(Font::kDancingScriptBold, kWine))},
                    QRectF(0.48, 0.22, 0.44, 0.42), 280)
          .Lettered({Line("happy valentine's day", CapitalsLook(QColor(196, 82, 104), 0.22))},
                    QRectF(0.5, 0.7, 0.4, 0.045), 60)
          .Scattered(Scatter::Kind::kHearts, 26,
                     {QColor(236, 150, 160), QColor(246, 190, 196), QColor(255, 255, 255)}));
  // The title and subtitle sit in the upper part, and the sparkles are limited to the top half
  // (height 0.5). The roses start at 0.46 and 0.62, and the second rose overlaps the first
  // horizontally (0.54 to 0.56) and passes true.
  cards.push_back(
      Scene("Valentine Roses", kPortrait, QColor(124, 22, 40), QColor(52, 8, 20))
          .Textured(Texture::kBokeh, {QColor(255, 160, 170), QColor(255, 220, 200)})
          .Lettered({Line("Be Mine", GoldLook(Font::kLobsterTwoItalic))},
                    QRectF(0.1, 0.14, 0.8, 0.2), 320)
          .Lettered({Line("you have my heart", CapitalsLook(QColor(250, 210, 210), 0.24))},
                    QRectF(0.2, 0.37, 0.6, 0.035), 64)
          .With(ClipArtMotif("unsorted/rosa2.svg"), QRectF(0.06, 0.46, 0.5, 0.48))
          .With(ClipArtMotif("unsorted/rosa2.svg"), QRectF(0.54, 0.62, 0.36, 0.34), true)
          .Scattered(Scatter::Kind::kSparkles, 16, kGoldColours, QRectF(0, 0, 1, 0.5)));
  // The two greeting lines use different fonts in the same colour, and only the first passes 0.8.
  // The moon sits at the top right, 0.6 to 0.9, above the lettering, which starts at 0.24.
  cards.push_back(
      Scene("Baby Stars", kPortrait, QColor(230, 242, 252), QColor(194, 220, 244))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 150)})
          .With(DrawnMotif(Motif::Kind::kMoon, {QColor(250, 222, 140)}),
                QRectF(0.6, 0.04, 0.3, 0.18))
          .Lettered({Line("Welcome", InkLook(Font::kDancingScriptBold, QColor(58, 98, 150)), 0.8),
                     Line("Little One", InkLook(Font::kLobsterTwoBold, QColor(58, 98, 150)))},
                    QRectF(0.08, 0.24, 0.84, 0.22), 260)
          .With(ClipArtMotif("recreation/toys/simple_teddy_bear_gerald_01.svg"),
                QRectF(0.28, 0.52, 0.44, 0.3))
          .Lettered({Line("sweet dreams, little star", CapitalsLook(QColor(58, 98, 150), 0.22))},
                    QRectF(0.16, 0.87, 0.68, 0.035), 64)
          .Scattered(Scatter::Kind::kStars, 30, {QColor(250, 214, 110), QColor(255, 255, 255)}));
  // The sprigs are symmetric: 0.05 + 0.18 = 0.23 and 1 - 0.23 = 0.77, with the second passing
  // true. The title, 0.25 to 0.75, fits between them.
  cards.push_back(
      Scene("Thank You Botanical", kLandscape, QColor(250, 249, 242), QColor(236, 238, 224))
          .Textured(Texture::kPaper, {QColor(186, 198, 164)})
          .Bordered(QColor(120, 150, 110))
          .With(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.05, 0.42, 0.18, 0.5))
          .With(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.77, 0.42, 0.18, 0.5), true)
          .Lettered({Line("Thank You", InkLook(Font::kDancingScriptBold, QColor(62, 92, 60)))},
                    QRectF(0.25, 0.26, 0.5, 0.3), 320)
          .Lettered({Line("for everything", CapitalsLook(QColor(110, 136, 96), 0.3))},
                    QRectF(0.34, 0.63, 0.32, 0.045), 70));
  // The two butterflies are different drawings, and only the second passes true. The tulips take
  // the bottom, from 0.56 to 0.94, below both lettering blocks.
  cards.push_back(
      Scene("Mothers Day Tulips", kPortrait, QColor(250, 246, 252), QColor(236, 226, 246))
          .Textured(Texture::kWash, {QColor(210, 180, 240), QColor(250, 190, 210)})
          .With(ClipArtMotif("animals/bugs/farfalla_butterfly_fra1.svg"),
                QRectF(0.08, 0.06, 0.2, 0.12))
          .With(ClipArtMotif("animals/bugs/butterfly_jonathan_dietr_01.svg"),
                QRectF(0.72, 0.1, 0.18, 0.1), true)
          .Lettered({Line("Happy", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)), 0.6),
                     Line("Mother's Day", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)))},
                    QRectF(0.08, 0.22, 0.84, 0.22), 260)
          .Lettered({Line("with love and gratitude", CapitalsLook(QColor(120, 70, 150), 0.22))},
                    QRectF(0.16, 0.47, 0.68, 0.035), 64)
          .With(ClipArtMotif("plants/flowers/tulips_ganson.svg"), QRectF(0.22, 0.56, 0.56, 0.38)));
  // The daisies end at 0.03 + 0.24 = 0.27 and start again at 0.73. The title's rectangle, 0.27 +
  // 0.46 = 0.73, fills exactly the gap between them.
  cards.push_back(
      Scene("Get Well Daisies", kLandscape, QColor(255, 251, 228), QColor(255, 236, 180))
          .Textured(Texture::kRays, {QColor(255, 255, 255, 80)})
          .With(ClipArtMotif("plants/flowers/daisy_jonathan_dietrich_01.svg"),
                QRectF(0.03, 0.22, 0.24, 0.74))
          .With(ClipArtMotif("plants/flowers/daisy_jonathan_dietrich_01.svg"),
                QRectF(0.73, 0.22, 0.24, 0.74), true)
          .Lettered({Line("Get Well Soon", InkLook(Font::kLobsterTwoBold, QColor(226, 128, 24)))},
                    QRectF(0.27, 0.26, 0.46, 0.24), 260)
          .Lettered({Line("sending sunshine your way",
                          InkLook(Font::kDancingScriptBold, QColor(150, 96, 40)))},
                    QRectF(0.3, 0.55, 0.4, 0.08), 100)
          .With(ClipArtMotif("animals/bugs/butterfly_jonvdveen_01.svg"),
                QRectF(0.43, 0.7, 0.14, 0.18)));
  // With 60 pieces this card scatters the most. The rays colour's alpha of 14 keeps the texture
  // faint against the near-black ground.
  cards.push_back(
      Scene("Congratulations", kLandscape, QColor(34, 34, 38), QColor(12, 12, 14))
          .Textured(Texture::kRays, {QColor(255, 255, 255, 14)})
          .With(EmojiMotif("🥂"), QRectF(0.4, 0.08, 0.2, 0.2))
          .Lettered({Line("Congratulations", GoldLook(Font::kDancingScriptBold))},
                    QRectF(0.08, 0.34, 0.84, 0.26), 300)
          .Lettered({Line("here's to you and all your success", CapitalsLook(kCream, 0.2))},
                    QRectF(0.2, 0.66, 0.6, 0.04), 60)
          .Scattered(Scatter::Kind::kConfetti, 60, kGoldColours));
  return cards;
}

}  // namespace

// This is the only function here outside the unnamed namespace, so other files can reach it while
// Cards stays private. Each call builds a fresh scene list.
std::vector<Design> CardDesigns() { return DesignsOf(Cards()); }

namespace {

// This is run through the registration below. Because CardDesigns rebuilds the scenes, every call
// renders from scratch.
void MakeCards(const Context& context) { SaveDesigns(context, CardDesigns(), kJpegQuality); }

// Ties the folder name "Cards" to MakeCards. It is constructed during static initialization.
const FolderRegistration kRegistration("Cards", MakeCards);

}  // namespace
}  // namespace velmora::content
