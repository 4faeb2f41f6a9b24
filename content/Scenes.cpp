/*
 * Turns a Scene recipe, built by chaining its setters, into a Composition of fixed size. The
 * setters only store fractions, colours and motifs, and Compose does all the work. Compose
 * converts each fractional box to pixels with Pixels and paints the ground and a pale window. It
 * then adds the frame, the border, the corners, the boxed motifs, the lettering, the scatter and
 * the over-window motifs, in that order. The rectangles returned by the frame, corners, boxed
 * motifs and lettering, together with the window's bounds, are gathered so that the scatter added
 * after them keeps clear of them. DesignsOf wraps each scene as a named Design that composes a
 * stored copy when it is asked to.
 */
#include "Scenes.h"

#include <QLinearGradient>
#include <QPainter>

#include "Ornaments.h"

namespace velmora::content {
namespace {

constexpr int kLongSide = 1800, kShortSide = 1200;

}  // namespace

Scene::Scene(std::string name, bool portrait, QColor top, QColor bottom)
    : name_(std::move(name)),
      width_(portrait ? kShortSide : kLongSide),
      height_(portrait ? kLongSide : kShortSide),
      top_(top),
      bottom_(bottom) {}

Scene& Scene::Textured(Texture texture, std::vector<QColor> colours) {
  texture_ = texture;
  texture_colours_ = std::move(colours);
  return *this;
}

Scene& Scene::Bordered(QColor colour) {
  border_ = colour;
  return *this;
}

Scene& Scene::Cornered(Motif motif, double size) {
  corner_ = std::move(motif);
  corner_size_ = size;
  return *this;
}

// With and Over fill the same list; the last flag decides whether Compose adds the motif among the
// other ornaments or last of all, over the window.
Scene& Scene::With(Motif motif, QRectF box, bool mirrored) {
  motifs_.push_back({std::move(motif), box, mirrored, false});
  return *this;
}

Scene& Scene::Over(Motif motif, QRectF box, bool mirrored) {
  motifs_.push_back({std::move(motif), box, mirrored, true});
  return *this;
}

Scene& Scene::Lettered(std::vector<TextLine> lines, QRectF box, double max_size) {
  blocks_.push_back({std::move(lines), box, max_size});
  return *this;
}

// A scene keeps one scatter, so a second call replaces the first along with its area.
Scene& Scene::Scattered(Scatter::Kind kind, int count, std::vector<QColor> colours, QRectF area) {
  scatter_ = {kind, count, std::move(colours)};
  scatter_area_ = area;
  return *this;
}

// A scene has one window; has_window() holds once `box` is a valid rectangle, that is, with
// positive width and height.
Scene& Scene::Windowed(WindowShape shape, QRectF box, QColor frame) {
  window_shape_ = shape;
  window_box_ = box;
  window_frame_ = frame;
  return *this;
}

// Scales x and width by width_, and y and height by height_. On a portrait scene (1200 × 1800) the
// fraction (0.12, 0.17, 0.76, 0.52) gives (144, 306, 912, 936) pixels.
QRectF Scene::Pixels(const QRectF& fraction) const {
  return QRectF(fraction.x() * width_, fraction.y() * height_, fraction.width() * width_,
                fraction.height() * height_);
}

// The same path is painted pale into the ground, passed to SetWindow and outlined by the frame, so
// each shape here is also the photo's opening.
QPainterPath Scene::WindowPath() const {
  const QRectF box = Pixels(window_box_);
  QPainterPath path;
  switch (window_shape_) {
    case WindowShape::kRoundedRect: {
      // For a 912 × 936 px box the radius is 912 × 0.06 ≈ 54.7 px.
      const double radius = std::min(box.width(), box.height()) * 0.06;
      path.addRoundedRect(box, radius, radius);
      break;
    }
    case WindowShape::kOval:
      path.addEllipse(box);
      break;
    case WindowShape::kArch: {
      // The arch is two straight sides capped by a semicircle whose diameter is the box's width.
      // In a 720 px wide box the sides rise to 360 px below the top.
      const double r = box.width() / 2;
      path.moveTo(box.bottomLeft());
      path.lineTo(box.left(), box.top() + r);
      // From 180° (the left side), a −180° sweep runs clockwise over the top to the right side.
      path.arcTo(QRectF(box.topLeft(), QSizeF(box.width(), box.width())), 180, -180);
      path.lineTo(box.bottomRight());
      path.closeSubpath();
      break;
    }
    case WindowShape::kHeart: {
      // OrnamentHeartPath spans about 0.92 of its width in height.
      const double width = std::min(box.width(), box.height() / 0.92);
      // For a 1008 × 1080 px box, 1080 / 0.92 ≈ 1174, so the heart takes the full 1008 px width.
      path = OrnamentHeartPath(box.center(), width);
      break;
    }
    case WindowShape::kCircle: {
      // A 900 × 1008 px box gives a circle of radius 450 about the box's centre, leaving some of
      // the box's height unused.
      const double r = std::min(box.width(), box.height()) / 2;
      path.addEllipse(box.center(), r, r);
      break;
    }
  }
  return path;
}

namespace {

// `path` grown by `offset` pixels about its centre: exact for rectangles and ellipses, close
// enough for the other window shapes.
QPainterPath Grown(const QPainterPath& path, double offset) {
  const QRectF r = path.boundingRect();
  QTransform grow;
  grow.translate(r.center().x(), r.center().y());
  // Scaling about the bounding box's centre moves each side out by `offset`. A 912 px wide window
  // grown by 15.7 px has an x scale of (912 + 31.3) / 912 ≈ 1.034.
  grow.scale((r.width() + 2 * offset) / r.width(), (r.height() + 2 * offset) / r.height());
  grow.translate(-r.center().x(), -r.center().y());
  return grow.map(path);
}

}  // namespace

Composition Scene::Compose(const Context& context) const {
  // Every painter below captures this one generator by reference, so the order in which they draw
  // from it decides what each receives.
  Rng rng(name_);
  Composition c(width_, height_, top_);
  // With the shorter side 1200 px, a unit is 1200 / 460 ≈ 2.61 px, so every gap and stroke below
  // keeps its proportions whatever the orientation.
  const double unit = std::min(width_, height_) / 460.0;  // a greeting plate's pixel, here
  // Built once, because the ground, SetWindow, the frame and `taken` all need the same path.
  const QPainterPath window = has_window() ? WindowPath() : QPainterPath();
  c.PaintGround([&](QPainter& p) {
    PaintGradient(p, c.rect(), top_, bottom_);
    PaintTexture(p, c.rect(), texture_, texture_colours_, unit, rng);
    if (has_window()) {
      // Where the photo will be: pale, so the wizard's thumbnails show an empty window.
      const QRectF r = window.boundingRect();
      QLinearGradient pale(r.topLeft(), r.bottomRight());
      pale.setColorAt(0, Mix(top_, Qt::white, 0.8));
      pale.setColorAt(1, Mix(bottom_, Qt::white, 0.65));
      p.fillPath(window, pale);
    }
  });
  // Only the boxed motifs beneath the window use this shadow.
  const Shadow soft{QColor(0, 0, 0, 70), QPointF(0, 2.5 * unit), 3.5 * unit};
  std::vector<QRectF> taken;
  if (has_window()) {
    c.SetWindow(window, 1);
    // The window's bounds join `taken`, so the scatter keeps off the photo.
    taken.push_back(window.boundingRect());
    if (window_frame_.isValid()) {
      // Two outlines, 2.5 and 1 units wide, are drawn 6 and 11 units outside the window; the
      // returned area is kept from the scatter.
      taken.push_back(c.AddOrnament("window frame",
                                    [&](QPainter& p) {
                                      p.setBrush(Qt::NoBrush);
                                      p.setPen(QPen(window_frame_, 2.5 * unit));
                                      p.drawPath(Grown(window, 6 * unit));
                                      p.setPen(QPen(window_frame_, 1 * unit));
                                      p.drawPath(Grown(window, 11 * unit));
                                    },
                                    {QColor(0, 0, 0, 50), QPointF(0, unit), 2 * unit}));
    }
  }
  // A 9-unit inset, about 23.5 px, that places the border and also limits the scatter.
  const QRectF inside = c.rect().adjusted(9 * unit, 9 * unit, -9 * unit, -9 * unit);
  if (border_.isValid()) {
    c.AddOrnament("border", [&](QPainter& p) {
      PaintDoubleBorder(p, inside, border_, 1.1 * unit, 4 * unit, 3 * unit);
    });
  }
  if (corner_.kind != Motif::Kind::kNone) {
    const double side = corner_size_ * std::min(width_, height_);
    // With a border, corners start 14 units (about 36.5 px) from the edge, clear of its lines.
    const double margin = border_.isValid() ? 14 * unit : 8 * unit;
    for (int corner = 0; corner < 4; ++corner) {
      // Corner 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right. `right` is passed as
      // the mirror flag, and `bottom` is passed as well.
      const bool right = corner % 2, bottom = corner / 2;
      const QRectF box(right ? width_ - margin - side : margin,
                       bottom ? height_ - margin - side : margin, side, side);
      taken.push_back(c.AddOrnament("corner " + std::to_string(corner + 1), [&](QPainter& p) {
        PaintMotif(p, context, corner_, box, right, rng, bottom);
      }));
    }
  }
  for (size_t i = 0; i < motifs_.size(); ++i) {
    const Placement& placed = motifs_[i];
    // Over-window motifs are left for the final loop.
    if (placed.over_window) continue;
    taken.push_back(c.AddOrnament(
        "motif " + std::to_string(i + 1),
        [&](QPainter& p) {
          PaintMotif(p, context, placed.motif, Pixels(placed.box), placed.mirrored, rng);
        },
        soft));
  }
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const Block& block = blocks_[i];
    // Each block's lines are set in its own pixel box, and the ink area that comes back joins
    // `taken`.
    const std::vector<SetLine> lines = SetLines(block.lines, Pixels(block.box), block.max_size);
    taken.push_back(c.AddLettering("lettering " + std::to_string(i + 1), lines));
  }
  if (scatter_.kind != Scatter::Kind::kNone) {
    const double size = 16 * unit;
    // The scatter area is the scene's fraction cut down to `inside` shrunk by one piece size, so
    // pieces stay within the border.
    const QRectF area =
        Pixels(scatter_area_).intersected(inside.adjusted(size, size, -size, -size));
    const std::vector<QPointF> places =
        ScatterPlaces(area, taken, size, 8 * unit, scatter_.count, rng);
    c.AddOrnament("scattered", [&](QPainter& p) { PaintScatter(p, scatter_, places, size, rng); });
  }
  // Added after the scatter and not recorded in `taken`, so scattered pieces may lie under them.
  for (size_t i = 0; i < motifs_.size(); ++i) {
    const Placement& placed = motifs_[i];
    if (!placed.over_window) continue;
    c.AddOverWindow("over the window " + std::to_string(i + 1), [&](QPainter& p) {
      PaintMotif(p, context, placed.motif, Pixels(placed.box), placed.mirrored, rng);
    });
  }
  return c;
}

std::vector<Design> DesignsOf(std::vector<Scene> scenes) {
  std::vector<Design> designs;
  for (Scene& scene : scenes) {
    // Each lambda holds its own copy of the scene, so the designs stay usable after `scenes` is
    // gone.
    designs.push_back(
        {scene.name(), [scene](const Context& context) { return scene.Compose(context); }});
  }
  return designs;
}

}  // namespace velmora::content
