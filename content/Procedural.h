#pragma once

// Drawing that repeats: noise and fields that wrap around a tile's edges, colour ramps, and
// motifs drawn again beyond each edge, so textures, frame tiles and patterns are seamless by
// construction rather than by blending their edges afterwards.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ContentSupport.h"

namespace velmora::content {

// Gradient noise on a lattice that repeats every period_x x period_y cells, so sampling it over
// exactly one period gives a tile whose opposite edges meet.
class PeriodicNoise {
 public:
  PeriodicNoise(std::string_view seed, int period_x, int period_y);
  // Smooth noise at (x, y) in lattice cells, roughly in [-1, 1].
  double At(double x, double y) const noexcept;

 private:
  int period_x_, period_y_;
  std::vector<float> gradients_;  // (gx, gy) for every lattice point
};

// A width x height field of numbers, read with wrap-around.
class Field {
 public:
  Field(int width, int height) : width_(width), height_(height), values_(size_t(width) * height) {}
  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  float& at(int x, int y) noexcept { return values_[size_t(y) * width_ + x]; }
  float at(int x, int y) const noexcept { return values_[size_t(y) * width_ + x]; }
  // The value at any integer position, wrapped into the field.
  float Wrapped(int x, int y) const noexcept;
  // Linearly moved into [0, 1] (a constant field becomes 0).
  void Normalise() noexcept;

 private:
  int width_, height_;
  std::vector<float> values_;
};

// Fractal noise over a width x height tile: `cells` lattice cells across the width at the first
// octave (and as many per pixel down the height), each further octave twice as fine with `gain`
// times the amplitude. Seamless in both directions; values roughly in [-1, 1].
Field TileNoise(std::string_view seed, int width, int height, int cells, int octaves,
                double gain = 0.5);

// --- colours -----------------------------------------------------------------------------------

struct ColourStop {
  double at;  // 0 .. 1, increasing along the ramp
  QRgb colour;
};
// The ramp's colour at t (clamped to its ends), mixed linearly between stops.
QRgb RampColour(std::initializer_list<ColourStop> ramp, double t) noexcept;
QRgb RampColour(const std::vector<ColourStop>& ramp, double t) noexcept;
// a towards b by t (0 .. 1).
QRgb Mix(QRgb a, QRgb b, double t) noexcept;
// Each channel times `factor`, clamped.
QRgb Scale(QRgb c, double factor) noexcept;
// A QRgb from red, green, blue in 0 .. 255 as doubles (rounded, clamped).
QRgb RgbOf(double r, double g, double b) noexcept;

// --- motifs that wrap --------------------------------------------------------------------------

// Calls draw(painter, centre) at `centre` and at each copy moved by the tile's width or height
// whose circle of `radius` reaches into the tile, so a motif cut by an edge goes on at the
// opposite one.
void DrawWrapped(QPainter& painter, QSizeF tile, QPointF centre, double radius,
                 const std::function<void(QPainter&, QPointF)>& draw);

// Points scattered over a tile no closer than `spacing` to each other, measured around the
// edges too (so the tiled pattern has no clusters or gaps at the seams); at most `count` of them.
std::vector<QPointF> ScatterWrapped(Rng& rng, QSizeF tile, int count, double spacing);

// The painter's usual set-up for material: anti-aliased shapes and smooth transforms.
void PrepareSmooth(QPainter& painter);

}  // namespace velmora::content
