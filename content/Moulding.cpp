/*
 * Shades a frame moulding into a tile by sampling a height field. Layout maps a row to a part and
 * asks that part's HeightFn for the height. RenderMoulding takes each sample's slope by central
 * differences, lights it with a diffuse term and a halfway-vector highlight, darkens recesses by
 * height and averages nine samples a pixel. The HeightFn factories build profiles mostly from Cap,
 * and Metal and Painted fill in the two kinds of Finish.
 */
#include "Moulding.h"

#include <algorithm>
#include <cmath>

#include "graphics/Error.h"

namespace velmora::content {
namespace {

// The light, towards the viewer and a little from the frame's outer edge (y grows inwards).
constexpr double kLightX = 0, kLightY = -0.9, kLightZ = 1;
constexpr int kSamples = 3;     // per pixel in each direction
constexpr double kStep = 0.35;  // pixels, for the surface's slope

struct Vector3 {
  double x, y, z;
};

Vector3 Normalised(Vector3 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

double Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The top of a unit half-circle: 1 at s = 0, falling to 0 at s = ±1, and 0 rather than NaN beyond.
double Cap(double s) { return std::sqrt(std::max(0.0, 1 - s * s)); }

double Fraction(double v) { return v - std::floor(v); }

// The moulding's parts laid out down the tile.
class Layout {
 public:
  // starts_ holds each part's first row, scaled so the widths fill side, then side itself: widths
  // 1 and 3 on a tile of 100 give 0, 25, 100.
  Layout(const Moulding& moulding, int side) : moulding_(moulding), side_(side) {
    double total = 0;
    for (const MouldingPart& p : moulding.parts) total += p.width;
    if (moulding.parts.empty() || total <= 0) throw Error("a moulding without parts");
    double start = 0;
    for (const MouldingPart& p : moulding.parts) {
      starts_.push_back(start);
      start += p.width * side / total;
    }
    starts_.push_back(side);
  }

  // The part at depth y (clamped to the tile) and the height there.
  std::pair<int, double> At(double x, double y) const {
    // Samples just off the tile take the edge part; the 1e-9 keeps upper_bound from passing the
    // last part.
    y = std::clamp(y, 0.0, side_ - 1e-9);
    // With starts 0, 25, 100 and y = 30, upper_bound lands on 100 (index 2), so the part is 1 and
    // t = 5 / 75.
    const int i = int(std::upper_bound(starts_.begin(), starts_.end(), y) - starts_.begin()) - 1;
    const double t = (y - starts_[i]) / (starts_[i + 1] - starts_[i]);
    // u wraps x by the tile width, so samples past the right edge read the left, as the seamless
    // repeat needs.
    return {i, moulding_.parts[i].height(t, Fraction(x / side_))};
  }

 private:
  const Moulding& moulding_;
  int side_;
  std::vector<double> starts_;
};

}  // namespace

HeightFn Flat(double from, double to) {
  return [=](double t, double) { return from + (to - from) * t; };
}

HeightFn Round(double from, double to, double bulge) {
  return [=](double t, double) { return from + (to - from) * t + bulge * Cap(2 * t - 1); };
}

// Cap(1 - t) is 0 at t = 0 and 1 at t = 1, giving from and to there, and it changes steepest at t
// = 0.
HeightFn Cove(double from, double to) {
  return [=](double t, double) { return from - (from - to) * Cap(1 - t); };
}

HeightFn Beads(double base, double height, int count) {
  return [=](double t, double u) {
    const double s = Fraction(u * count) * 2 - 1;
    // s runs from -1 to 1 across each of the count beads, so hypot is the distance from a bead's
    // centre, and each bead is a dome over base.
    return base + height * Cap(std::hypot(s, 2 * t - 1));
  };
}

HeightFn Rope(double base, double height, int count, double slant) {
  return [=](double t, double u) {
    const double strand = Cap(2 * Fraction(u * count + slant * t) - 1);
    // slant · t shifts each strand's profile across the part so the strands lean; the 0.3 floor
    // keeps the grooves between them above base.
    return base + height * Cap(2 * t - 1) * (0.3 + 0.7 * std::sqrt(strand));
  };
}

Finish Metal(std::vector<ColourStop> ramp, double gloss) {
  Finish f;
  f.ramp = std::move(ramp);
  f.gloss = gloss;
  f.shininess = 40;
  f.brushed = 0.06;
  return f;
}

Finish Painted(QRgb colour, double gloss, double shininess) {
  Finish f;
  f.colour = [colour](double, double) { return colour; };
  f.gloss = gloss;
  f.shininess = shininess;
  return f;
}

QImage RenderMoulding(const Moulding& moulding, int side) {
  const Layout layout(moulding, side);
  const Vector3 light = Normalised({kLightX, kLightY, kLightZ});
  const Vector3 halfway = Normalised({light.x, light.y, light.z + 1});
  // Recesses get less light: a share of the shading follows the height.
  double low = 1e9, high = -1e9;
  for (int y = 0; y < side; ++y) {
    // Every row but only every fourth column is scanned for the height range.
    for (int x = 0; x < side; x += 4) {
      const double h = layout.At(x + 0.5, y + 0.5).second;
      low = std::min(low, h);
      high = std::max(high, h);
    }
  }
  const double span = std::max(1e-6, high - low);
  // Streaks: long along the frame (4 cells a tile), fine across it.
  const PeriodicNoise streaks("brushed", 4, 96);
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      double r = 0, g = 0, b = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const double sx = x + (i + 0.5) / kSamples, sy = y + (j + 0.5) / kSamples;
          const auto [part, h] = layout.At(sx, sy);
          const double dx = (layout.At(sx + kStep, sy).second - layout.At(sx - kStep, sy).second);
          const double dy = (layout.At(sx, sy + kStep).second - layout.At(sx, sy - kStep).second);
          const Vector3 normal = Normalised({-dx / (2 * kStep), -dy / (2 * kStep), 1});
          // How lit the point is compared with a level surface (1), up to about 1.35 for a slope
          // facing the light.
          const double lit = std::max(0.0, Dot(normal, light)) / light.z;
          const Finish& finish = moulding.finishes[moulding.parts[part].finish];
          const double highlight = std::pow(std::max(0.0, Dot(normal, halfway)), finish.shininess);
          const double depth = 0.82 + 0.18 * (h - low) / span;
          QRgb c;
          if (!finish.ramp.empty()) {
            const double streak = finish.brushed * streaks.At(sx * 4 / side, sy * 96 / side);
            // A level surface at the top height, without streak or highlight, sits at 0.05 + 0.5 =
            // 0.55 along the ramp.
            c = RampColour(finish.ramp, std::clamp(0.05 + 0.5 * lit * depth * (1 + streak) +
                                                       finish.gloss * highlight,
                                                   0.0, 1.0));
          } else {
            const QRgb base = finish.colour(std::fmod(sx, side), sy);
            const double shade = (0.25 + 0.75 * lit) * depth;
            const double shine = 255 * finish.gloss * highlight;
            c = RgbOf(qRed(base) * shade + shine, qGreen(base) * shade + shine,
                      qBlue(base) * shade + shine);
          }
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
        }
      }
      constexpr double kCount = kSamples * kSamples;
      row[x] = RgbOf(r / kCount, g / kCount, b / kCount);
    }
  }
  return image;
}

}  // namespace velmora::content
