// "Patterns": the 38 border patterns pat1.bmp ... pat38.bmp, small seamless tiles (8 to 24
// pixels) that "Ornate Border" repeats over the border band from the picture's top-left corner.
// The border list's icon shows a tile stretched to twice its size from its top-left corner and
// cut at 16 x 16, that is about its top-left 8 x 8 pixels: every tile has a whole motif there.
// Tiles are drawn 8 times larger (motifs repeated beyond the edges they cross) and reduced by
// averaging, which smooths their edges; saved as opaque 32-bit BMP.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ContentSupport.h"
#include "Motifs.h"
#include "Procedural.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

constexpr int kScale = 8;  // drawing scale: samples per tile pixel in each direction
constexpr int kPatternCount = 38;

double Fraction(double v) { return v - std::floor(v); }

// A pattern: its size, and either a colour at every point (in tile pixels) or shapes drawn on
// its ground in tile pixels, or both (the shapes over the colours).
struct Pattern {
  int width, height;
  QRgb ground;
  std::function<QRgb(double x, double y)> colour;
  std::function<void(QPainter&, QSizeF tile)> draw;
};

QImage Render(const Pattern& p) {
  QImage big(p.width * kScale, p.height * kScale, QImage::Format_ARGB32_Premultiplied);
  big.fill(p.ground);
  if (p.colour) {
    for (int y = 0; y < big.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(big.scanLine(y));
      for (int x = 0; x < big.width(); ++x) {
        row[x] = p.colour((x + 0.5) / kScale, (y + 0.5) / kScale);
      }
    }
  }
  if (p.draw) {
    QPainter painter(&big);
    PrepareSmooth(painter);
    painter.scale(kScale, kScale);
    p.draw(painter, QSizeF(p.width, p.height));
  }
  // Each tile pixel is the mean of its samples.
  QImage tile(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      double r = 0, g = 0, b = 0;
      for (int j = 0; j < kScale; ++j) {
        const auto* row = reinterpret_cast<const QRgb*>(big.constScanLine(y * kScale + j));
        for (int i = 0; i < kScale; ++i) {
          const QRgb c = row[x * kScale + i];
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
        }
      }
      constexpr double kSamples = kScale * kScale;
      tile.setPixel(x, y, RgbOf(r / kSamples, g / kSamples, b / kSamples));
    }
  }
  return tile;
}

// --- families ----------------------------------------------------------------------------------

Pattern Checks(int size, QRgb a, QRgb b) {
  return {
      size, size, a,
      [=](double x, double y) { return (int(2 * x / size) + int(2 * y / size)) % 2 == 0 ? a : b; },
      nullptr};
}

// Bands of half the tile across and down, half-strength ink; where they cross, full strength.
Pattern Gingham(int size, QRgb ink) {
  const QRgb white = qRgb(252, 251, 247);
  return {size, size, white,
          [=](double x, double y) {
            const int cover = (x < size / 2.0) + (y < size / 2.0);
            return Mix(white, ink, cover == 2 ? 1.0 : cover * 0.45);
          },
          nullptr};
}

// Stripes along the diagonal, the colours in turn, each `width` pixels measured along x.
Pattern DiagonalStripes(int size, std::vector<QRgb> colours, double width) {
  return {size, size, colours[0],
          [=](double x, double y) {
            const double period = width * colours.size();
            return colours[size_t(Fraction((x + y) / period) * colours.size()) % colours.size()];
          },
          nullptr};
}

// Shapes repeated at `centres` (tile pixels), each drawn again beyond the edges it crosses.
Pattern Motifs(int width, int height, QRgb ground, std::vector<QPointF> centres, double radius,
               std::function<void(QPainter&, QPointF, int index)> motif) {
  return {width, height, ground, nullptr, [=](QPainter& p, QSizeF tile) {
            for (size_t i = 0; i < centres.size(); ++i) {
              DrawWrapped(p, tile, centres[i], radius,
                          [&](QPainter& q, QPointF at) { motif(q, at, int(i)); });
            }
          }};
}

Pattern Dots(int size, QRgb ground, std::vector<QRgb> inks, double radius) {
  const double h = size / 2.0;
  std::vector<QPointF> centres = {{h / 2 + 0.5, h / 2 + 0.5}, {h * 1.5 + 0.5, h * 1.5 + 0.5}};
  if (inks.size() > 2) centres = {{h / 2, h / 2}, {h * 1.5, h / 2}, {h, h * 1.5}, {0, h * 1.5}};
  return Motifs(size, size, ground, centres, radius, [=](QPainter& p, QPointF at, int i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(inks[size_t(i) % inks.size()]));
    p.drawEllipse(at, radius, radius);
  });
}

// A motif in the icon's corner, `half` pixels from its middle to its sides, and a smaller one
// half a tile across and down from it.
Pattern PairedMotif(int size, QRgb ground, QRgb ink, QRgb small_ink,
                    std::function<QPainterPath(QPointF, double)> shape, double half) {
  const double c = half + 0.4;
  return Motifs(size, size, ground, {{c, c}, {c + size / 2.0, c + size / 2.0}}, half + 1,
                [=](QPainter& p, QPointF at, int i) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(i == 0 ? ink : small_ink));
                  p.drawPath(shape(at, i == 0 ? half : half * 0.5));
                });
}

Pattern Hearts(int size, QRgb ground, QRgb ink, QRgb small_ink) {
  return PairedMotif(
      size, ground, ink, small_ink, [](QPointF at, double half) { return HeartPath(at, 2 * half); },
      std::min(3.7, size * 0.3));
}

Pattern Stars(int size, QRgb ground, QRgb ink, QRgb small_ink) {
  return PairedMotif(
      size, ground, ink, small_ink,
      [](QPointF at, double half) { return StarPath(at, half * 1.05, 5, 0.45); },
      std::min(3.8, size * 0.32));
}

// A band that zigzags across the tile once: up and down over the tile's width.
Pattern Zigzag(int width, int height, QRgb ground, QRgb ink, QRgb second) {
  return {width, height, ground,
          [=](double x, double y) {
            // A V across the tile, its point in the middle.
            const double rise = 0.35 * height * std::abs(2 * Fraction(x / width) - 1);
            const double band = Fraction((y + rise) / height);
            return band < 0.3 ? ink : (band >= 0.5 && band < 0.65 ? second : ground);
          },
          nullptr};
}

Pattern Waves(int width, int height, QRgb ground, QRgb ink) {
  return {width, height, ground,
          [=](double x, double y) {
            const double swell = 0.18 * height * std::sin(2 * std::numbers::pi * x / width);
            return Fraction((y + swell) / height) < 0.38 ? ink : ground;
          },
          nullptr};
}

// Diamonds touching at their corners in two colours, with an optional thin overcheck line
// through their middles.
Pattern Diamonds(int size, QRgb a, QRgb b, QRgb line) {
  const double h = size / 2.0;
  return {size, size, a,
          [=](double x, double y) {
            const bool inner = std::abs(x - h) + std::abs(y - h) < h;
            const double d1 = std::abs(Fraction((x - y) / size + 0.5) - 0.5) * size;
            const double d2 = std::abs(Fraction((x + y) / size) - 0.5) * size;
            if (line != 0 && std::min(d1, d2) < 0.35) return line;
            return inner ? a : b;
          },
          nullptr};
}

// Fish scales: rows of circles, each row half a scale to the side and drawn over the row above,
// each scale lighter in its middle with a darker rim.
Pattern Scallops(int size, QRgb light, QRgb dark) {
  const double r = size / 2.0;
  return {size, size, dark,
          [=](double x, double y) {
            // The lowest row whose circle holds the point shows.
            for (int row = 3; row >= -1; --row) {
              const double cy = row * r, shift = (row % 2 != 0) ? r : 0;
              for (int col = -1; col <= 2; ++col) {
                const double d = std::hypot(x - (col * size + shift), y - cy) / r;
                if (d < 1) {
                  return d > 0.82 ? dark
                                  : Mix(light, dark, 0.45 * std::pow(d, 2) + 0.15 * (y - cy) / r);
                }
              }
            }
            return dark;
          },
          nullptr};
}

// Twisted strands along the diagonal, each shaded round with a dark groove between.
Pattern Rope(int size, QRgb shadow, QRgb body, QRgb highlight) {
  return {size, size, body,
          [=](double x, double y) {
            const double phase = Fraction((x - y * 0.6) / size * 2);
            const double round = std::sin(std::numbers::pi * phase);
            return round < 0.25 ? shadow
                                : RampColour({{0.25, shadow}, {0.6, body}, {1, highlight}}, round);
          },
          nullptr};
}

// Blocks of two strands alternating across and down, as a basket is woven.
Pattern BasketWeave(int size, QRgb light, QRgb dark) {
  const double block = size / 2.0;
  return {size, size, light,
          [=](double x, double y) {
            const bool across = (int(x / block) + int(y / block)) % 2 == 0;
            const double along = across ? y : x;
            const double strand = Fraction(along / (block / 2));
            return Mix(light, dark, std::pow(std::abs(2 * strand - 1), 2));
          },
          nullptr};
}

Pattern Lattice(int size, QRgb ground, QRgb ink) {
  return {size, size, ground,
          [=](double x, double y) {
            const double d1 = std::abs(Fraction((x - y) / size + 0.5) - 0.5) * size;
            const double d2 = std::abs(Fraction((x + y) / size) - 0.5) * size;
            return std::min(d1, d2) < 0.6 ? ink : ground;
          },
          nullptr};
}

Pattern Crosses(int size, QRgb ground, QRgb ink) {
  return Motifs(size, size, ground, {{size * 0.45, size * 0.45}}, size * 0.35,
                [=](QPainter& p, QPointF at, int) {
                  const double arm = size * 0.3, thick = size * 0.11;
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(ink));
                  p.drawRect(QRectF(at.x() - arm, at.y() - thick, 2 * arm, 2 * thick));
                  p.drawRect(QRectF(at.x() - thick, at.y() - arm, 2 * thick, 2 * arm));
                });
}

Pattern Flowers(int size, QRgb ground, QRgb petals, QRgb second) {
  const double r = size * 0.26;
  return Motifs(size, size, ground, {{r + 0.5, r + 0.5}, {size * 0.78, size * 0.78}}, r + 0.5,
                [=](QPainter& p, QPointF at, int i) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(i == 0 ? petals : second));
                  p.drawPath(FlowerPath(at, i == 0 ? r : r * 0.8, 5, i * 36));
                  p.setBrush(QColor(250, 214, 80));
                  p.drawEllipse(at, r * 0.28, r * 0.28);
                });
}

Pattern Snowflakes(int size, QRgb ground, QRgb ink) {
  const double r = size * 0.25;
  return Motifs(size, size, ground, {{r + 0.5, r + 0.5}, {size * 0.78, size * 0.78}}, r + 1,
                [=](QPainter& p, QPointF at, int i) {
                  p.setPen(QPen(QColor(ink), size / 20.0, Qt::SolidLine, Qt::RoundCap));
                  if (i == 0) {
                    DrawSnowflake(p, at, r);
                  } else {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(ink));
                    p.drawEllipse(at, r * 0.3, r * 0.3);
                  }
                });
}

Pattern Confetti(int size, QRgb ground) {
  const QRgb inks[] = {qRgb(236, 72, 110), qRgb(255, 184, 40), qRgb(64, 176, 226),
                       qRgb(120, 200, 110), qRgb(160, 110, 220)};
  std::vector<QPointF> centres = {{3, 3},     {6.5, 6},   {2.5, 7.5}, {12, 3},
                                  {10, 10.5}, {13.5, 13}, {4, 13},    {7, 2}};
  return Motifs(size, size, ground, centres, 2.5, [=](QPainter& p, QPointF at, int i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(inks[i % 5]));
    p.save();
    p.translate(at);
    p.rotate(i * 37.0);
    if (i % 2 == 0) {
      p.drawRect(QRectF(-1.4, -0.7, 2.8, 1.4));
    } else {
      p.drawEllipse(QPointF(0, 0), 0.95, 0.95);
    }
    p.restore();
  });
}

// --- the list ----------------------------------------------------------------------------------

std::vector<Pattern> AllPatterns() {
  const QRgb white = qRgb(252, 251, 247), cream = qRgb(248, 240, 222);
  const QRgb red = qRgb(204, 32, 48), pink = qRgb(248, 196, 208), rose = qRgb(232, 96, 130);
  const QRgb navy = qRgb(30, 44, 90), blue = qRgb(56, 110, 190), sky = qRgb(150, 196, 236);
  const QRgb green = qRgb(40, 130, 76), mint = qRgb(196, 234, 214), gold = qRgb(222, 176, 64);
  const QRgb black = qRgb(30, 30, 34), orange = qRgb(246, 140, 40), yellow = qRgb(250, 214, 80);
  const QRgb purple = qRgb(130, 84, 180);
  return {
      Checks(8, red, white),
      Checks(8, navy, white),
      Checks(12, black, gold),
      Gingham(8, red),
      Gingham(8, blue),
      Gingham(12, green),
      Gingham(8, rose),
      DiagonalStripes(8, {pink, white}, 4),
      DiagonalStripes(8, {sky, white}, 4),
      DiagonalStripes(12, {red, white, green, white}, 3),
      DiagonalStripes(24, {red, orange, yellow, green, blue, purple}, 4),
      Dots(10, red, {white}, 1.7),
      Dots(10, white, {red}, 1.7),
      Dots(10, navy, {gold}, 1.7),
      Dots(16, white, {rose, sky, yellow, mint}, 2.2),
      Hearts(12, pink, red, white),
      Hearts(12, white, rose, pink),
      Hearts(16, red, white, pink),
      Stars(12, navy, gold, white),
      Stars(12, blue, white, sky),
      Stars(16, red, yellow, gold),
      Zigzag(8, 8, white, blue, sky),
      Zigzag(8, 8, white, green, mint),
      Zigzag(12, 8, cream, orange, yellow),
      Waves(12, 8, white, blue),
      Diamonds(8, pink, white, rose),
      Diamonds(10, green, gold, 0),
      Diamonds(12, navy, sky, white),
      Scallops(8, sky, qRgb(40, 90, 160)),
      Scallops(8, pink, qRgb(200, 80, 120)),
      Rope(8, qRgb(120, 92, 52), qRgb(206, 176, 122), qRgb(246, 230, 190)),
      Rope(8, qRgb(110, 74, 16), gold, qRgb(255, 244, 190)),
      BasketWeave(12, qRgb(232, 204, 156), qRgb(120, 84, 44)),
      Lattice(8, cream, green),
      Crosses(10, red, white),
      Flowers(16, mint, rose, white),
      Snowflakes(16, blue, white),
      Confetti(16, white),
  };
}

void MakePatterns(const Context& context) {
  const std::vector<Pattern> patterns = AllPatterns();
  if (int(patterns.size()) != kPatternCount) throw Error("the border list holds 38 patterns");
  for (int n = 1; n <= kPatternCount; ++n) {
    SaveBmp32(Render(patterns[n - 1]), context.out / ("pat" + std::to_string(n) + ".bmp"));
  }
}

const FolderRegistration kRegistration("Patterns", MakePatterns);

}  // namespace
}  // namespace velmora::content
