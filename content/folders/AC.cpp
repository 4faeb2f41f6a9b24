// "AC": the card wizard's designs. Each design `name.jpg` is a card with a window for the
// user's photo, framed, with ground, ornaments and lettering around it; its mask
// `name.jpg.jpeg`, of the same size, is white where the design stays and black in the window,
// the window's edge feathered a pixel or two. Ornaments laid over the window's edge (flowers on
// a corner) stay white in the mask, so they show over the photo. The wizard lays the photo under
// the design centred at 90 % of the card, so the windows sit where a photo of the card's own
// orientation covers them.

#include "Designs.h"
#include "Scenes.h"

namespace velmora::content {
namespace {

// Used for both the design and its mask.
constexpr int kJpegQuality = 92;

// Portrait cards are 1200 × 1800 px and landscape cards 1800 × 1200 px. Boxes are fractions of
// those sizes, and a box may pass beyond 0 or 1 to run off the edge.
std::vector<Scene> Designs() {
  std::vector<Scene> designs;

  // The window spans x 0.12–0.88 and y 0.17–0.69. The bunting's box reaches 0.02 past both sides,
  // so it runs off the card. The balloons' box, (0, 0.06) to (0.34, 0.36), covers the window's
  // top-left corner, which is why it goes through Over. The confetti is kept to y 0.7–1, below the
  // window.
  designs.push_back(
      Scene("Birthday Balloons", kPortrait, QColor(255, 250, 240), QColor(250, 234, 214))
          .Textured(Texture::kDots, {QColor(240, 196, 150, 70)})
          .Windowed(WindowShape::kRoundedRect, QRectF(0.12, 0.17, 0.76, 0.52), QColor(226, 76, 92))
          .With(DrawnMotif(Motif::Kind::kBunting, kPartyColours), QRectF(-0.02, 0.01, 1.04, 0.1))
          .Over(DrawnMotif(Motif::Kind::kBalloons,
                           {kPartyColours[0], kPartyColours[1], kPartyColours[2]}),
                QRectF(0.0, 0.06, 0.34, 0.3))
          .Lettered({Line("Happy Birthday", InkLook(Font::kLobsterTwoBold, QColor(226, 76, 92)))},
                    QRectF(0.08, 0.75, 0.84, 0.1), 240)
          .Lettered({Line("Have a wonderful day!", InkLook(Font::kDancingScriptBold, kInkBlue))},
                    QRectF(0.16, 0.87, 0.68, 0.05), 90)
          .Scattered(Scatter::Kind::kConfetti, 30, kPartyColours, QRectF(0, 0.7, 1, 0.3)));
  // A landscape layout: the oval takes x 0.12–0.58, and the lettering, cake and confetti share the
  // strip from x 0.6 to the right edge.
  designs.push_back(
      Scene("Birthday Party", kLandscape, QColor(250, 246, 255), QColor(236, 230, 250))
          .Textured(Texture::kStripes, {QColor(255, 255, 255, 120)})
          .Windowed(WindowShape::kOval, QRectF(0.12, 0.08, 0.46, 0.84), QColor(155, 93, 229))
          .Lettered({Line("Happy", InkLook(Font::kLobsterTwoBold, QColor(155, 93, 229)), 0.7),
                     Line("Birthday!", InkLook(Font::kLobsterTwoBold, QColor(255, 111, 97)))},
                    QRectF(0.62, 0.16, 0.34, 0.36), 240)
          .With(ClipArtMotif("recreation/party/birthday_cake.svg"), QRectF(0.68, 0.6, 0.22, 0.3))
          .Scattered(Scatter::Kind::kConfetti, 34, kPartyColours, QRectF(0.6, 0, 0.4, 1)));
  // The corners are 0.24 × 1200 = 288 px squares, set 14 units in because of the border. The
  // arch's box is 720 × 1044 px, so its top is a semicircle of radius 360 px.
  designs.push_back(
      Scene("Wedding Arch", kPortrait, QColor(252, 248, 240), QColor(240, 230, 212))
          .Textured(Texture::kPaper, {QColor(206, 186, 146)})
          .Bordered(kGold)
          .Cornered(GoldVineCorner(), 0.24)
          .Windowed(WindowShape::kArch, QRectF(0.2, 0.12, 0.6, 0.58), kGold)
          .Lettered({Line("Mr & Mrs", GoldLook(Font::kDancingScriptBold))},
                    QRectF(0.2, 0.74, 0.6, 0.1), 220)
          .Lettered({Line("forever and always", CapitalsLook(QColor(120, 92, 50), 0.22))},
                    QRectF(0.24, 0.86, 0.52, 0.03), 56));
  // The circle's box is 900 × 1008 px, so the window is a circle of radius 450 px centred at (630,
  // 600). The second dove is mirrored, so the pair faces each other.
  designs.push_back(
      Scene("Wedding Doves", kLandscape, QColor(255, 255, 255), QColor(248, 240, 240))
          .Textured(Texture::kPaper, {QColor(240, 200, 206)})
          .Windowed(WindowShape::kCircle, QRectF(0.1, 0.08, 0.5, 0.84), kGold)
          .With(ClipArtMotif("animals/birds/dove_symbol.svg"), QRectF(0.64, 0.1, 0.14, 0.2))
          .With(ClipArtMotif("animals/birds/dove_symbol.svg"), QRectF(0.8, 0.1, 0.14, 0.2), true)
          .Lettered({Line("Happily", InkLook(Font::kDancingScriptBold, QColor(70, 78, 100)), 0.8),
                     Line("Ever After", InkLook(Font::kDancingScriptBold, QColor(70, 78, 100)))},
                    QRectF(0.65, 0.36, 0.31, 0.3), 200)
          .With(ClipArtMotif("decorations/flourish_two_horizontal_01.svg", kGold),
                QRectF(0.72, 0.72, 0.16, 0.1)));
  // The circle has radius 456 px, centred at (600, 684), and spans y 228–1140. The sprigs' boxes
  // (y 900–1260) cover its lower sides, so they go through Over, the second one mirrored. With no
  // area given, the snow may fall anywhere on the card outside the window and lettering.
  designs.push_back(Scene("Christmas Wreath", kPortrait, QColor(30, 90, 62), QColor(12, 44, 30))
                        .Textured(Texture::kBokeh, {QColor(255, 226, 140), QColor(255, 255, 255)})
                        .Windowed(WindowShape::kCircle, QRectF(0.12, 0.12, 0.76, 0.52), kGold)
                        .Over(DrawnMotif(Motif::Kind::kSprig, {QColor(54, 120, 70), kBerry}),
                              QRectF(0.06, 0.5, 0.26, 0.2))
                        .Over(DrawnMotif(Motif::Kind::kSprig, {QColor(54, 120, 70), kBerry}),
                              QRectF(0.68, 0.5, 0.26, 0.2), true)
                        .Lettered({Line("Merry Christmas", GoldLook(Font::kDancingScriptBold))},
                                  QRectF(0.08, 0.74, 0.84, 0.12), 240)
                        .Lettered({Line("peace, joy and love", CapitalsLook(kCream, 0.22))},
                                  QRectF(0.2, 0.88, 0.6, 0.03), 60)
                        .Scattered(Scatter::Kind::kSnow, 24, {QColor(255, 255, 255, 170)}));
  // The white frame against the pale blue ground; snow is kept to the right strip, x 0.6–1.
  designs.push_back(
      Scene("Christmas Snow", kLandscape, QColor(170, 204, 236), QColor(228, 240, 250))
          .Textured(Texture::kSnow, {QColor(255, 255, 255)})
          .Windowed(WindowShape::kRoundedRect, QRectF(0.1, 0.07, 0.5, 0.86), QColor(255, 255, 255))
          .Lettered({Line("Merry", InkLook(Font::kLobsterTwoBold, kBerry), 0.75),
                     Line("Christmas", InkLook(Font::kLobsterTwoBold, kBerry))},
                    QRectF(0.63, 0.1, 0.33, 0.34), 220)
          .With(ClipArtMotif("recreation/holiday/snowman_01.svg"), QRectF(0.68, 0.5, 0.24, 0.44))
          .Scattered(Scatter::Kind::kSnow, 30, {QColor(255, 255, 255), QColor(170, 200, 230)},
                     QRectF(0.6, 0, 0.4, 1)));
  // Here the window sits on the right, x 0.4–0.9, and the firework, glasses, lettering and
  // confetti fill the left strip, x 0–0.4.
  designs.push_back(
      Scene("New Year Night", kLandscape, QColor(36, 42, 96), QColor(12, 14, 40))
          .Textured(Texture::kNight, {QColor(255, 250, 230)})
          .Windowed(WindowShape::kRoundedRect, QRectF(0.4, 0.08, 0.5, 0.84), kGold)
          .With(DrawnMotif(Motif::Kind::kFirework,
                           {QColor(255, 214, 120), QColor(255, 150, 110), QColor(255, 255, 255)}),
                QRectF(0.04, 0.04, 0.32, 0.3))
          .With(EmojiMotif("🥂"), QRectF(0.12, 0.76, 0.16, 0.16))
          .Lettered({Line("Happy", GoldLook(Font::kLobsterTwoBold), 0.75),
                     Line("New Year", GoldLook(Font::kLobsterTwoBold))},
                    QRectF(0.04, 0.38, 0.32, 0.3), 220)
          .Lettered({Line("cheers!", CapitalsLook(kCream, 0.3))}, QRectF(0.1, 0.72, 0.2, 0.04), 60)
          .Scattered(Scatter::Kind::kConfetti, 40, kGoldColours, QRectF(0, 0, 0.4, 1)));
  // The heart's box is 1008 × 1080 px, and the heart takes its full width. The hearts are
  // scattered over the whole card, clear of the window and the two blocks of lettering.
  designs.push_back(
      Scene("Love Heart", kPortrait, QColor(253, 240, 240), QColor(244, 210, 214))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 120)})
          .Windowed(WindowShape::kHeart, QRectF(0.08, 0.1, 0.84, 0.6), QColor(214, 56, 76))
          .Lettered({Line("With Love", InkLook(Font::kDancingScriptBold, kWine))},
                    QRectF(0.12, 0.76, 0.76, 0.1), 240)
          .Lettered({Line("always and forever", CapitalsLook(QColor(196, 82, 104), 0.22))},
                    QRectF(0.22, 0.88, 0.56, 0.03), 56)
          .Scattered(Scatter::Kind::kHearts, 26,
                     {QColor(236, 150, 160), QColor(246, 190, 196), QColor(255, 255, 255)}));
  // The moon's box, x 0.64–0.94 and y 0.06–0.24, overlaps the oval's top-right edge (the oval
  // spans x 0.14–0.86 from y 0.16), so it is added with Over.
  designs.push_back(
      Scene("Baby Moon", kPortrait, QColor(230, 242, 252), QColor(194, 220, 244))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 150)})
          .Windowed(WindowShape::kOval, QRectF(0.14, 0.16, 0.72, 0.52), QColor(255, 255, 255))
          .Over(DrawnMotif(Motif::Kind::kMoon, {QColor(250, 222, 140)}),
                QRectF(0.64, 0.06, 0.3, 0.18))
          .Lettered({Line("Welcome", InkLook(Font::kDancingScriptBold, QColor(58, 98, 150)), 0.7),
                     Line("Little One", InkLook(Font::kLobsterTwoBold, QColor(58, 98, 150)))},
                    QRectF(0.1, 0.73, 0.8, 0.17), 220)
          .Scattered(Scatter::Kind::kStars, 26, {QColor(250, 214, 110), QColor(255, 255, 255)}));
  // The same layout as "Christmas Snow", with the hearts in the right strip.
  designs.push_back(
      Scene("Baby Teddy", kLandscape, QColor(253, 236, 242), QColor(248, 214, 226))
          .Textured(Texture::kStripes, {QColor(255, 255, 255, 110)})
          .Windowed(WindowShape::kRoundedRect, QRectF(0.1, 0.08, 0.5, 0.84), QColor(255, 255, 255))
          .Lettered({Line("Hello", InkLook(Font::kDancingScriptBold, QColor(196, 84, 122)), 0.7),
                     Line("Baby", InkLook(Font::kLobsterTwoBold, QColor(196, 84, 122)))},
                    QRectF(0.64, 0.1, 0.3, 0.36), 220)
          .With(ClipArtMotif("recreation/toys/simple_teddy_bear_gerald_01.svg"),
                QRectF(0.68, 0.54, 0.22, 0.38))
          .Scattered(Scatter::Kind::kHearts, 20, {QColor(255, 255, 255), QColor(240, 170, 190)},
                     QRectF(0.6, 0, 0.4, 1)));
  // The arch's box is 792 × 1008 px, topped by a semicircle of radius 396 px. The first sprig, x
  // 0.02–0.26, lies over the window's lower-left edge. The second sits on its own in the
  // right-hand strip.
  designs.push_back(
      Scene("Thank You Leaves", kLandscape, QColor(250, 249, 242), QColor(236, 238, 224))
          .Textured(Texture::kPaper, {QColor(186, 198, 164)})
          .Windowed(WindowShape::kArch, QRectF(0.1, 0.08, 0.44, 0.84), QColor(120, 150, 110))
          .Over(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.02, 0.5, 0.24, 0.46))
          .Lettered({Line("Thank You", InkLook(Font::kDancingScriptBold, QColor(62, 92, 60)))},
                    QRectF(0.6, 0.3, 0.36, 0.24), 220)
          .Lettered({Line("for everything", CapitalsLook(QColor(110, 136, 96), 0.3))},
                    QRectF(0.64, 0.58, 0.28, 0.04), 60)
          .With(DrawnMotif(Motif::Kind::kSprig, {kLeaf}), QRectF(0.7, 0.66, 0.16, 0.28)));
  // The tulips' boxes overlap the oval's lower-left and lower-right edges, the second one
  // mirrored. The two lines share one box below the window.
  designs.push_back(
      Scene("Mothers Day Flowers", kPortrait, QColor(250, 246, 252), QColor(236, 226, 246))
          .Textured(Texture::kWash, {QColor(210, 180, 240), QColor(250, 190, 210)})
          .Windowed(WindowShape::kOval, QRectF(0.14, 0.11, 0.72, 0.56), QColor(150, 110, 190))
          .Over(ClipArtMotif("plants/flowers/tulips_ganson.svg"), QRectF(0.02, 0.49, 0.28, 0.22))
          .Over(ClipArtMotif("plants/flowers/tulips_ganson.svg"), QRectF(0.7, 0.49, 0.28, 0.22),
                true)
          .Lettered({Line("Happy", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)), 0.6),
                     Line("Mother's Day", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)))},
                    QRectF(0.08, 0.75, 0.84, 0.17), 220));
  return designs;
}

}  // namespace

// The same designs that MakeDesigns writes, for callers that compose them directly.
std::vector<Design> WizardDesigns() { return DesignsOf(Designs()); }

namespace {

// Each design yields two files. Compose may throw Error, which stops the remaining designs.
void MakeDesigns(const Context& context) {
  for (const Design& design : WizardDesigns()) {
    const Composition composed = design.compose(context);
    // The file name is the scene's name plus ".jpg", for example "Wedding Arch.jpg".
    const fs::path picture = context.out / (design.name + ".jpg");
    SaveJpeg(composed.image(), picture, kJpegQuality);
    // The mask's name appends ".jpeg" to the whole picture name, giving "Wedding Arch.jpg.jpeg".
    SaveJpeg(composed.Mask(), picture.string() + ".jpeg", kJpegQuality);
  }
}

// Ties the folder name "AC" to MakeDesigns.
const FolderRegistration kRegistration("AC", MakeDesigns);

}  // namespace
}  // namespace velmora::content
