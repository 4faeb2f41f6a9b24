// "SFrames": picture-frame tiles of 128 x 128, each a short straight piece of the frame's top
// side (outer edge at the top, inner edge at the bottom) that the frame builder repeats along
// every side and splits along the diagonals at the corners. Each is a moulding profile shaded
// through its finish (Moulding.h); whatever varies along the frame (beads, rope, stripes,
// grain, leaves) repeats with a period that divides 128, so the strips have no seams. 24-bit PNG:
// the tiles are small, and lossless pixels keep the beads and fine lines crisp when the builder
// squeezes the strips with nearest sampling.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <string>

#include "ContentSupport.h"
#include "Motifs.h"
#include "Moulding.h"
#include "Procedural.h"

namespace velmora::content {
namespace {

constexpr int kSide = 128;
constexpr double kTau = 2 * std::numbers::pi;

// --- finishes ----------------------------------------------------------------------------------

std::vector<ColourStop> GoldRamp() {
  return {{0, qRgb(58, 34, 8)},
          {0.35, qRgb(150, 102, 30)},
          {0.6, qRgb(214, 168, 66)},
          {0.8, qRgb(246, 214, 118)},
          {1, qRgb(255, 250, 214)}};
}

std::vector<ColourStop> AntiqueGoldRamp() {
  return {{0, qRgb(34, 26, 14)},
          {0.4, qRgb(108, 84, 40)},
          {0.7, qRgb(172, 140, 72)},
          {0.9, qRgb(216, 190, 120)},
          {1, qRgb(242, 228, 182)}};
}

std::vector<ColourStop> SilverRamp() {
  return {{0, qRgb(38, 40, 46)},
          {0.4, qRgb(118, 122, 130)},
          {0.7, qRgb(196, 200, 208)},
          {0.9, qRgb(234, 236, 240)},
          {1, qRgb(255, 255, 255)}};
}

std::vector<ColourStop> BronzeRamp() {
  return {{0, qRgb(38, 20, 8)},
          {0.4, qRgb(118, 68, 30)},
          {0.7, qRgb(182, 118, 58)},
          {0.9, qRgb(226, 174, 108)},
          {1, qRgb(255, 230, 190)}};
}

std::vector<ColourStop> RoseGoldRamp() {
  return {{0, qRgb(70, 34, 30)},
          {0.4, qRgb(168, 98, 82)},
          {0.7, qRgb(222, 158, 138)},
          {0.9, qRgb(246, 206, 190)},
          {1, qRgb(255, 242, 234)}};
}

// Wood: growth rings running along the frame, bent by noise that repeats every 128 pixels.
Finish Wood(std::string_view seed, QRgb light, QRgb dark, double gloss) {
  const auto grain = std::make_shared<PeriodicNoise>(seed, 2, 24);
  const auto fibre = std::make_shared<PeriodicNoise>(std::string(seed) + "/fibre", 16, 128);
  Finish f;
  f.colour = [=](double x, double y) {
    const double u = x / kSide, v = y / kSide;
    const double rings = v * 7 + 1.2 * grain->At(u * 2, v * 24);
    const double ring = std::pow(0.5 + 0.5 * std::sin(kTau * rings), 2.5);
    return Scale(Mix(light, dark, 0.8 * ring), 1 + 0.06 * fibre->At(u * 16, v * 128));
  };
  f.gloss = gloss;
  f.shininess = 18;
  return f;
}

// Two colours in diagonal stripes `period` pixels apart (a divisor of the tile).
Finish Stripes(QRgb a, QRgb b, double period) {
  Finish f;
  f.colour = [=](double x, double y) { return std::fmod(x + y, period) < period / 2 ? a : b; };
  f.gloss = 0.55;
  f.shininess = 40;
  return f;
}

Finish Pearl() {
  Finish f;
  // A faint play of colour along the row, as nacre has.
  f.colour = [](double x, double) {
    return Mix(qRgb(246, 240, 232), qRgb(236, 232, 246), 0.5 + 0.5 * std::sin(kTau * x / 32));
  };
  f.gloss = 0.8;
  f.shininess = 40;
  return f;
}

// --- designs -----------------------------------------------------------------------------------

// The classic gilded profile: a rounded outer lip, a cove, a bead, a broad flat and a rounded
// sight edge against the picture.
Moulding ClassicProfile(Finish finish, HeightFn bead) {
  return {{{3, Flat(0, 8), 0},
           {22, Round(8, 12, 9), 0},
           {26, Cove(12, 3), 0},
           {12, std::move(bead), 0},
           {40, Flat(3, 6), 0},
           {16, Round(6, 2, 5), 0},
           {9, Flat(2, 0), 0}},
          {std::move(finish)}};
}

QImage Gold(std::string_view) {
  return RenderMoulding(ClassicProfile(Metal(GoldRamp()), Round(3, 3, 6)), kSide);
}

QImage GoldBeads(std::string_view) {
  return RenderMoulding(ClassicProfile(Metal(GoldRamp()), Beads(3, 6, 11)), kSide);
}

QImage AntiqueGold(std::string_view seed) {
  QImage image =
      RenderMoulding(ClassicProfile(Metal(AntiqueGoldRamp(), 0.3), Round(3, 3, 6)), kSide);
  // A patina of darker blotches that repeats along the frame.
  const PeriodicNoise patina(seed, 8, 8);
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSide; ++x) {
      const double p = patina.At(x * 8.0 / kSide, y * 8.0 / kSide);
      row[x] = Scale(row[x], 1 - 0.12 * std::max(0.0, p));
    }
  }
  return image;
}

QImage Silver(std::string_view) {
  return RenderMoulding(ClassicProfile(Metal(SilverRamp()), Beads(3, 6, 11)), kSide);
}

// An ogee: a rounded rise flowing into a hollow, then a stepped flat.
QImage Bronze(std::string_view) {
  return RenderMoulding({{{4, Flat(0, 6), 0},
                          {30, Round(6, 14, 6), 0},
                          {30, Cove(14, 4), 0},
                          {8, Flat(4, 4), 0},
                          {10, Round(4, 4, 4), 0},
                          {30, Flat(4, 7), 0},
                          {16, Round(7, 0, 4), 0}},
                         {Metal(BronzeRamp())}},
                        kSide);
}

QImage RoseGold(std::string_view) {
  return RenderMoulding({{{3, Flat(0, 6), 0},
                          {18, Round(6, 8, 6), 0},
                          {14, Beads(8, 5, 9), 0},
                          {50, Round(8, 8, 5), 0},
                          {14, Beads(8, 5, 9), 0},
                          {20, Round(8, 0, 5), 0},
                          {9, Flat(0, 0), 0}},
                         {Metal(RoseGoldRamp())}},
                        kSide);
}

// Wood with a gilded fillet on its inner edge.
QImage Walnut(std::string_view seed) {
  return RenderMoulding({{{4, Flat(0, 8), 0},
                          {44, Round(8, 12, 10), 0},
                          {18, Cove(12, 4), 0},
                          {34, Flat(4, 6), 0},
                          {12, Round(6, 3, 4), 1},
                          {16, Flat(3, 0), 0}},
                         {Wood(seed, qRgb(120, 78, 46), qRgb(62, 36, 20), 0.3), Metal(GoldRamp())}},
                        kSide);
}

QImage Oak(std::string_view seed) {
  return RenderMoulding({{{4, Flat(0, 6), 0},
                          {16, Round(6, 10, 4), 0},
                          {84, Flat(10, 8), 0},
                          {16, Round(8, 2, 4), 0},
                          {8, Flat(2, 0), 0}},
                         {Wood(seed, qRgb(222, 184, 132), qRgb(176, 128, 78), 0.15)}},
                        kSide);
}

QImage WhiteLacquer(std::string_view) {
  return RenderMoulding({{{4, Flat(0, 8), 0},
                          {26, Round(8, 12, 8), 0},
                          {24, Cove(12, 4), 0},
                          {44, Flat(4, 6), 0},
                          {10, Round(6, 4, 3), 1},
                          {20, Round(4, 0, 3), 0}},
                         {Painted(qRgb(246, 244, 238), 0.35, 30), Metal(GoldRamp())}},
                        kSide);
}

QImage BlackAndGold(std::string_view) {
  return RenderMoulding({{{4, Flat(0, 6), 1},
                          {14, Round(6, 9, 5), 1},
                          {52, Round(9, 7, 6), 0},
                          {14, Beads(7, 5, 9), 1},
                          {30, Flat(7, 5), 0},
                          {14, Round(5, 0, 4), 1}},
                         {Painted(qRgb(30, 28, 30), 0.6, 40), Metal(GoldRamp())}},
                        kSide);
}

QImage RopeFrame(std::string_view seed) {
  return RenderMoulding(
      {{{4, Flat(0, 6), 0},
        {20, Round(6, 6, 6), 0},
        {14, Cove(6, 2), 0},
        {40, Rope(2, 16, 8, -1.2), 1},
        {24, Flat(3, 5), 0},
        {18, Round(5, 0, 4), 0},
        {8, Flat(0, 0), 0}},
       {Wood(seed, qRgb(132, 90, 54), qRgb(80, 50, 28), 0.25), Metal(GoldRamp(), 0.4)}},
      kSide);
}

QImage Pearls(std::string_view) {
  return RenderMoulding({{{4, Flat(0, 6), 0},
                          {16, Round(6, 8, 5), 0},
                          {12, Cove(8, 3), 0},
                          {24, Beads(3, 12, 5), 1},
                          {16, Flat(3, 4), 0},
                          {34, Round(4, 6, 6), 0},
                          {22, Round(6, 0, 4), 0}},
                         {Metal(SilverRamp(), 0.4), Pearl()}},
                        kSide);
}

QImage CandyStripe(std::string_view) {
  return RenderMoulding(
      {{{6, Round(0, 6, 3), 1},
        {88, Round(6, 6, 22), 0},
        {18, Round(6, 2, 4), 1},
        {16, Flat(2, 0), 2}},
       {Stripes(qRgb(214, 30, 44), qRgb(252, 250, 246), 32), Painted(qRgb(252, 250, 246), 0.5, 40),
        Painted(qRgb(36, 130, 74), 0.4, 30)}},
      kSide);
}

// A holly leaf lying on the frame, shaded from its midrib, with its shadow.
void DrawLeaf(QPainter& painter, QPointF base, double length, double angle) {
  const QPainterPath leaf = HollyLeafPath(base, length, angle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 70));
  painter.drawPath(leaf.translated(1.5, 2.5));
  const QRectF box = leaf.boundingRect();
  QLinearGradient shade(box.topLeft(), box.bottomRight());
  shade.setColorAt(0, QColor(70, 150, 70));
  shade.setColorAt(1, QColor(18, 84, 36));
  painter.setBrush(shade);
  painter.drawPath(leaf);
  const double a = angle * std::numbers::pi / 180;
  painter.setPen(QPen(QColor(150, 200, 120, 170), 1.2));
  painter.drawLine(base, base + QPointF(std::cos(a), std::sin(a)) * length * 0.9);
}

void DrawBerry(QPainter& painter, QPointF centre, double radius) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 80));
  painter.drawEllipse(centre + QPointF(1, 2), radius, radius);
  QRadialGradient shine(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.4);
  shine.setColorAt(0, QColor(255, 150, 140));
  shine.setColorAt(0.35, QColor(214, 24, 36));
  shine.setColorAt(1, QColor(120, 8, 16));
  painter.setBrush(shine);
  painter.drawEllipse(centre, radius, radius);
}

// Holly sprigs on a green lacquered flat between gilded lips: two sprigs a tile, drawn again
// beyond the tile's sides so the strip is seamless.
QImage Holly(std::string_view) {
  QImage image = RenderMoulding({{{4, Flat(0, 6), 1},
                                  {14, Round(6, 8, 5), 1},
                                  {86, Flat(6, 6), 0},
                                  {14, Round(6, 2, 4), 1},
                                  {10, Flat(2, 0), 0}},
                                 {Painted(qRgb(24, 96, 56), 0.35, 30), Metal(GoldRamp())}},
                                kSide);
  QPainter painter(&image);
  PrepareSmooth(painter);
  const QSizeF strip(kSide, 1e9);  // wraps along the frame only
  for (const double x : {0.0, 64.0}) {
    const QPointF centre(x + 32, 62);
    DrawWrapped(painter, strip, centre, 46, [](QPainter& p, QPointF at) {
      DrawLeaf(p, at + QPointF(-2, 2), 38, 200);
      DrawLeaf(p, at + QPointF(2, 0), 38, -20);
      DrawLeaf(p, at + QPointF(0, 2), 30, 95);
      DrawBerry(p, at + QPointF(-5, -4), 5.5);
      DrawBerry(p, at + QPointF(5, -5), 5.5);
      DrawBerry(p, at + QPointF(0, 4), 5.5);
    });
  }
  return image;
}

// Painted wood in a soft colour with white beads, for baby and spring cards.
QImage PastelBeads(QRgb paint) {
  return RenderMoulding({{{4, Flat(0, 6), 0},
                          {22, Round(6, 9, 6), 0},
                          {16, Beads(5, 7, 8), 1},
                          {50, Flat(6, 8), 0},
                          {22, Round(8, 0, 5), 0},
                          {14, Flat(0, 0), 1}},
                         {Painted(paint, 0.3, 24), Painted(qRgb(252, 252, 250), 0.5, 30)}},
                        kSide);
}

QImage PinkBeads(std::string_view) { return PastelBeads(qRgb(240, 176, 190)); }
QImage BlueBeads(std::string_view) { return PastelBeads(qRgb(164, 200, 236)); }

struct FrameTile {
  const char* name;
  QImage (*make)(std::string_view seed);
};

// In the dialog's order (sorted by name); the first is the one chosen when the dialog opens.
constexpr FrameTile kFrames[] = {
    {"01 Gold", Gold},
    {"02 Gold beads", GoldBeads},
    {"03 Antique gold", AntiqueGold},
    {"04 Silver", Silver},
    {"05 Bronze", Bronze},
    {"06 Rose gold", RoseGold},
    {"07 Walnut", Walnut},
    {"08 Oak", Oak},
    {"09 White lacquer", WhiteLacquer},
    {"10 Black and gold", BlackAndGold},
    {"11 Rope", RopeFrame},
    {"12 Pearls", Pearls},
    {"13 Candy stripe", CandyStripe},
    {"14 Holly", Holly},
    {"15 Pink beads", PinkBeads},
    {"16 Blue beads", BlueBeads},
};

void MakeFrames(const Context& context) {
  for (const FrameTile& f : kFrames) {
    const std::string name = f.name;
    SavePng24(f.make(name), context.out / (name + ".png"));
  }
}

const FolderRegistration kRegistration("SFrames", MakeFrames);

}  // namespace
}  // namespace velmora::content
