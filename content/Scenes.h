#pragma once

// A full-size designed picture, a ready card or a card-wizard design, described as a recipe: a
// ground, a border and corner ornaments, motifs in boxes, lettering laid out in its boxes, small
// motifs scattered in the room left and, for a wizard design, the window the photo shows through
// with a frame around it. Boxes are fractions of the picture's width and height, so a recipe
// reads as a sketch of the layout.

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

#include "Composition.h"
#include "Designs.h"
#include "Grounds.h"
#include "Lettering.h"
#include "CardMotifs.h"

namespace velmora::content {

inline constexpr bool kPortrait = true, kLandscape = false;

enum class WindowShape : uint8_t { kRoundedRect, kOval, kArch, kHeart, kCircle };

class Scene {
 public:
  // Portrait is 1200 x 1800, landscape 1800 x 1200.
  Scene(std::string name, bool portrait, QColor top, QColor bottom);

  Scene& Textured(Texture texture, std::vector<QColor> colours);
  // A double border just inside the edge.
  Scene& Bordered(QColor colour);
  // `motif` in the four corners, `size` a fraction of the shorter side, mirrored into each.
  Scene& Cornered(Motif motif, double size);
  // A motif fitted into `box`; `mirrored` turns it left to right.
  Scene& With(Motif motif, QRectF box, bool mirrored = false);
  // A motif laid over the window's edge; the design's mask keeps it.
  Scene& Over(Motif motif, QRectF box, bool mirrored = false);
  // Lines of lettering laid out in `box`, a line of scale 1 at most `max_size` pixels.
  Scene& Lettered(std::vector<TextLine> lines, QRectF box, double max_size);
  // Small motifs scattered in `area`, clear of everything else.
  Scene& Scattered(Scatter::Kind kind, int count, std::vector<QColor> colours,
                   QRectF area = QRectF(0, 0, 1, 1));
  // The photo's window (wizard designs), framed by a line in `frame` (invalid: none).
  Scene& Windowed(WindowShape shape, QRectF box, QColor frame);

  const std::string& name() const { return name_; }
  bool has_window() const { return window_box_.isValid(); }

  // Builds the picture. Throws Error for clip art that cannot be used.
  Composition Compose(const Context& context) const;

 private:
  struct Placement {
    Motif motif;
    QRectF box;
    bool mirrored;
    bool over_window;
  };
  struct Block {
    std::vector<TextLine> lines;
    QRectF box;
    double max_size;
  };

  QRectF Pixels(const QRectF& fraction) const;
  QPainterPath WindowPath() const;

  std::string name_;
  int width_, height_;
  QColor top_, bottom_;
  Texture texture_ = Texture::kPlain;
  std::vector<QColor> texture_colours_;
  QColor border_;
  Motif corner_;
  double corner_size_ = 0;
  std::vector<Placement> motifs_;
  std::vector<Block> blocks_;
  Scatter scatter_;
  QRectF scatter_area_;
  WindowShape window_shape_ = WindowShape::kRoundedRect;
  QRectF window_box_;
  QColor window_frame_;
};

// The designs of a table of scenes.
std::vector<Design> DesignsOf(std::vector<Scene> scenes);

}  // namespace velmora::content
