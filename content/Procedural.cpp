/*
 * Builds seamless textures: a gradient-noise lattice that wraps at fixed periods, summed over
 * octaves into a Field, plus colour ramps on opaque QRgb values and helpers that repeat motifs and
 * scatter points around a tile's edges. The same seed string always seeds the same gradients, so a
 * tile is the same on every run.
 */
#include "Procedural.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace velmora::content {
namespace {

int Wrap(int v, int period) noexcept {
  // The % operator keeps the sign of `v`, so -1 wraps to period - 1 only after adding the period
  // back.
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// The quintic 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, so neighbouring cells
// join without visible creases.
double Fade(double t) noexcept { return t * t * t * (t * (t * 6 - 15) + 10); }

uint8_t Channel(double v) noexcept { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

PeriodicNoise::PeriodicNoise(std::string_view seed, int period_x, int period_y)
    : period_x_(std::max(1, period_x)),
      period_y_(std::max(1, period_y)),
      gradients_(size_t(period_x_) * period_y_ * 2) {
  Rng rng(seed);
  for (size_t i = 0; i < gradients_.size(); i += 2) {
    // Each lattice point gets a unit gradient at a random angle, stored as an interleaved (cos,
    // sin) pair.
    const double angle = rng.Uniform() * 2 * std::numbers::pi;
    gradients_[i] = float(std::cos(angle));
    gradients_[i + 1] = float(std::sin(angle));
  }
}

double PeriodicNoise::At(double x, double y) const noexcept {
  const double fx0 = std::floor(x), fy0 = std::floor(y);
  const double dx = x - fx0, dy = y - fy0;
  const int x0 = Wrap(int(fx0), period_x_), y0 = Wrap(int(fy0), period_y_);
  // At the last column or row the far corner is lattice point 0, which is what makes the noise
  // repeat every period.
  const int x1 = x0 + 1 == period_x_ ? 0 : x0 + 1, y1 = y0 + 1 == period_y_ ? 0 : y0 + 1;
  const auto corner = [&](int gx, int gy, double ox, double oy) {
    const float* g = &gradients_[(size_t(gy) * period_x_ + gx) * 2];
    // The corner's contribution is its gradient dotted with the offset from that corner to (x, y).
    return g[0] * ox + g[1] * oy;
  };
  const double u = Fade(dx), v = Fade(dy);
  const double top =
      corner(x0, y0, dx, dy) + u * (corner(x1, y0, dx - 1, dy) - corner(x0, y0, dx, dy));
  const double bottom = corner(x0, y1, dx, dy - 1) +
                        u * (corner(x1, y1, dx - 1, dy - 1) - corner(x0, y1, dx, dy - 1));
  // Gradient noise stays within about +-0.7; scaled so that it fills -1 .. 1.
  return 1.4 * (top + v * (bottom - top));
}

float Field::Wrapped(int x, int y) const noexcept { return at(Wrap(x, width_), Wrap(y, height_)); }

void Field::Normalise() noexcept {
  const auto [low, high] = std::minmax_element(values_.begin(), values_.end());
  // Example: values from 2 to 6 map 4 to 0.5; a constant field gives span 0 and becomes all zeros.
  const float lo = *low, span = *high - *low;
  for (float& v : values_) v = span > 0 ? (v - lo) / span : 0.0f;
}

Field TileNoise(std::string_view seed, int width, int height, int cells, int octaves, double gain) {
  Field field(width, height);
  // Rows of cells follow the tile's aspect: 4 cells across a 256 x 128 tile give 2 down.
  const int cells_y = std::max(1, int(std::lround(double(cells) * height / width)));
  double amplitude = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    const int px = cells << octave, py = cells_y << octave;
    // Each octave has its own seed ("seed/0", "seed/1", ...), so octaves are not scaled copies of
    // one another.
    const PeriodicNoise noise(std::string(seed) + "/" + std::to_string(octave), px, py);
    // One tile spans exactly px by py lattice cells, and pixels are sampled at their centres, so
    // the noise wraps at the tile's edges.
    const double sx = double(px) / width, sy = double(py) / height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        field.at(x, y) += float(amplitude * noise.At((x + 0.5) * sx, (y + 0.5) * sy));
      }
    }
    total += amplitude;
    amplitude *= gain;
  }
  for (int y = 0; y < height; ++y) {
    // The field starts at zero; dividing by the summed amplitudes (1.75 for three octaves at gain
    // 0.5) keeps it near the single-octave range.
    for (int x = 0; x < width; ++x) field.at(x, y) = float(field.at(x, y) / total);
  }
  return field;
}

// --- colours -----------------------------------------------------------------------------------

QRgb RampColour(const std::vector<ColourStop>& ramp, double t) noexcept {
  if (t <= ramp.front().at) return ramp.front().colour;
  for (size_t i = 1; i < ramp.size(); ++i) {
    // The first stop at or past t ends the segment: with stops black 0, red 0.5, white 1, t = 0.25
    // mixes black and red halfway.
    if (t <= ramp[i].at) {
      const double span = ramp[i].at - ramp[i - 1].at;
      // Two stops at the same position give the later stop's colour.
      return Mix(ramp[i - 1].colour, ramp[i].colour, span > 0 ? (t - ramp[i - 1].at) / span : 1);
    }
  }
  return ramp.back().colour;
}

QRgb RampColour(std::initializer_list<ColourStop> ramp, double t) noexcept {
  return RampColour(std::vector<ColourStop>(ramp), t);
}

QRgb Mix(QRgb a, QRgb b, double t) noexcept {
  // Alpha is dropped: the result is always opaque.
  return RgbOf(qRed(a) + (qRed(b) - qRed(a)) * t, qGreen(a) + (qGreen(b) - qGreen(a)) * t,
               qBlue(a) + (qBlue(b) - qBlue(a)) * t);
}

QRgb Scale(QRgb c, double factor) noexcept {
  return RgbOf(qRed(c) * factor, qGreen(c) * factor, qBlue(c) * factor);
}

QRgb RgbOf(double r, double g, double b) noexcept {
  return qRgb(Channel(r), Channel(g), Channel(b));
}

// --- motifs that wrap --------------------------------------------------------------------------

void DrawWrapped(QPainter& painter, QSizeF tile, QPointF centre, double radius,
                 const std::function<void(QPainter&, QPointF)>& draw) {
  // Tries the motif at its own place and at the eight copies one tile away, skipping any whose
  // square of side 2 x radius lies wholly outside the tile.
  for (const int j : {-1, 0, 1}) {
    for (const int i : {-1, 0, 1}) {
      const QPointF at = centre + QPointF(i * tile.width(), j * tile.height());
      if (at.x() + radius < 0 || at.x() - radius > tile.width() || at.y() + radius < 0 ||
          at.y() - radius > tile.height()) {
        continue;
      }
      draw(painter, at);
    }
  }
}

std::vector<QPointF> ScatterWrapped(Rng& rng, QSizeF tile, int count, double spacing) {
  std::vector<QPointF> points;
  const auto wrapped_distance = [&](QPointF a, QPointF b) {
    double dx = std::abs(a.x() - b.x()), dy = std::abs(a.y() - b.y());
    // Distances take the shorter way around each edge, so points near opposite edges count as
    // neighbours.
    dx = std::min(dx, tile.width() - dx);
    dy = std::min(dy, tile.height() - dy);
    return std::hypot(dx, dy);
  };
  // Dart throwing: a fixed number of tries keeps the result the same in every build.
  for (int tries = 0; tries < count * 30 && int(points.size()) < count; ++tries) {
    const QPointF p(rng.Uniform() * tile.width(), rng.Uniform() * tile.height());
    const bool free = std::none_of(points.begin(), points.end(),
                                   [&](QPointF q) { return wrapped_distance(p, q) < spacing; });
    if (free) points.push_back(p);
  }
  return points;
}

void PrepareSmooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace velmora::content
