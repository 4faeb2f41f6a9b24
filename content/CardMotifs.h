#pragma once

// Motifs that fill a box: what flanks a greeting's lettering, sits in a card's corner or heads a
// design. One description serves the plates, the wizard's designs and the ready cards.

#include <QColor>
#include <QRectF>
#include <span>
#include <vector>

#include "ContentSupport.h"

class QPainter;

namespace velmora::content {

struct Motif {
  enum class Kind : uint8_t {
    kNone,
    kClipArt,    // `what`: the drawing's path in the clip-art folder
    kEmoji,      // `what`: the emoji, at most a little larger than its bitmap, centred
    kBalloons,   // three balloons in the colours, or five for five colours or more
    kHearts,     // a large heart and two small ones
    kSnowflake,  // in the first colour
    kSprig,      // leaves in the first colour, berries in the second (if any)
    kStar,       // a five-pointed star with a sparkle
    kFleuron,    // `what`: the fleuron in UTF-8 (❦ ❧ ☙)
    kBunting,    // flags in the colours on a cord sagging across the box's top
    kMoon,       // a crescent moon with two stars, in the first colour
    kFirework,   // a burst of sparks in the colours
  };
  Kind kind = Kind::kNone;
  const char* what = "";
  std::vector<QColor> colours;
  // Motifs drawn by a tinted clip-art drawing (flourishes in gold): the tint; invalid: none.
  QColor tint;
};

Motif ClipArtMotif(const char* drawing, QColor tint = QColor());
Motif EmojiMotif(const char* emoji);
Motif DrawnMotif(Motif::Kind kind, std::vector<QColor> colours);
Motif FleuronMotif(const char* fleuron, QColor colour);

// Small motifs scattered in the room a design leaves.
struct Scatter {
  enum class Kind : uint8_t { kNone, kConfetti, kHearts, kStars, kSnow, kSparkles };
  Kind kind = Kind::kNone;
  int count = 0;
  std::vector<QColor> colours;
};
// Paints the scattered motifs, each about `size` across, at `places`.
void PaintScatter(QPainter& painter, const Scatter& scatter, std::span<const QPointF> places,
                  double size, Rng& rng);

// Paints `motif` fitted into `box`, mirrored left to right when `mirrored` (the right-hand one
// of a pair) and top to bottom when `flipped` (corners). Throws Error for clip art that cannot be
// used.
void PaintMotif(QPainter& painter, const Context& context, const Motif& motif, const QRectF& box,
                bool mirrored, Rng& rng, bool flipped = false);

}  // namespace velmora::content
