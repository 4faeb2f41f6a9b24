// "Textures": seamless tiles of 512 x 512 for the card's background and for selectors. The
// program tiles them at their own size or, by default, at 15 % of the card's width (a third to a
// half of their size on usual cards), so every texture keeps something readable at that scale:
// large soft variation under the fine grain, motifs of 20 pixels and more. Every tile is
// seamless by construction: noise on lattices that wrap, periodic functions whose periods divide
// the tile, and motifs drawn again beyond the edges they cross.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "ContentSupport.h"
#include "Motifs.h"
#include "Procedural.h"

namespace velmora::content {
namespace {

constexpr int kSide = 512;
constexpr int kQuality = 90;
const QSizeF kTile(kSide, kSide);
constexpr double kTau = 2 * std::numbers::pi;

double Smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A tile whose every pixel is colour(x, y).
template <class ColourAt>
QImage PixelWise(ColourAt colour) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSide; ++x) row[x] = colour(x, y);
  }
  return image;
}

// The slope of a height field towards the top-left light: positive where it faces the light.
double Relief(const Field& height, int x, int y) {
  return height.Wrapped(x - 1, y - 1) - height.Wrapped(x + 1, y + 1);
}

// A layer of short curved strands lying on the material, as in handmade and kraft papers.
struct Fibres {
  int count;
  QColor colour;
  double min_length, max_length, width;
};

void AddFibres(QImage& image, std::string_view seed, const std::vector<Fibres>& layers) {
  QPainter painter(&image);
  PrepareSmooth(painter);
  Rng rng(seed);
  for (const Fibres& f : layers) {
    for (int i = 0; i < f.count; ++i) {
      const QPointF centre(rng.Uniform() * kSide, rng.Uniform() * kSide);
      const double length = rng.Range(f.min_length, f.max_length);
      const double angle = rng.Uniform() * kTau, bend = rng.Range(-0.5, 0.5) * length;
      const QPointF along(std::cos(angle) * length / 2, std::sin(angle) * length / 2);
      const QPointF across(-along.y() / length * bend, along.x() / length * bend);
      QColor c = f.colour;
      c.setAlphaF(float(f.colour.alphaF() * rng.Range(0.5, 1.0)));
      painter.setPen(QPen(c, f.width * rng.Range(0.6, 1.3), Qt::SolidLine, Qt::RoundCap));
      DrawWrapped(painter, kTile, centre, length, [&](QPainter& p, QPointF at) {
        QPainterPath path(at - along);
        path.cubicTo(at - along * 0.3 + across, at + along * 0.3 - across, at + along);
        p.drawPath(path);
      });
    }
  }
}

// --- papers ------------------------------------------------------------------------------------

// Paper: a base colour with soft clouding, the tooth of its surface and strands on it.
struct PaperLook {
  QRgb base;
  double clouding;  // strength of the large, soft variation
  int tooth_cells;  // fineness of the surface grain
  double tooth;     // strength of its relief
  QRgb cloud;       // the colour the clouding leans to
  std::vector<Fibres> fibres = {};
};

QImage Paper(std::string_view seed, const PaperLook& look) {
  const std::string s(seed);
  const Field cloud = TileNoise(s + "/cloud", kSide, kSide, 3, 5, 0.55);
  const Field tooth = TileNoise(s + "/tooth", kSide, kSide, look.tooth_cells, 2, 0.5);
  const Field speck = TileNoise(s + "/speck", kSide, kSide, 160, 1);
  QImage image = PixelWise([&](int x, int y) {
    const double c = cloud.at(x, y);
    const QRgb ground = Mix(look.base, look.cloud, std::clamp(0.5 + c * look.clouding, 0.0, 1.0));
    const double light = 1 + look.tooth * Relief(tooth, x, y) + 0.012 * speck.at(x, y);
    return Scale(ground, light);
  });
  AddFibres(image, seed, look.fibres);
  return image;
}

QImage CreamPaper(std::string_view seed) {
  return Paper(seed, {qRgb(244, 237, 222),
                      0.9,
                      96,
                      0.10,
                      qRgb(232, 220, 196),
                      {{70, QColor(255, 252, 244, 150), 14, 40, 0.9},
                       {40, QColor(196, 178, 146, 70), 8, 26, 0.7}}});
}

QImage WatercolourPaper(std::string_view seed) {
  return Paper(seed, {qRgb(251, 250, 246), 0.5, 40, 0.22, qRgb(238, 236, 230)});
}

QImage KraftPaper(std::string_view seed) {
  return Paper(seed, {qRgb(190, 146, 100),
                      1.0,
                      110,
                      0.10,
                      qRgb(160, 118, 76),
                      {{260, QColor(120, 84, 50, 90), 6, 22, 0.8},
                       {160, QColor(226, 190, 140, 110), 6, 20, 0.8}}});
}

QImage Parchment(std::string_view seed) {
  const std::string s(seed);
  const Field blotch = TileNoise(s + "/blotch", kSide, kSide, 4, 6, 0.6);
  const Field tooth = TileNoise(s + "/tooth", kSide, kSide, 90, 2);
  return PixelWise([&](int x, int y) {
    const double b = blotch.at(x, y);
    // Darker stains where the noise is high, with a slightly darker rim as dried water leaves.
    const double stain =
        Smoothstep(0.05, 0.45, b) + 0.25 * std::exp(-std::pow((b - 0.1) / 0.05, 2));
    const QRgb ground = Mix(qRgb(242, 228, 194), qRgb(210, 182, 132), std::min(stain, 1.0) * 0.8);
    return Scale(ground, 1 + 0.08 * Relief(tooth, x, y));
  });
}

QImage RicePaper(std::string_view seed) {
  return Paper(seed, {qRgb(248, 246, 239),
                      0.6,
                      70,
                      0.06,
                      qRgb(236, 233, 222),
                      {{90, QColor(218, 212, 196, 110), 50, 140, 1.1},
                       {120, QColor(255, 255, 255, 200), 40, 120, 1.6}}});
}

// --- fabrics -----------------------------------------------------------------------------------

// A plain weave of threads `pitch` pixels apart (the pitch divides the tile): each thread has
// its own shade and a slub noise along it; where a thread lies on top it is rounded across.
QImage PlainWeave(std::string_view seed, int pitch, QRgb warp, QRgb weft, double gap_depth) {
  const std::string s(seed);
  const int threads = kSide / pitch;
  Rng rng(s + "/threads");
  std::vector<double> warp_shade(threads), weft_shade(threads);
  for (double& v : warp_shade) v = rng.Range(-1, 1);
  for (double& v : weft_shade) v = rng.Range(-1, 1);
  const Field slub_x = TileNoise(s + "/slub-x", kSide, kSide, 24, 2);
  const Field slub_y = TileNoise(s + "/slub-y", kSide, kSide, 24, 2);
  const Field cloud = TileNoise(s + "/cloud", kSide, kSide, 3, 4);
  return PixelWise([&](int x, int y) {
    const int tx = x / pitch, ty = y / pitch;
    const double fx = (x % pitch + 0.5) / pitch, fy = (y % pitch + 0.5) / pitch;
    const bool warp_on_top = (tx + ty) % 2 == 0;
    // Across a thread its surface is round: brightest in the middle, dark at its sides.
    const double across = warp_on_top ? fx : fy, along = warp_on_top ? fy : fx;
    const double round = std::sin(std::numbers::pi * across);
    const double dip = 1 - gap_depth * std::pow(std::abs(2 * along - 1), 6);
    const double shade = warp_on_top ? 0.05 * warp_shade[tx] + 0.10 * slub_y.at(tx * pitch, y)
                                     : 0.05 * weft_shade[ty] + 0.10 * slub_x.at(x, ty * pitch);
    const QRgb colour = warp_on_top ? warp : weft;
    const double light = (0.78 + 0.26 * round) * dip * (1 + shade + 0.05 * cloud.at(x, y));
    return Scale(colour, light);
  });
}

QImage Linen(std::string_view seed) {
  return PlainWeave(seed, 4, qRgb(222, 210, 186), qRgb(214, 200, 174), 0.25);
}

QImage Burlap(std::string_view seed) {
  QImage image = PlainWeave(seed, 8, qRgb(196, 164, 112), qRgb(186, 152, 100), 0.55);
  AddFibres(
      image, seed,
      {{120, QColor(228, 200, 150, 120), 8, 24, 0.7}, {80, QColor(110, 84, 50, 90), 6, 16, 0.7}});
  return image;
}

// Gingham: bands of one colour across and down on white; where they cross the colour is
// doubled. The bands' edges sit a quarter period from the tile's edges.
QImage Gingham(std::string_view seed, QRgb ink, int period) {
  const Field cloud = TileNoise(std::string(seed) + "/cloud", kSide, kSide, 4, 3);
  const auto band = [&](int v) {
    // Anti-aliased: the share of the pixel inside the band [period/4, 3 period/4).
    const double f = std::fmod(v + 0.5, period) / period;
    return Smoothstep(0.24, 0.26, f) * (1 - Smoothstep(0.74, 0.76, f));
  };
  return PixelWise([&](int x, int y) {
    const double cover = 0.5 * band(x) + 0.5 * band(y);
    // A fine weave: alternate threads a little lighter.
    const double thread = ((x / 2 + y / 2) % 2 == 0 ? 1.0 : 0.965) * (1 + 0.025 * cloud.at(x, y));
    return Scale(Mix(qRgb(252, 250, 246), ink, cover), thread);
  });
}

QImage GinghamRed(std::string_view seed) { return Gingham(seed, qRgb(200, 36, 52), 64); }
QImage GinghamBlue(std::string_view seed) { return Gingham(seed, qRgb(52, 102, 178), 64); }

// Tartan: a symmetric sett of stripes repeated twice across the tile, woven as a 2/2 twill so
// warp and weft show in diagonal steps.
QImage Tartan(std::string_view seed) {
  struct Stripe {
    QRgb colour;
    int width;
  };
  const QRgb red = qRgb(170, 28, 36), green = qRgb(20, 78, 52), navy = qRgb(24, 36, 72),
             gold = qRgb(232, 190, 80), black = qRgb(22, 22, 26);
  // Half a sett (128 pixels); the other half is its mirror image.
  const Stripe half[] = {{red, 36},  {black, 4}, {red, 8},  {green, 28},
                         {black, 4}, {navy, 24}, {gold, 4}, {navy, 20}};
  std::vector<QRgb> sett;
  for (const Stripe& s : half) sett.insert(sett.end(), s.width, s.colour);
  for (auto it = std::rbegin(half); it != std::rend(half); ++it) {
    sett.insert(sett.end(), it->width, it->colour);
  }
  const Field cloud = TileNoise(std::string(seed) + "/cloud", kSide, kSide, 4, 3);
  return PixelWise([&](int x, int y) {
    const QRgb warp = sett[x % sett.size()], weft = sett[y % sett.size()];
    const bool warp_shows = ((x + y) / 2) % 2 == 0;
    const double light = (warp_shows ? 1.0 : 0.93) * (1 + 0.04 * cloud.at(x, y));
    return Scale(warp_shows ? warp : weft, light);
  });
}

// --- stone and wood ----------------------------------------------------------------------------

struct MarbleLook {
  QRgb ground, cloud, vein, fine_vein;
  double vein_sharpness;
};

// Fractal noise sampled through a displacement that is itself noise, so its zero lines meander
// and branch as marble's veins do. Both wrap, so the result does.
Field WarpedNoise(std::string_view seed, int cells, int octaves, double warp) {
  const std::string s(seed);
  const Field dx = TileNoise(s + "/dx", kSide, kSide, 2, 4),
              dy = TileNoise(s + "/dy", kSide, kSide, 2, 4);
  std::vector<PeriodicNoise> layers;
  for (int o = 0; o < octaves; ++o) {
    layers.emplace_back(s + "/" + std::to_string(o), cells << o, cells << o);
  }
  Field field(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double u = (x + 0.5) / kSide * cells + warp * dx.at(x, y);
      const double v = (y + 0.5) / kSide * cells + warp * dy.at(x, y);
      double sum = 0, amplitude = 1, total = 0;
      for (int o = 0; o < octaves; ++o) {
        sum += amplitude * layers[o].At(u * (1 << o), v * (1 << o));
        total += amplitude;
        amplitude *= 0.5;
      }
      field.at(x, y) = float(sum / total);
    }
  }
  return field;
}

// Veins run where warped noise crosses zero: a soft haze around a thin core, and a second,
// fainter network of finer veins.
QImage Marble(std::string_view seed, const MarbleLook& look) {
  const std::string s(seed);
  const Field veins = WarpedNoise(s + "/veins", 2, 5, 0.9);
  const Field threads = WarpedNoise(s + "/threads", 4, 4, 0.6);
  const Field cloud = TileNoise(s + "/cloud", kSide, kSide, 2, 5, 0.6);
  return PixelWise([&](int x, int y) {
    const double ridge = 1 - std::min(1.0, std::abs(veins.at(x, y)) * 2.2);
    const double fine = 1 - std::min(1.0, std::abs(threads.at(x, y)) * 2.2);
    const double haze = std::pow(ridge, 5), core = std::pow(ridge, look.vein_sharpness);
    const double thread = std::pow(fine, look.vein_sharpness * 1.5);
    QRgb c = Mix(look.ground, look.cloud, std::clamp(0.5 + 1.2 * cloud.at(x, y), 0.0, 1.0));
    c = Mix(c, look.fine_vein, 0.5 * thread + 0.4 * haze);
    return Mix(c, look.vein, 0.75 * core);
  });
}

QImage WhiteMarble(std::string_view seed) {
  return Marble(seed, {qRgb(246, 245, 242), qRgb(226, 225, 224), qRgb(128, 130, 138),
                       qRgb(184, 186, 192), 60});
}

QImage RoseMarble(std::string_view seed) {
  return Marble(seed, {qRgb(244, 226, 222), qRgb(226, 196, 192), qRgb(160, 112, 112),
                       qRgb(214, 170, 166), 60});
}

QImage BlackGoldMarble(std::string_view seed) {
  return Marble(seed,
                {qRgb(34, 33, 38), qRgb(16, 16, 20), qRgb(218, 178, 96), qRgb(70, 66, 72), 90});
}

struct WoodLook {
  QRgb early, late;  // the light and dark parts of a growth ring
  QRgb joint;        // the gaps between boards
  double tone;       // how much boards differ in shade
};

// Boards laid across the tile, four of them; each board row has one end joint. The rows' edges
// lie inside the tile and the grain is counted from the board's own top and joint, so the board
// cut by the tile's edges goes on at the opposite edge.
QImage Planks(std::string_view seed, const WoodLook& look) {
  const std::string s(seed);
  constexpr int kBoards = 4, kBoardHeight = kSide / kBoards, kFirstEdge = kBoardHeight / 2;
  Rng rng(s + "/boards");
  std::array<int, kBoards> joint{};
  std::array<double, kBoards> shade{}, phase{};
  for (int i = 0; i < kBoards; ++i) {
    joint[i] = rng.Below(kSide);
    shade[i] = rng.Range(-1, 1) * look.tone;
    phase[i] = rng.Uniform();
  }
  const PeriodicNoise warp(s + "/warp", 3, 6), figure(s + "/figure", 2, 40);
  const Field fibre = TileNoise(s + "/fibre", kSide, kSide, 4, 1);
  const PeriodicNoise pores(s + "/pores", 64, 256);
  return PixelWise([&](int x, int y) {
    const int from_first = ((y - kFirstEdge) % kSide + kSide) % kSide;
    const int board = from_first / kBoardHeight, in_board = from_first % kBoardHeight;
    const int along = ((x - joint[board]) % kSide + kSide) % kSide;
    const double u = double(along) / kSide, v = double(from_first) / kSide;
    // Growth rings: stripes along the board, bent by a slow warp.
    const double rings =
        v * 22 + phase[board] * 3 + 1.6 * warp.At(u * 3, v * 6) + 0.3 * figure.At(u * 2, v * 40);
    const double ring = std::pow(0.5 + 0.5 * std::sin(kTau * rings), 3);
    QRgb c = Mix(look.early, look.late, 0.75 * ring);
    const double pore = 0.06 * pores.At(u * 64, v * 256);
    c = Scale(c, 1 + shade[board] + pore + 0.03 * fibre.at(x, y));
    // Joints: a dark line at the board's top and at its end, softened over a pixel.
    const bool in_joint = in_board < 2 || along < 2;
    return in_joint ? Mix(c, look.joint, in_board == 0 || along == 0 ? 0.85 : 0.45) : c;
  });
}

QImage OakPlanks(std::string_view seed) {
  return Planks(seed, {qRgb(214, 172, 120), qRgb(166, 118, 70), qRgb(70, 44, 24), 0.06});
}

QImage WalnutPlanks(std::string_view seed) {
  return Planks(seed, {qRgb(120, 80, 52), qRgb(70, 44, 28), qRgb(24, 14, 8), 0.08});
}

QImage WhitewashedPlanks(std::string_view seed) {
  const QImage wood = OakPlanks(seed);
  const Field wash = TileNoise(std::string(seed) + "/wash", kSide, kSide, 6, 4);
  return PixelWise([&](int x, int y) {
    const QRgb w = wood.pixel(x, y);
    // Paint that is thinner where the grain is dark, so the rings show through.
    const double paint = std::clamp(0.72 + 0.25 * wash.at(x, y) + qGray(w) / 1200.0, 0.0, 0.95);
    return Mix(w, qRgb(246, 244, 238), paint);
  });
}

// --- watercolour -------------------------------------------------------------------------------

struct Wash {
  QRgb pigment;
  double threshold;  // where the wash ends: higher leaves more paper
};

// Pigment layers laid on paper: each fills where its noise is above the threshold, fading in
// over a short distance and gathering along its edge as drying water leaves it.
QImage Watercolour(std::string_view seed, std::initializer_list<Wash> washes) {
  const std::string s(seed);
  const Field tooth = TileNoise(s + "/tooth", kSide, kSide, 40, 2);
  std::vector<Field> fields;
  int n = 0;
  for (const Wash& w : washes) {
    (void)w;
    fields.push_back(TileNoise(s + "/wash" + std::to_string(n++), kSide, kSide, 3, 5, 0.58));
  }
  return PixelWise([&](int x, int y) {
    double r = 252, g = 250, b = 245;
    int i = 0;
    for (const Wash& w : washes) {
      const double f = fields[i++].at(x, y);
      const double body = Smoothstep(w.threshold - 0.12, w.threshold + 0.2, f);
      const double rim = 0.35 * std::exp(-std::pow((f - w.threshold) / 0.03, 2));
      const double density = std::min(1.0, 0.55 * body + rim * body + 0.1 * f + 0.05);
      // Pigments multiply what lies below, as glazes do.
      r *= 1 - density * (1 - qRed(w.pigment) / 255.0);
      g *= 1 - density * (1 - qGreen(w.pigment) / 255.0);
      b *= 1 - density * (1 - qBlue(w.pigment) / 255.0);
    }
    const double light = 1 + 0.12 * Relief(tooth, x, y);
    return RgbOf(r * light, g * light, b * light);
  });
}

QImage WatercolourBlue(std::string_view seed) {
  return Watercolour(seed, {{qRgb(96, 150, 214), -0.05}, {qRgb(170, 140, 210), 0.1}});
}

QImage WatercolourPink(std::string_view seed) {
  return Watercolour(seed, {{qRgb(240, 140, 160), -0.05}, {qRgb(250, 190, 120), 0.1}});
}

QImage WatercolourMint(std::string_view seed) {
  return Watercolour(seed, {{qRgb(120, 200, 170), -0.05}, {qRgb(200, 220, 120), 0.12}});
}

// --- motifs ------------------------------------------------------------------------------------

// A plain ground with a little fabric-like unevenness.
QImage Ground(std::string_view seed, QRgb colour, double variation) {
  const Field cloud = TileNoise(std::string(seed) + "/ground", kSide, kSide, 4, 4);
  const Field grain = TileNoise(std::string(seed) + "/grain", kSide, kSide, 128, 1);
  return PixelWise([&](int x, int y) {
    return Scale(colour, 1 + variation * cloud.at(x, y) + 0.012 * grain.at(x, y));
  });
}

// Dots in a half-drop grid: `per_side` dots across, every other row moved by half a step.
QImage PolkaDots(std::string_view seed, QRgb ground, QRgb dot, int per_side, double radius) {
  QImage image = Ground(seed, ground, 0.04);
  QPainter painter(&image);
  PrepareSmooth(painter);
  painter.setPen(Qt::NoPen);
  const double step = double(kSide) / per_side;
  for (int row = 0; row < per_side; ++row) {
    for (int col = 0; col < per_side; ++col) {
      const QPointF centre((col + 0.5 + (row % 2) * 0.5) * step, (row + 0.5) * step);
      DrawWrapped(painter, kTile, centre, radius + 2, [&](QPainter& p, QPointF at) {
        // A faint shadow below each dot lifts it off the cloth.
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawEllipse(at + QPointF(1.2, 1.6), radius, radius);
        p.setBrush(QColor(dot));
        p.drawEllipse(at, radius, radius);
      });
    }
  }
  return image;
}

QImage PinkDots(std::string_view seed) {
  return PolkaDots(seed, qRgb(242, 172, 190), qRgb(255, 253, 250), 8, 14);
}

QImage NavyDots(std::string_view seed) {
  return PolkaDots(seed, qRgb(30, 44, 86), qRgb(246, 236, 214), 8, 11);
}

// A filled motif with a gradient from light at its top to its own colour and a soft shadow.
void DrawLifted(QPainter& painter, const QPainterPath& path, QColor light, QColor dark,
                double shadow) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 40));
  painter.drawPath(path.translated(shadow * 0.6, shadow));
  const QRectF box = path.boundingRect();
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0, light);
  gradient.setColorAt(1, dark);
  painter.setBrush(gradient);
  painter.drawPath(path);
}

// A sky at night or in winter: two colours mixed by slow noise.
QImage SkyGround(std::string_view seed, QRgb dark, QRgb light) {
  const Field sky = TileNoise(std::string(seed) + "/sky", kSide, kSide, 2, 5);
  return PixelWise([&](int x, int y) {
    return Mix(dark, light, std::clamp(0.5 + 0.8 * sky.at(x, y), 0.0, 1.0));
  });
}

// Small round specks scattered over the tile: distant stars, falling snow.
void ScatterSpecks(QPainter& painter, Rng& rng, int count, double spacing, double min_radius,
                   double max_radius, QColor colour) {
  painter.setPen(Qt::NoPen);
  for (const QPointF& p : ScatterWrapped(rng, kTile, count, spacing)) {
    const double r = rng.Range(min_radius, max_radius);
    QColor c = colour;
    c.setAlphaF(float(colour.alphaF() * rng.Range(0.4, 1.0)));
    painter.setBrush(c);
    DrawWrapped(painter, kTile, p, r, [&](QPainter& q, QPointF at) { q.drawEllipse(at, r, r); });
  }
}

QImage GoldStars(std::string_view seed) {
  QImage image = SkyGround(seed, qRgb(16, 26, 60), qRgb(40, 58, 110));
  QPainter painter(&image);
  PrepareSmooth(painter);
  Rng rng(seed);
  ScatterSpecks(painter, rng, 220, 10, 0.6, 1.6, QColor(255, 244, 210, 220));
  for (const QPointF& p : ScatterWrapped(rng, kTile, 26, 70)) {
    const double r = rng.Range(9, 22), turn = rng.Range(-20, 20);
    DrawWrapped(painter, kTile, p, r * 2.2, [&](QPainter& q, QPointF at) {
      QRadialGradient glow(at, r * 2.2);
      glow.setColorAt(0, QColor(255, 226, 140, 70));
      glow.setColorAt(1, QColor(255, 226, 140, 0));
      q.setPen(Qt::NoPen);
      q.setBrush(glow);
      q.drawEllipse(at, r * 2.2, r * 2.2);
      DrawLifted(q, StarPath(at, r, 5, 0.45, turn), QColor(255, 236, 160), QColor(206, 150, 40), 0);
    });
  }
  return image;
}

QImage Snow(std::string_view seed) {
  QImage image = SkyGround(seed, qRgb(92, 140, 196), qRgb(150, 190, 226));
  QPainter painter(&image);
  PrepareSmooth(painter);
  Rng rng(seed);
  ScatterSpecks(painter, rng, 160, 18, 1.2, 3.2, QColor(255, 255, 255, 230));
  for (const QPointF& p : ScatterWrapped(rng, kTile, 22, 76)) {
    const double r = rng.Range(10, 24), turn = rng.Range(0, 60);
    const QPen pen(QColor(255, 255, 255, int(rng.Range(190, 250))), std::max(1.4, r / 9),
                   Qt::SolidLine, Qt::RoundCap);
    DrawWrapped(painter, kTile, p, r + 2, [&](QPainter& q, QPointF at) {
      q.setPen(pen);
      DrawSnowflake(q, at, r, turn);
    });
  }
  return image;
}

QImage Confetti(std::string_view seed) {
  QImage image = Ground(seed, qRgb(253, 250, 244), 0.015);
  QPainter painter(&image);
  PrepareSmooth(painter);
  Rng rng(seed);
  const QColor palette[] = {QColor(236, 72, 110),  QColor(255, 184, 40),  QColor(64, 176, 226),
                            QColor(120, 200, 110), QColor(160, 110, 220), QColor(255, 120, 70)};
  for (const QPointF& p : ScatterWrapped(rng, kTile, 150, 30)) {
    const QColor colour = palette[rng.Below(std::size(palette))];
    const int kind = rng.Below(3);
    const double size = rng.Range(7, 13), turn = rng.Range(0, 180);
    DrawWrapped(painter, kTile, p, size * 1.6, [&](QPainter& q, QPointF at) {
      q.save();
      q.translate(at);
      q.rotate(turn);
      q.setPen(Qt::NoPen);
      q.setBrush(colour);
      if (kind == 0) {
        q.drawRect(QRectF(-size / 2, -size / 4, size, size / 2));
      } else if (kind == 1) {
        q.drawEllipse(QPointF(0, 0), size / 2.6, size / 2.6);
      } else {
        // A curled streamer.
        QPainterPath curl(QPointF(-size, 0));
        curl.cubicTo(-size / 2, -size, size / 2, size, size, 0);
        q.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap));
        q.setBrush(Qt::NoBrush);
        q.drawPath(curl);
      }
      q.restore();
    });
  }
  return image;
}

QImage Hearts(std::string_view seed) {
  QImage image = Ground(seed, qRgb(252, 232, 236), 0.03);
  QPainter painter(&image);
  PrepareSmooth(painter);
  Rng rng(seed);
  const QColor reds[][2] = {{QColor(250, 110, 130), QColor(206, 32, 64)},
                            {QColor(255, 170, 186), QColor(236, 100, 134)},
                            {QColor(240, 80, 100), QColor(170, 20, 44)}};
  for (const QPointF& p : ScatterWrapped(rng, kTile, 40, 62)) {
    const auto& colours = reds[rng.Below(3)];
    const double width = rng.Range(22, 40), turn = rng.Range(-25, 25);
    DrawWrapped(painter, kTile, p, width, [&](QPainter& q, QPointF at) {
      q.save();
      q.translate(at);
      q.rotate(turn);
      DrawLifted(q, HeartPath(QPointF(0, 0), width), colours[0], colours[1], 2);
      q.restore();
    });
  }
  return image;
}

// Diagonal stripes at 45 degrees, repeating every 64 pixels along both axes.
QImage CandyStripes(std::string_view seed) {
  struct Band {
    QRgb colour;
    double until;  // end of the band as a share of the period
  };
  const Band bands[] = {{qRgb(250, 200, 212), 0.36},
                        {qRgb(255, 252, 246), 0.5},
                        {qRgb(190, 230, 218), 0.86},
                        {qRgb(255, 252, 246), 1.0}};
  constexpr int kPeriod = 64;
  const Field cloud = TileNoise(std::string(seed) + "/cloud", kSide, kSide, 4, 3);
  const auto colour_at = [&](double t) {
    for (const Band& b : bands) {
      if (t < b.until) return b.colour;
    }
    return bands[0].colour;
  };
  return PixelWise([&](int x, int y) {
    // Four samples a pixel smooth the stripes' edges.
    double r = 0, g = 0, b = 0;
    for (const double dx : {0.25, 0.75}) {
      for (const double dy : {0.25, 0.75}) {
        const QRgb c = colour_at(std::fmod(x + dx + y + dy, kPeriod) / kPeriod);
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
      }
    }
    const double light = (1 + 0.02 * cloud.at(x, y)) / 4;
    return RgbOf(r * light, g * light, b * light);
  });
}

QImage GoldBokeh(std::string_view seed) {
  const std::string s(seed);
  const Field glow = TileNoise(s + "/glow", kSide, kSide, 2, 4);
  QImage image = PixelWise([&](int x, int y) {
    return Mix(qRgb(30, 20, 14), qRgb(86, 56, 26),
               std::clamp(0.45 + 0.9 * glow.at(x, y), 0.0, 1.0));
  });
  QPainter painter(&image);
  PrepareSmooth(painter);
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  Rng rng(s);
  for (const QPointF& p : ScatterWrapped(rng, kTile, 60, 34)) {
    const double r = rng.Range(10, 38);
    const QColor tint = QColor::fromHsvF(float(rng.Range(0.08, 0.13)), float(rng.Range(0.4, 0.8)),
                                         1.0f, float(rng.Range(0.12, 0.3)));
    DrawWrapped(painter, kTile, p, r + 1, [&](QPainter& q, QPointF at) {
      // A disc of out-of-focus light: even inside, a little brighter at its rim.
      QRadialGradient disc(at, r);
      QColor inner = tint, rim = tint;
      rim.setAlphaF(std::min(1.0f, tint.alphaF() * 1.6f));
      disc.setColorAt(0, inner);
      disc.setColorAt(0.85, inner);
      disc.setColorAt(0.96, rim);
      disc.setColorAt(1, QColor(0, 0, 0, 0));
      q.setPen(Qt::NoPen);
      q.setBrush(disc);
      q.drawEllipse(at, r, r);
    });
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QPointF& p : ScatterWrapped(rng, kTile, 40, 40)) {
    const double r = rng.Range(4, 8);
    DrawWrapped(painter, kTile, p, r, [&](QPainter& q, QPointF at) {
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(255, 240, 200, 200));
      q.drawPath(StarPath(at, r, 4, 0.18));
    });
  }
  return image;
}

QImage SkyClouds(std::string_view seed) {
  const std::string s(seed);
  const Field cloud = TileNoise(s + "/cloud", kSide, kSide, 3, 5, 0.55);
  const Field shade = TileNoise(s + "/shade", kSide, kSide, 4, 3);
  return PixelWise([&](int x, int y) {
    const double c = cloud.at(x, y);
    const double cover = Smoothstep(-0.05, 0.35, c);
    // Clouds are lit from above: their lower parts a little greyer.
    const double body = 1 - 0.08 * Smoothstep(0.1, 0.6, c) + 0.03 * shade.at(x, y);
    return Mix(qRgb(126, 184, 236), Scale(qRgb(252, 253, 255), body), cover);
  });
}

struct Texture {
  const char* name;
  QImage (*make)(std::string_view seed);
};

// In the dialog's order (sorted by name); the first is the one chosen when the dialog opens.
constexpr Texture kTextures[] = {
    {"01 Cream paper", CreamPaper},
    {"02 Watercolour paper", WatercolourPaper},
    {"03 Rice paper", RicePaper},
    {"04 Parchment", Parchment},
    {"05 Kraft paper", KraftPaper},
    {"06 Linen", Linen},
    {"07 Burlap", Burlap},
    {"08 Red gingham", GinghamRed},
    {"09 Blue gingham", GinghamBlue},
    {"10 Tartan", Tartan},
    {"11 White marble", WhiteMarble},
    {"12 Rose marble", RoseMarble},
    {"13 Black and gold marble", BlackGoldMarble},
    {"14 Oak boards", OakPlanks},
    {"15 Walnut boards", WalnutPlanks},
    {"16 Whitewashed boards", WhitewashedPlanks},
    {"17 Blue watercolour", WatercolourBlue},
    {"18 Pink watercolour", WatercolourPink},
    {"19 Mint watercolour", WatercolourMint},
    {"20 Sky", SkyClouds},
    {"21 Pink polka dots", PinkDots},
    {"22 Navy polka dots", NavyDots},
    {"23 Candy stripes", CandyStripes},
    {"24 Hearts", Hearts},
    {"25 Confetti", Confetti},
    {"26 Gold stars", GoldStars},
    {"27 Snow", Snow},
    {"28 Gold lights", GoldBokeh},
};

void MakeTextures(const Context& context) {
  for (const Texture& t : kTextures) {
    const std::string name = t.name;
    SaveJpeg(t.make(name), context.out / (name + ".jpg"), kQuality);
  }
}

const FolderRegistration kRegistration("Textures", MakeTextures);

}  // namespace
}  // namespace velmora::content
