// "Masks": greyscale masks of 1024 x 1024 (white keeps the photo, black clears it). A mask is
// stretched to the layer with nearest sampling, so they are large and drawn smoothly: shapes
// anti-aliased, soft edges by blurring, silhouettes from the open clip art. Written as PNG, which
// keeps hard edges and flat areas exact and small.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Blur.h"
#include "ClipArt.h"
#include "ContentSupport.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

constexpr int kSide = 1024;

// Paints the keeping part white on the black mask (the painter is anti-aliased, its brush
// white, no pen).
using Shape = std::function<void(QPainter&, const Context&)>;

struct MaskDesign {
  std::string_view name;  // short: it is shown under a 65-pixel thumbnail
  Shape shape;
  double feather;  // standard deviation of the blur that softens the edge, in pixels
};

double Px(double unit) { return unit * kSide; }

QPointF At(double x, double y) { return {Px(x), Px(y)}; }

void Oval(QPainter& p, double margin) {
  p.drawEllipse(QRectF(At(margin, margin), At(1 - margin, 1 - margin)));
}

void RoundedRectangle(QPainter& p, double margin, double radius) {
  p.drawRoundedRect(QRectF(At(margin, margin), At(1 - margin, 1 - margin)), Px(radius), Px(radius));
}

// The classic heart, symmetric, its point at the bottom, in the unit square scaled by `size`
// about the middle.
void Heart(QPainter& p, double size) {
  QPainterPath heart(QPointF(0.5, 0.93));
  heart.cubicTo(0.30, 0.78, 0.03, 0.58, 0.03, 0.33);
  heart.cubicTo(0.03, 0.15, 0.16, 0.05, 0.29, 0.05);
  heart.cubicTo(0.40, 0.05, 0.47, 0.12, 0.5, 0.20);
  heart.cubicTo(0.53, 0.12, 0.60, 0.05, 0.71, 0.05);
  heart.cubicTo(0.84, 0.05, 0.97, 0.15, 0.97, 0.33);
  heart.cubicTo(0.97, 0.58, 0.70, 0.78, 0.5, 0.93);
  QTransform t;
  t.translate(Px(0.5), Px(0.5));
  t.scale(Px(size), Px(size));
  t.translate(-0.5, -0.49);
  p.drawPath(t.map(heart));
}

// A star of `points` points, outer radius `outer` and inner `inner` (unit), one point up, centred
// so that its top and bottom are equally far from the edges.
void Star(QPainter& p, int points, double outer, double inner) {
  QPolygonF star;
  double low = 0, high = 0;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = std::numbers::pi * i / points;
    star << QPointF(r * std::sin(a), -r * std::cos(a));
    low = std::min(low, star.back().y());
    high = std::max(high, star.back().y());
  }
  star.translate(0.5, 0.5 - (low + high) / 2);
  p.drawPolygon(QTransform::fromScale(kSide, kSide).map(star));
}

// A ragged line from a to b: midpoint displacement along `normal`, the ends fixed, each level
// half as strong again as the one below it.
void TornLine(QPolygonF& out, QPointF a, QPointF b, QPointF normal, double amplitude, Rng& rng) {
  constexpr int kLevels = 8;
  std::vector<double> offset((1u << kLevels) + 1, 0.0);
  for (int step = 1 << kLevels; step > 1; step /= 2, amplitude *= 0.62) {
    for (size_t i = size_t(step / 2); i < offset.size(); i += size_t(step)) {
      offset[i] = (offset[i - size_t(step / 2)] + offset[i + size_t(step / 2)]) / 2 +
                  rng.Range(-amplitude, amplitude);
    }
  }
  for (size_t i = 0; i + 1 < offset.size(); ++i) {
    const double t = double(i) / double(offset.size() - 1);
    out << a + (b - a) * t + normal * offset[i];
  }
}

// A sheet of paper torn on every side, with a fringe of half-kept fibres outside the tear.
void TornEdge(QPainter& p, const Context&) {
  Rng rng("Masks/Torn edge");
  for (const auto& [inset, grey, amplitude] :
       {std::tuple{0.045, 150, 0.022}, std::tuple{0.05, 255, 0.022}}) {
    const QPointF corners[] = {At(inset, inset), At(1 - inset, inset), At(1 - inset, 1 - inset),
                               At(inset, 1 - inset)};
    const QPointF outward[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    QPolygonF sheet;
    for (int side = 0; side < 4; ++side) {
      TornLine(sheet, corners[side], corners[(side + 1) % 4], outward[side], Px(amplitude), rng);
    }
    p.setBrush(QColor(grey, grey, grey));
    p.drawPolygon(sheet);
  }
}

// A soft radial fall-off: whole in the middle, fading out towards the corners.
void Vignette(QPainter& p, const Context&) {
  QRadialGradient fade(At(0.5, 0.5), Px(0.5 * std::numbers::sqrt2));
  constexpr int kStops = 16;
  for (int i = 0; i <= kStops; ++i) {
    const double r = double(i) / kStops;
    // smoothstep from r = 0.35 (whole) to r = 1 (the corners, cleared)
    const double t = std::clamp((r - 0.35) / 0.65, 0.0, 1.0);
    const int grey = int(std::lround(255 * (1 - t * t * (3 - 2 * t))));
    fade.setColorAt(r, QColor(grey, grey, grey));
  }
  p.fillRect(QRect(0, 0, kSide, kSide), fade);
}

void Cloud(QPainter& p, const Context&) {
  struct Puff {
    double x, y, r;
  };
  constexpr Puff kPuffs[] = {{0.25, 0.56, 0.15}, {0.40, 0.42, 0.19}, {0.60, 0.40, 0.17},
                             {0.75, 0.52, 0.15}, {0.18, 0.66, 0.11}, {0.34, 0.68, 0.14},
                             {0.54, 0.68, 0.15}, {0.72, 0.67, 0.13}, {0.84, 0.63, 0.10}};
  for (const Puff& puff : kPuffs) p.drawEllipse(At(puff.x, puff.y), Px(puff.r), Px(puff.r));
  p.drawEllipse(QRectF(At(0.22, 0.40), At(0.82, 0.74)));
}

void Arch(QPainter& p, const Context&) {
  constexpr double kLeft = 0.14, kRight = 0.86, kBottom = 0.95, kTop = 0.05;
  constexpr double kRadius = (kRight - kLeft) / 2;
  QPainterPath arch(At(kLeft, kBottom));
  arch.lineTo(At(kLeft, kTop + kRadius));
  arch.arcTo(QRectF(At(kLeft, kTop), At(kRight, kTop + 2 * kRadius)), 180, -180);
  arch.lineTo(At(kRight, kBottom));
  arch.closeSubpath();
  p.drawPath(arch);
}

void Diamond(QPainter& p, const Context&) {
  p.drawPolygon(QPolygonF({At(0.5, 0.02), At(0.98, 0.5), At(0.5, 0.98), At(0.02, 0.5)}));
}

// A rectangle with a row of half circles along every side.
void Scallops(QPainter& p, const Context&) {
  constexpr double kInset = 0.12;
  constexpr int kBumps = 10;
  constexpr double kStep = (1 - 2 * kInset) / kBumps, kRadius = kStep / 2;
  p.drawRect(QRectF(At(kInset, kInset), At(1 - kInset, 1 - kInset)));
  for (int i = 0; i < kBumps; ++i) {
    const double along = kInset + kStep * (i + 0.5);
    for (const QPointF centre :
         {At(along, kInset), At(along, 1 - kInset), At(kInset, along), At(1 - kInset, along)}) {
      p.drawEllipse(centre, Px(kRadius), Px(kRadius));
    }
  }
}

// Broad horizontal strokes of a dry brush: bristles whose ends straggle, some of them faint, over
// a solid middle, so the sides are ragged and streaked and the top and bottom wavy. The
// painter lightens, so a faint bristle never darkens a stroke below it.
void Brush(QPainter& p, const Context&) {
  Rng rng("Masks/Brush");
  p.setCompositionMode(QPainter::CompositionMode_Lighten);
  constexpr double kTop = 0.1, kBottom = 0.9, kStroke = 0.09, kStep = 0.06, kEnd = 0.07;
  constexpr int kBristles = 18;
  constexpr double kBristle = kStroke / kBristles;
  for (double y = kTop; y <= kBottom - kStroke + 1e-9; y += kStep) {
    const double left = 0.09 + rng.Range(-0.03, 0.03), right = 0.91 + rng.Range(-0.03, 0.03);
    const bool edge_row = y <= kTop || y + kStep > kBottom - kStroke;
    p.setBrush(Qt::white);
    p.drawRect(
        QRectF(At(left + kEnd / 2, y + kStroke / 4), At(right - kEnd / 2, y + kStroke * 3 / 4)));
    for (int b = 0; b < kBristles; ++b) {
      const double top = y + b * kBristle + (edge_row ? rng.Range(-0.004, 0.004) : 0);
      const int grey = rng.Below(5) == 0 ? int(rng.Range(120, 230)) : 255;
      p.setBrush(QColor(grey, grey, grey));
      const double from = left + rng.Range(-0.035, 0.02), to = right + rng.Range(-0.02, 0.035);
      p.drawRect(QRectF(At(from, top), At(to, top + 1.5 * kBristle)));
    }
  }
}

// The shape of a drawing of the open clip art, filling the mask but for `margin`.
Shape Silhouette(std::string_view svg, double margin) {
  return [svg, margin](QPainter& p, const Context& context) {
    const fs::path file = context.clip_art / svg;
    const auto listed = ClipArtList(context, "openclipart-decor.txt");
    if (std::find(listed.begin(), listed.end(), file) == listed.end()) {
      throw Error(file.string() + ": a silhouette's drawing must be in openclipart-decor.txt");
    }
    const QImage drawing = RasteriseDrawing(context, file, int(Px(1 - 2 * margin)));
    const QRect bounds = DrawingBounds(drawing);
    // Hard at half opacity (translucent parts of a drawing belong to its shape); the mask's
    // feathering smooths the edge again.
    QImage shape(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shape.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y + bounds.top()));
      auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
      for (int x = 0; x < shape.width(); ++x) {
        out[x] = qAlpha(in[x + bounds.left()]) >= 128 ? 0xFFFFFFFFu : 0u;
      }
    }
    p.drawImage(QPointF((kSide - shape.width()) / 2.0, (kSide - shape.height()) / 2.0), shape);
  };
}

const MaskDesign kMasks[] = {
    {"Oval", [](QPainter& p, const Context&) { Oval(p, 0.015); }, 0},
    {"Oval soft", [](QPainter& p, const Context&) { Oval(p, 0.11); }, 42},
    {"Vignette", Vignette, 0},
    {"Heart", [](QPainter& p, const Context&) { Heart(p, 0.98); }, 0},
    {"Heart soft", [](QPainter& p, const Context&) { Heart(p, 0.84); }, 24},
    {"Star", [](QPainter& p, const Context&) { Star(p, 5, 0.52, 0.235); }, 0},
    {"Starburst", [](QPainter& p, const Context&) { Star(p, 24, 0.49, 0.41); }, 0},
    {"Rounded", [](QPainter& p, const Context&) { RoundedRectangle(p, 0.02, 0.1); }, 0},
    {"Round soft", [](QPainter& p, const Context&) { RoundedRectangle(p, 0.09, 0.12); }, 30},
    {"Torn edge", TornEdge, 0.8},
    {"Cloud", Cloud, 7},
    {"Arch", Arch, 0},
    {"Diamond", Diamond, 0},
    {"Scallops", Scallops, 0},
    {"Brush", Brush, 1.5},
    {"Tree", Silhouette("recreation/holiday/christmas/christmas_tree_01.svg", 0.03), 1.2},
    {"Flower", Silhouette("plants/flowers/sakura_01.svg", 0.03), 1.2},
    {"Butterfly", Silhouette("animals/bugs/butterfly_jonathan_dietr_01.svg", 0.03), 1.2},
};

QImage DrawMask(const MaskDesign& design, const Context& context) {
  QImage mask = NewCanvas(kSide, kSide, Qt::black);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  design.shape(p, context);
  p.end();
  GaussianBlur(mask, design.feather);
  return mask.convertToFormat(QImage::Format_Grayscale8);
}

void MakeMasks(const Context& context) {
  for (const MaskDesign& design : kMasks) {
    SavePng24(DrawMask(design, context), context.out / (std::string(design.name) + ".png"));
  }
}

const FolderRegistration kRegistration("Masks", MakeMasks);

}  // namespace
}  // namespace velmora::content
