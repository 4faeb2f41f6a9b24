// "Captions": ready greeting pictures for the "Greetings" page. Each is a self-contained opaque
// plate: lettering in the open script and book fonts on a plain or textured ground, with
// flourishes, motifs or scattered confetti around it. The lettering is laid out first, by
// measuring it, and every ornament is placed in the room left around its ink.

#include <QPainter>

#include "Composition.h"
#include "Designs.h"
#include "Grounds.h"
#include "CardMotifs.h"
#include "Ornaments.h"

namespace velmora::content {
namespace {

// Every plate has this one size, and PaintRule uses kWidth to run bunting from edge to edge.
constexpr int kWidth = 640, kHeight = 260;
// Used as the gap round the ink when placing the flank motifs and rule bands, and, plus 2, as the
// scatter's gap.
constexpr double kClearance = 10;    // between the lettering's ink and any ornament
// On a flanked plate the lettering box loses this much on each side, and each flank motif is at
// most this wide.
constexpr double kFlankWidth = 118;  // the room a motif beside the lettering takes
constexpr int kJpegQuality = 90;

// What heads or closes the lettering.
struct Rule {
  // The three rule kinds read different fields: a divider uses `fleuron` and the first colour, a
  // flourish uses `flourish` and the first colour, and bunting uses every colour as a flag.
  enum class Kind : uint8_t { kNone, kDivider, kFlourish, kBunting };
  Kind kind = Kind::kNone;
  char32_t fleuron = 0;         // a divider's centre (0: a diamond)
  const char* flourish = "";    // a flourish's clip art
  std::vector<QColor> colours;  // the rule's colour, or the bunting's flags
};

// Gives a divider with `fleuron` at its centre; 0 gives the diamond.
Rule Divider(char32_t fleuron, QColor colour) {
  return {Rule::Kind::kDivider, fleuron, "", {colour}};
}
// `drawing` is a clip-art path, kept as a pointer, so it must outlive the plate; the string
// literals used below do.
Rule Flourish(const char* drawing, QColor colour) {
  return {Rule::Kind::kFlourish, 0, drawing, {colour}};
}
// The flags' colours are passed on whole to PaintBunting.
Rule Bunting(std::vector<QColor> colours) {
  return {Rule::Kind::kBunting, 0, "", std::move(colours)};
}

// A plate: its lettering on a ground, and what decorates it. Built by chaining the setters.
struct Plate {
  // Only the name, the lines, the size and the ground colours are required; every other field
  // keeps its default (no texture, border, flank, rules or scatter) until a setter is chained.
  Plate(const char* plate_name, std::vector<TextLine> plate_lines, double size, QColor ground_top,
        QColor ground_bottom)
      : name(plate_name),
        lines(std::move(plate_lines)),
        max_size(size),
        top(ground_top),
        bottom(ground_bottom) {}
  // Each setter returns *this, so a plate is written as one expression; calling a setter again
  // replaces the earlier value.
  Plate& Textured(Texture kind, std::vector<QColor> colours) {
    texture = kind;
    texture_colours = std::move(colours);
    return *this;
  }
  Plate& Bordered(QColor colour) {
    border = colour;
    return *this;
  }
  Plate& Flanked(Motif motif) {
    flank = std::move(motif);
    return *this;
  }
  Plate& Headed(Rule rule) {
    above = std::move(rule);
    return *this;
  }
  Plate& Closed(Rule rule) {
    below = std::move(rule);
    return *this;
  }
  Plate& Scattered(Scatter::Kind kind, int count, std::vector<QColor> colours) {
    scatter = {kind, count, std::move(colours)};
    return *this;
  }

  // Also seeds the plate's generators, so it must stay unique.
  const char* name;
  std::vector<TextLine> lines;
  double max_size;  // of a line of scale 1, in pixels
  QColor top, bottom;
  Texture texture = Texture::kPlain;
  std::vector<QColor> texture_colours;
  // Flank, rules and scatter are each off when their kind is kNone.
  QColor border;  // invalid: none
  Motif flank;    // left, and mirrored right
  Rule above, below;
  Scatter scatter;
};

// Falls back to black when a rule has no colours, so PaintRule never indexes an empty list.
QColor FirstOf(const std::vector<QColor>& colours) {
  return colours.empty() ? QColor(Qt::black) : colours[0];
}

// Paints a rule centred on `centre` in a band `height` high; `width` at most.
void PaintRule(QPainter& p, const Context& context, const Rule& rule, QPointF centre, double width,
               double height) {
  // `centre` and `height` describe the band ComposePlate has left above or below the ink. `width`
  // is the clamped rule width.
  switch (rule.kind) {
    case Rule::Kind::kNone:
      break;
    case Rule::Kind::kDivider:
      // A divider is as wide as the band allows: a 20 px band gives 20 / 0.11 ≈ 182 px, so a 240
      // px rule width is cut to 182.
      PaintDivider(p, centre, std::min(width, height / 0.11), FirstOf(rule.colours), rule.fleuron);
      break;
    case Rule::Kind::kFlourish: {
      // The clip art is rendered at the rule's width, tinted with the rule's colour, then fitted
      // into the band's rectangle about `centre`.
      const QImage art = Tinted(ClipArt(context, rule.flourish, int(width)), FirstOf(rule.colours));
      PaintFitted(p, art, QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height));
      break;
    }
    case Rule::Kind::kBunting:
      // The string hangs from the band's top and runs from x −10 to kWidth + 10, 10 px past each
      // side, so the plate's edges hide its ends; the sag is a fifth of the band's height.
      PaintBunting(p, QPointF(-10, centre.y() - height / 2),
                   QPointF(kWidth + 10, centre.y() - height / 2), height * 0.2, 13, rule.colours);
      break;
  }
}

Composition ComposePlate(const Context& context, const Plate& plate) {
  // The plate's name seeds this generator; the ground texture, the scatter places and the scatter
  // painting all draw from it.
  Rng rng(plate.name);
  Composition c(kWidth, kHeight, plate.top);
  c.PaintGround([&](QPainter& p) {
    PaintGradient(p, c.rect(), plate.top, plate.bottom);
    PaintTexture(p, c.rect(), plate.texture, plate.texture_colours, 1, rng);
  });

  // With a border the double lines sit on `inner`, and `inner` then shrinks by 8 more px, so
  // everything after it stays clear of the lines. Unbordered: (12, 12)–(628, 248). Bordered: (20,
  // 20)–(620, 240).
  QRectF inner = c.rect().adjusted(12, 12, -12, -12);
  if (plate.border.isValid()) {
    c.AddOrnament("border",
                  [&](QPainter& p) { PaintDoubleBorder(p, inner, plate.border, 1.2, 5, 6); });
    inner.adjust(8, 8, -8, -8);
  }
  // The lettering takes the room the ornaments leave it, and is measured.
  const bool flanked = plate.flank.kind != Motif::Kind::kNone;
  // Room reserved for the rules before the lettering is set: bunting needs 62 px, any other rule
  // above needs 38, and a rule below needs 38.
  const double above = plate.above.kind == Rule::Kind::kBunting ? 62
                       : plate.above.kind != Rule::Kind::kNone  ? 38
                                                                : 0;
  const double below = plate.below.kind != Rule::Kind::kNone ? 38 : 0;
  // Example, the bunting plate, which is unbordered and closed by a divider: the box runs from x
  // 26 to 614 and from y 12 + 8 + 62 = 82 to 248 − 8 − 38 = 202, giving 120 px for the lettering.
  const QRectF text_box = inner.adjusted(flanked ? kFlankWidth : 14, 8 + above,
                                         flanked ? -kFlankWidth : -14, -8 - below);
  const std::vector<SetLine> lines = SetLines(plate.lines, text_box, plate.max_size);
  // The lettering is added before any ornament, because each ornament below is placed from the ink
  // area returned here.
  const QRectF ink = c.AddLettering("lettering", lines);
  std::vector<QRectF> keep_out = {ink};

  if (flanked) {
    // The left motif ends 14 px left of the ink. It is narrowed below 118 px only when the ink
    // starts less than 138 px right of inner.left().
    const double right_edge = ink.left() - kClearance - 4;
    const double width = std::min(kFlankWidth, right_edge - inner.left() - 6);
    const QRectF left(right_edge - width, inner.top() + 6, width, inner.height() - 12);
    // The right box mirrors the left about the plate's centre (x 320), not about the ink. With the
    // left box at 68–186 the right one runs from 454 to 572.
    const QRectF right(2 * c.rect().center().x() - left.right(), left.top(), width, left.height());
    // The flanks get their own generators, so they draw nothing from `rng`, and the right motif's
    // randomness differs from the mirrored left's.
    Rng left_rng(std::string(plate.name) + " left"), right_rng(std::string(plate.name) + " right");
    keep_out.push_back(c.AddOrnament("left motif", [&](QPainter& p) {
      PaintMotif(p, context, plate.flank, left, false, left_rng);
    }));
    keep_out.push_back(c.AddOrnament("right motif", [&](QPainter& p) {
      PaintMotif(p, context, plate.flank, right, true, right_rng);
    }));
  }
  // 80 % of the ink's width, clamped to 160–320 px: ink 300 px wide gives 240, 150 gives 160 and
  // 500 gives 320.
  const double rule_width = std::max(160.0, std::min(ink.width() * 0.8, 320.0));
  if (plate.above.kind != Rule::Kind::kNone) {
    // Bunting hangs from the plate's very top edge, even inside a border; other rules start at
    // `inner`.
    const double top = plate.above.kind == Rule::Kind::kBunting ? 0 : inner.top();
    // The band runs from `top` + 5 to 15 px above the ink. With inner.top() 12 and the ink's top
    // at 70, the band is 38 px high and centred at y 36.
    const double band = ink.top() - top - 2 * kClearance;
    const QPointF centre(c.rect().center().x(), top + kClearance / 2 + band / 2);
    keep_out.push_back(c.AddOrnament(
        "rule above",
        [&](QPainter& p) { PaintRule(p, context, plate.above, centre, rule_width, band); },
        {QColor(0, 0, 0, 50), {0, 3}, 3}));
  }
  if (plate.below.kind != Rule::Kind::kNone) {
    // The band below runs from 10 px under the ink to 10 px above inner.bottom().
    const double band = inner.bottom() - ink.bottom() - 2 * kClearance;
    const QPointF centre(c.rect().center().x(), ink.bottom() + kClearance + band / 2);
    keep_out.push_back(c.AddOrnament("rule below", [&](QPainter& p) {
      PaintRule(p, context, plate.below, centre, rule_width, band);
    }));
  }
  if (plate.scatter.kind != Scatter::Kind::kNone) {
    const double size = 18;
    // Pieces 18 px across are placed inside `inner`, 12 px clear of the ink, the flanks and the
    // rules. The border is not in `keep_out`; only `inner`'s inset keeps pieces off it.
    const std::vector<QPointF> places =
        ScatterPlaces(inner, keep_out, size, kClearance + 2, plate.scatter.count, rng);
    c.AddOrnament("scattered",
                  [&](QPainter& p) { PaintScatter(p, plate.scatter, places, size, rng); });
  }
  return c;
}

// --- the plates ----------------------------------------------------------------------------------

std::vector<Plate> Plates() {
  // Colours shared by several plates below.
  const QColor gold = kGold, cream(252, 247, 236), ivory(250, 244, 230);
  const QColor navy(22, 32, 68), night(34, 40, 92), wine(128, 30, 52);
  const QColor pine(20, 68, 48), berry(190, 36, 48), blush(244, 214, 214);
  std::vector<Plate> plates;
  // Birthday.
  plates.push_back(
      Plate("Happy Birthday Balloons",
            {Line("Happy Birthday", InkLook(Font::kLobsterTwoBold, QColor(214, 64, 84)))}, 96,
            cream, QColor(250, 236, 214))
          .Textured(Texture::kDots, {QColor(240, 200, 160, 90)})
          .Flanked(DrawnMotif(Motif::Kind::kBalloons,
                              {kPartyColours[0], kPartyColours[1], kPartyColours[2]})));
  // With no texture, flank or rules, the lettering box is `inner` less 14 px at the sides and 8 px
  // above and below, and the confetti fills the rest.
  plates.push_back(Plate("Happy Birthday Confetti",
                         {Line("Happy", InkLook(Font::kLobsterTwoBold, kPartyColours[3]), 0.8),
                          Line("Birthday!", InkLook(Font::kLobsterTwoBold, kPartyColours[0]))},
                         100, QColor(255, 255, 255), QColor(246, 244, 255))
                       .Scattered(Scatter::Kind::kConfetti, 34, kPartyColours));
  // Bordered, so `inner` is (20, 20)–(620, 240) and the sparkles stay inside the double lines.
  plates.push_back(Plate("Happy Birthday Gold",
                         {Line("Happy Birthday", GoldLook(Font::kDancingScriptBold)),
                          Line("wishing you a wonderful year",
                               CapitalsLook(QColor(232, 214, 170), 0.2), 0.22, 0.3)},
                         100, navy, QColor(10, 14, 36))
                       .Textured(Texture::kNight, {QColor(255, 240, 200)})
                       .Bordered(gold)
                       .Scattered(Scatter::Kind::kSparkles, 10, kGoldColours));
  // Bunting above and a divider below leave the lettering the 120 px high box traced in
  // ComposePlate.
  plates.push_back(
      Plate("Happy Birthday Bunting",
            {Line("Happy Birthday", InkLook(Font::kDancingScriptBold, QColor(60, 84, 150)))}, 92,
            QColor(255, 252, 244), QColor(246, 240, 226))
          .Textured(Texture::kPaper, {QColor(220, 200, 170)})
          .Headed(Bunting(kPartyColours))
          .Closed(Divider(0, QColor(60, 84, 150))));
  // The cake is drawn on the left and mirrored on the right.
  plates.push_back(Plate("Happy Birthday Cake",
                         {Line("Happy", InkLook(Font::kLobsterTwo, QColor(200, 90, 130)), 0.75),
                          Line("Birthday", InkLook(Font::kLobsterTwoBold, QColor(200, 90, 130)))},
                         96, QColor(255, 240, 245), QColor(252, 226, 236))
                       .Textured(Texture::kStripes, {QColor(255, 255, 255, 120)})
                       .Flanked(ClipArtMotif("recreation/party/pink_cake_gabrielle_now_r.svg"))
                       .Scattered(Scatter::Kind::kSparkles, 10, {QColor(240, 180, 200)}));
  // Christmas and the new year.
  plates.push_back(Plate("Merry Christmas Gold",
                         {Line("Merry Christmas", GoldLook(Font::kDancingScriptBold))}, 96,
                         QColor(28, 84, 58), pine)
                       .Textured(Texture::kBokeh, {QColor(255, 230, 150), QColor(255, 255, 255)})
                       .Flanked(DrawnMotif(Motif::Kind::kSprig, {QColor(54, 120, 70), berry}))
                       .Closed(Divider(U'❧', gold)));
  // The tree flanks both sides; the snow falls in what `inner` leaves around the ink and the
  // trees.
  plates.push_back(Plate("Merry Christmas Snow",
                         {Line("Merry Christmas", InkLook(Font::kLobsterTwoBold, berry)),
                          Line("and a happy new year", CapitalsLook(pine, 0.22), 0.24, 0.3)},
                         92, QColor(255, 255, 255), QColor(232, 240, 246))
                       .Flanked(ClipArtMotif("recreation/holiday/christmas/christmas_tree_01.svg"))
                       .Scattered(Scatter::Kind::kSnow, 16, {QColor(150, 190, 220)}));
  // Border and two dividers: the lettering box runs from y 20 + 8 + 38 = 66 to 240 − 8 − 38 = 194,
  // giving 128 px, into which the capitals at size 54 must fit.
  plates.push_back(Plate("Seasons Greetings",
                         {Line("Season's Greetings", CapitalsLook(QColor(255, 255, 255), 0.14))},
                         54, QColor(150, 28, 40), QColor(110, 16, 28))
                       .Textured(Texture::kPaper, {QColor(80, 0, 10)})
                       .Bordered(QColor(232, 200, 140))
                       .Headed(Divider(U'❧', QColor(232, 200, 140)))
                       .Closed(Divider(U'☙', QColor(232, 200, 140)))
                       .Scattered(Scatter::Kind::kSnow, 10, {QColor(255, 255, 255, 150)}));
  plates.push_back(Plate("Happy New Year Night",
                         {Line("Happy New Year", GoldLook(Font::kLobsterTwoBold))}, 92, night,
                         QColor(12, 14, 40))
                       .Textured(Texture::kNight, {QColor(255, 250, 230)})
                       .Flanked(EmojiMotif("🍾"))
                       .Scattered(Scatter::Kind::kSparkles, 12, kGoldColours));
  // The four confetti colours are cycled or picked by the scatter painter.
  plates.push_back(Plate("Happy New Year Confetti",
                         {Line("Happy", InkLook(Font::kDancingScriptBold, QColor(40, 40, 60)), 0.7),
                          Line("New Year", InkLook(Font::kLobsterTwoBold, QColor(176, 126, 40)))},
                         100, QColor(255, 255, 255), QColor(248, 244, 236))
                       .Scattered(Scatter::Kind::kConfetti, 34,
                                  {QColor(212, 175, 55), QColor(40, 40, 60), QColor(200, 200, 210),
                                   QColor(226, 120, 110)}));
  // Congratulations and wishes.
  plates.push_back(
      Plate("Congratulations Cheers",
            {Line("Congratulations", InkLook(Font::kLobsterTwoBold, QColor(36, 60, 110)))}, 80,
            QColor(255, 251, 240), QColor(248, 236, 210))
          .Flanked(EmojiMotif("🥂"))
          .Scattered(Scatter::Kind::kConfetti, 22,
                     {QColor(212, 175, 55), QColor(36, 60, 110), QColor(226, 120, 110)}));
  // Two dividers with fleuron 0 give a diamond above and below the lettering.
  plates.push_back(Plate("Congratulations Gold",
                         {Line("Congratulations", GoldLook(Font::kDancingScriptBold))}, 92,
                         QColor(30, 30, 34), QColor(14, 14, 16))
                       .Textured(Texture::kRays, {QColor(255, 255, 255, 10)})
                       .Headed(Divider(0, gold))
                       .Closed(Divider(0, gold)));
  // The fleuron motif takes the border's colour.
  plates.push_back(Plate("Best Wishes Fleurons",
                         {Line("Best Wishes", InkLook(Font::kGaramondItalic, QColor(70, 52, 40)))},
                         96, ivory, QColor(240, 230, 208))
                       .Textured(Texture::kPaper, {QColor(200, 176, 130)})
                       .Bordered(QColor(150, 120, 70))
                       .Flanked(FleuronMotif("❧", QColor(150, 120, 70))));
  // A flourish closes the plate; its clip art is tinted with the lettering's colour.
  plates.push_back(
      Plate("Best Wishes Watercolour",
            {Line("Best Wishes", InkLook(Font::kDancingScriptBold, QColor(96, 64, 140)))}, 100,
            QColor(255, 255, 255), QColor(250, 248, 252))
          .Textured(Texture::kWash,
                    {QColor(190, 160, 230), QColor(240, 170, 200), QColor(160, 200, 240)})
          .Closed(Flourish("decorations/flourish_two_horizontal_01.svg", QColor(96, 64, 140))));
  // Love and weddings.
  plates.push_back(
      Plate("With Love Hearts", {Line("With Love", InkLook(Font::kDancingScriptBold, wine))}, 104,
            QColor(253, 240, 240), blush)
          .Flanked(DrawnMotif(Motif::Kind::kHearts,
                              {QColor(214, 56, 76), QColor(240, 120, 140), QColor(200, 40, 60)}))
          .Scattered(Scatter::Kind::kHearts, 10, {QColor(236, 150, 160), QColor(246, 190, 196)}));
  // Without a border, rules or scatter, the roses take each side and the lettering keeps the
  // middle.
  plates.push_back(Plate("With Love Roses", {Line("With Love", GoldLook(Font::kLobsterTwoItalic))},
                         100, QColor(90, 20, 36), QColor(56, 10, 22))
                       .Textured(Texture::kBokeh, {QColor(255, 160, 170)})
                       .Flanked(ClipArtMotif("unsorted/rosa2.svg")));
  // No flank, so the lettering box has 14 px side margins and the hearts fill what is left.
  plates.push_back(
      Plate("Be My Valentine",
            {Line("Be My", InkLook(Font::kLobsterTwo, QColor(255, 255, 255)), 0.6),
             Line("Valentine", InkLook(Font::kLobsterTwoBold, QColor(255, 255, 255)))},
            96, QColor(222, 70, 96), QColor(180, 36, 66))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 40)})
          .Scattered(Scatter::Kind::kHearts, 14, {QColor(255, 210, 220), QColor(255, 255, 255)}));
  plates.push_back(
      Plate("Happy Anniversary",
            {Line("Happy", GoldLook(Font::kDancingScriptBold), 0.7),
             Line("Anniversary", GoldLook(Font::kDancingScriptBold))},
            90, ivory, QColor(242, 232, 214))
          .Bordered(gold)
          .Flanked(ClipArtMotif("people/clothing/jewelry/wedding_rings_jarno_vas_.svg")));
  plates.push_back(Plate("Just Married",
                         {Line("Just Married", InkLook(Font::kGaramondItalic, QColor(60, 70, 90))),
                          Line("love, laughter and happily ever after",
                               CapitalsLook(QColor(150, 120, 70), 0.16), 0.2, 0.3)},
                         90, QColor(255, 255, 255), QColor(244, 242, 238))
                       .Flanked(ClipArtMotif("animals/birds/dove_symbol.svg")));
  // Thanks, get well, family.
  plates.push_back(Plate("Thank You Sprigs",
                         {Line("Thank You", InkLook(Font::kDancingScriptBold, QColor(62, 92, 60)))},
                         104, QColor(246, 246, 238), QColor(234, 236, 222))
                       .Textured(Texture::kPaper, {QColor(190, 200, 170)})
                       .Flanked(DrawnMotif(Motif::Kind::kSprig, {QColor(110, 150, 100)})));
  // A divider heads this plate; nothing closes it, so the lettering box keeps the 8 px bottom
  // margin only.
  plates.push_back(
      Plate("Thank You So Much",
            {Line("Thank You", CapitalsLook(QColor(40, 48, 64), 0.2)),
             Line("so very much", InkLook(Font::kDancingScript, QColor(196, 120, 96)), 0.7, 0.25)},
            80, QColor(255, 255, 255), QColor(246, 244, 240))
          .Bordered(QColor(196, 120, 96))
          .Headed(Divider(U'❧', QColor(196, 120, 96))));
  plates.push_back(
      Plate("Get Well Soon",
            {Line("Get Well Soon", InkLook(Font::kLobsterTwoBold, QColor(226, 128, 24)))}, 88,
            QColor(255, 251, 228), QColor(255, 240, 190))
          .Textured(Texture::kRays, {QColor(255, 255, 255, 70)})
          .Flanked(ClipArtMotif("plants/flowers/daisy_jonathan_dietrich_01.svg")));
  // The teddy flanks both sides, and the stars are kept clear of the teddies and the ink.
  plates.push_back(
      Plate("Welcome Baby Boy",
            {Line("Welcome", InkLook(Font::kDancingScriptBold, QColor(58, 98, 150)), 0.8),
             Line("Baby Boy", InkLook(Font::kLobsterTwoBold, QColor(58, 98, 150)))},
            90, QColor(232, 243, 252), QColor(206, 226, 246))
          .Textured(Texture::kDots, {QColor(255, 255, 255, 150)})
          .Flanked(ClipArtMotif("recreation/toys/simple_teddy_bear_gerald_01.svg"))
          .Scattered(Scatter::Kind::kStars, 12, {QColor(250, 214, 110), QColor(255, 255, 255)}));
  plates.push_back(
      Plate("Welcome Baby Girl",
            {Line("Welcome", InkLook(Font::kDancingScriptBold, QColor(196, 84, 122)), 0.8),
             Line("Baby Girl", InkLook(Font::kLobsterTwoBold, QColor(196, 84, 122)))},
            90, QColor(253, 236, 242), QColor(248, 214, 226))
          .Textured(Texture::kStripes, {QColor(255, 255, 255, 110)})
          .Flanked(DrawnMotif(Motif::Kind::kStar, {QColor(250, 214, 110), QColor(255, 255, 255)}))
          .Scattered(Scatter::Kind::kHearts, 8, {QColor(255, 255, 255), QColor(240, 170, 190)}));
  plates.push_back(
      Plate("Happy Mothers Day",
            {Line("Happy", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)), 0.6),
             Line("Mother's Day", InkLook(Font::kDancingScriptBold, QColor(120, 70, 150)))},
            92, QColor(250, 246, 252), QColor(238, 228, 246))
          .Textured(Texture::kWash, {QColor(210, 180, 240), QColor(250, 190, 210)})
          .Flanked(ClipArtMotif("plants/flowers/tulips_ganson.svg")));
  // Border plus flank: the star boxes start from the narrowed `inner`, 20 px in from the plate's
  // edges.
  plates.push_back(
      Plate("Happy Fathers Day",
            {Line("Happy", InkLook(Font::kLobsterTwo, QColor(255, 255, 255)), 0.55),
             Line("Father's Day", InkLook(Font::kLobsterTwoBold, QColor(255, 255, 255)))},
            92, QColor(36, 58, 96), QColor(22, 38, 68))
          .Textured(Texture::kStripes, {QColor(255, 255, 255, 14)})
          .Bordered(QColor(230, 190, 110))
          .Flanked(DrawnMotif(Motif::Kind::kStar, {QColor(230, 190, 110)})));
  plates.push_back(
      Plate("Happy Easter",
            {Line("Happy Easter", InkLook(Font::kLobsterTwoBold, QColor(120, 160, 60)))}, 92,
            QColor(252, 252, 236), QColor(240, 246, 214))
          .Textured(Texture::kDots, {QColor(250, 220, 120, 70)})
          .Flanked(ClipArtMotif("plants/daffodil_jonathan_dietri_01.svg")));
  plates.push_back(
      Plate("Thinking of You",
            {Line("Thinking of You", InkLook(Font::kDancingScript, QColor(70, 96, 140)))}, 92,
            QColor(240, 246, 252), QColor(226, 236, 248))
          .Textured(Texture::kWash, {QColor(170, 200, 240), QColor(200, 180, 240)})
          .Flanked(ClipArtMotif("animals/bugs/butterfly_jonathan_dietr_01.svg")));
  // Plates follow the editor-independent order of this list; each name must differ, as it names
  // the design and seeds its generators.
  return plates;
}

}  // namespace

// Each Design holds a copy of its plate inside its lambda. The name is a pointer to a string
// literal, so it outlives the list returned by Plates().
std::vector<Design> CaptionDesigns() {
  std::vector<Design> designs;
  for (Plate& plate : Plates()) {
    designs.push_back(
        {plate.name, [plate](const Context& context) { return ComposePlate(context, plate); }});
  }
  return designs;
}

namespace {

// Writes every caption plate through SaveDesigns at quality 90.
void MakeCaptions(const Context& context) { SaveDesigns(context, CaptionDesigns(), kJpegQuality); }

// Ties the folder name "Captions" to MakeCaptions.
const FolderRegistration kRegistration("Captions", MakeCaptions);

}  // namespace
}  // namespace velmora::content
