#include "graphics/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/BilinearPixel.h"
#include "graphics/Parallel.h"
#include "graphics/Resample.h"

namespace velmora {
namespace {

using Matrix = Transformation::Matrix;

constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Matrix Multiply(const Matrix& a, const Matrix& b) noexcept {
  Matrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// The adjugate-based inverse; false for a (nearly) singular matrix.
bool Invert(const Matrix& m, Matrix& out) noexcept {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  double scale = 0;
  for (const auto& row : m)
    for (double v : row) scale = std::max(scale, std::fabs(v));
  if (!std::isfinite(det) || std::fabs(det) <= 1e-12 * scale * scale * scale) return false;
  const double inv = 1.0 / det;
  out[0][0] = c00 * inv;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  out[1][0] = c01 * inv;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  out[2][0] = c02 * inv;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  return true;
}

// The homography taking the unit square's corners (0,0), (1,0), (1,1), (0,1) to q[0..3].
bool SquareToQuad(const std::array<FloatPoint, 4>& q, Matrix& m) noexcept {
  const double dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x;
  const double dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y;
  const double sx = q[0].x - q[1].x + q[2].x - q[3].x;
  const double sy = q[0].y - q[1].y + q[2].y - q[3].y;
  double g = 0, h = 0;
  if (sx != 0 || sy != 0) {
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return false;
    g = (sx * dy2 - dx2 * sy) / det;
    h = (dx1 * sy - sx * dy1) / det;
  }
  m = {{{q[1].x - q[0].x + g * q[1].x, q[3].x - q[0].x + h * q[3].x, q[0].x},
        {q[1].y - q[0].y + g * q[1].y, q[3].y - q[0].y + h * q[3].y, q[0].y},
        {g, h, 1}}};
  return true;
}

// What a transformer needs before its pixel loop: the inverse matrix, the source rectangle
// limited to the bitmap (samples are taken only where a centre maps inside it), the pixels its
// filter taps may read, and the destination pixels that can be reached.
struct Mapping {
  Matrix inv;
  double ul, ut, ur, ub;
  IntRect taps;
  IntRect area;

  // The parts of the mapping that depend on the destination row only.
  struct RowTerms {
    double u, v, w;
  };
  RowTerms TermsOf(int y) const noexcept {
    const double py = y + 0.5;
    return {inv[0][1] * py, inv[1][1] * py, inv[2][1] * py};
  }
  // Destination pixel (x, y)'s centre mapped back, with the same arithmetic in every
  // transformer; false where the centre lies beyond the map's horizon.
  bool SourceOf(int x, const RowTerms& row, double& u, double& v) const noexcept {
    const double px = x + 0.5;
    u = inv[0][0] * px + row.u + inv[0][2];
    v = inv[1][0] * px + row.v + inv[1][2];
    const double w = inv[2][0] * px + row.w + inv[2][2];
    if (w != 1.0) {
      if (w <= 0) return false;
      u /= w;
      v /= w;
    }
    return true;
  }
  bool Inside(double u, double v) const noexcept { return u >= ul && u < ur && v >= ut && v < ub; }
};

// False when nothing can be drawn.
bool PrepareMapping(const Bitmap32& dst, const Bitmap32& src, const Transformation& t,
                    const IntRect& clip, Mapping& m) noexcept {
  if (src.empty() || dst.empty()) return false;
  if (!t.Inverse(m.inv)) return false;
  const FloatRect sr = t.source_rect();
  m.ul = std::max(sr.left, 0.0);
  m.ut = std::max(sr.top, 0.0);
  m.ur = std::min(sr.right, double(src.width()));
  m.ub = std::min(sr.bottom, double(src.height()));
  if (!(m.ul < m.ur && m.ut < m.ub)) return false;
  m.taps = {static_cast<int>(std::floor(m.ul)), static_cast<int>(std::floor(m.ut)),
            static_cast<int>(std::ceil(m.ur)), static_cast<int>(std::ceil(m.ub))};

  const FloatRect b = t.TransformedBounds();
  m.area = {static_cast<int>(std::floor(std::max(b.left, -1e9))),
            static_cast<int>(std::floor(std::max(b.top, -1e9))),
            static_cast<int>(std::ceil(std::min(b.right, 1e9))),
            static_cast<int>(std::ceil(std::min(b.bottom, 1e9)))};
  // A projective map can send part of the plane through infinity; then search the whole clip.
  if (!t.affine()) m.area = dst.BoundsRect();
  m.area = Intersect(Intersect(m.area, dst.BoundsRect()), clip);
  return !m.area.empty();
}

// First x in [lo, hi) for which `holds` is true, hi when none; `holds` is false up to some x and
// true from there on.
template <typename Predicate>
int FirstHolding(int lo, int hi, Predicate holds) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (holds(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The destination pixels of row y, within area's columns, whose centres an affine map sends
// into the source rectangle, as [first, last). Each mapped coordinate is a monotone function of
// x even as rounded (every step is a monotone rounding of a monotone one), so these pixels are
// one run, and its ends are found by bisection on the very comparisons a per-pixel test makes.
std::pair<int, int> AffineRun(const Mapping& m, int y) noexcept {
  int first = m.area.left, last = m.area.right;
  const Mapping::RowTerms terms = m.TermsOf(y);
  const auto limit = [&](int axis, double low, double high) {
    const auto coordinate = [&](int x) {
      double u, v;
      m.SourceOf(x, terms, u, v);
      return axis == 0 ? u : v;
    };
    const double slope = m.inv[axis][0];
    if (slope > 0) {
      first =
          std::max(first, FirstHolding(first, last, [&](int x) { return coordinate(x) >= low; }));
      last =
          std::min(last, FirstHolding(first, last, [&](int x) { return coordinate(x) >= high; }));
    } else if (slope < 0) {
      first =
          std::max(first, FirstHolding(first, last, [&](int x) { return coordinate(x) < high; }));
      last = std::min(last, FirstHolding(first, last, [&](int x) { return coordinate(x) < low; }));
    } else if (first < last) {
      const double c = coordinate(first);
      if (!(c >= low && c < high)) last = first;
    }
  };
  double u, v;
  if (!m.SourceOf(m.area.left, terms, u, v)) return {0, 0};  // an affine map has w constant
  limit(0, m.ul, m.ur);
  if (first < last) limit(1, m.ut, m.ub);
  return first < last ? std::pair{first, last} : std::pair{0, 0};
}

}  // namespace

Transformation::Transformation() : m_(kIdentity) {}

FloatPoint Transformation::Transform(FloatPoint p) const noexcept {
  const double x = m_[0][0] * p.x + m_[0][1] * p.y + m_[0][2];
  const double y = m_[1][0] * p.x + m_[1][1] * p.y + m_[1][2];
  const double w = m_[2][0] * p.x + m_[2][1] * p.y + m_[2][2];
  return {x / w, y / w};
}

bool Transformation::Inverse(Matrix& out) const noexcept { return Invert(m_, out); }

bool Transformation::ReverseTransform(FloatPoint p, FloatPoint& out) const noexcept {
  Matrix inv;
  if (!Inverse(inv)) return false;
  const double x = inv[0][0] * p.x + inv[0][1] * p.y + inv[0][2];
  const double y = inv[1][0] * p.x + inv[1][1] * p.y + inv[1][2];
  const double w = inv[2][0] * p.x + inv[2][1] * p.y + inv[2][2];
  if (w == 0) return false;
  out = {x / w, y / w};
  return true;
}

FloatRect Transformation::TransformedBounds() const noexcept {
  const FloatRect& s = source_rect_;
  const FloatPoint corners[4] = {Transform({s.left, s.top}), Transform({s.right, s.top}),
                                 Transform({s.right, s.bottom}), Transform({s.left, s.bottom})};
  FloatRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& c : corners) {
    r.left = std::min(r.left, c.x);
    r.top = std::min(r.top, c.y);
    r.right = std::max(r.right, c.x);
    r.bottom = std::max(r.bottom, c.y);
  }
  return r;
}

void AffineTransformation::Clear() noexcept { m_ = kIdentity; }

void AffineTransformation::Translate(double dx, double dy) noexcept {
  m_ = Multiply({{{1, 0, dx}, {0, 1, dy}, {0, 0, 1}}}, m_);
}

void AffineTransformation::Scale(double sx, double sy) noexcept {
  m_ = Multiply({{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}}, m_);
}

void AffineTransformation::Rotate(double cx, double cy, double degrees) noexcept {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  Translate(-cx, -cy);
  // Counter-clockwise on a screen whose y axis points down.
  m_ = Multiply({{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}}, m_);
  Translate(cx, cy);
}

void ProjectiveTransformation::SetCorners(const FloatRect& source,
                                          const std::array<FloatPoint, 4>& corners) noexcept {
  source_rect_ = source;
  Matrix square_to_quad;
  if (source.width() == 0 || source.height() == 0 || !SquareToQuad(corners, square_to_quad)) {
    m_ = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}};  // singular: draws nothing
    return;
  }
  const Matrix rect_to_square = {{{1.0 / source.width(), 0, -source.left / source.width()},
                                  {0, 1.0 / source.height(), -source.top / source.height()},
                                  {0, 0, 1}}};
  m_ = Multiply(square_to_quad, rect_to_square);
}

void Transform(Bitmap32& dst, const Bitmap32& src, const Transformation& t) {
  Transform(dst, src, t, dst.BoundsRect(), DrawStyle::Of(src));
}

void Transform(Bitmap32& dst, const Bitmap32& src, const Transformation& t, const IntRect& clip,
               const DrawStyle& style) {
  if (style.mode == DrawMode::kBlend && style.master_alpha == 0) return;
  Mapping m;
  if (!PrepareMapping(dst, src, t, clip, m)) return;
  const IntRect area = m.area;
  const bool nearest = style.filter == StretchFilter::kNearest;
  const int n = area.width();
  ParallelRows(area.height(), int64_t{n} * 4, [&](int first, int last) {
    std::vector<Color32> line(n);
    std::vector<uint8_t> hit(n);
    for (int row = first; row < last; ++row) {
      bool any = false;
      const Mapping::RowTerms terms = m.TermsOf(area.top + row);
      for (int i = 0; i < n; ++i) {
        double u, v;
        if (!m.SourceOf(area.left + i, terms, u, v) || !m.Inside(u, v)) {
          hit[i] = 0;
          continue;
        }
        hit[i] = 1;
        any = true;
        line[i] = nearest ? src.Pixel(static_cast<int>(u), static_cast<int>(v))
                          : SampleBilinear(src, m.taps, u, v);
      }
      if (!any) continue;
      Color32* d = dst.Row(area.top + row) + area.left;
      // Combine each run of hit pixels in one call.
      for (int i = 0; i < n;) {
        if (!hit[i]) {
          ++i;
          continue;
        }
        int j = i;
        while (j < n && hit[j]) ++j;
        CombineLine(d + i, line.data() + i, j - i, style.mode, style.master_alpha);
        i = j;
      }
    }
  });
}

void TransformFadingEdges(Bitmap32& dst, const Bitmap32& src, const AffineTransformation& t,
                          StretchFilter filter, int rim) {
  Mapping m;
  if (!PrepareMapping(dst, src, t, dst.BoundsRect(), m)) {
    dst.Clear(0);
    return;
  }
  const int w = src.width(), h = src.height();
  const int dw = dst.width();
  // A source pixel in the rim lends its colour but no alpha.
  const auto in_rim = [&](int x, int y) {
    return x < rim || x >= w - rim || y < rim || y >= h - rim;
  };
  const auto faded = [&](Color32 p, int x, int y) { return in_rim(x, y) ? p & 0x00FFFFFFu : p; };
  const IntRect& taps = m.taps;
  // The first taps (x, y) whose 2 x 2 square lies wholly inside the rim (and so inside taps,
  // which is the whole bitmap here).
  const IntRect inner{std::max(rim, taps.left), std::max(rim, taps.top),
                      std::min(w - rim, taps.right) - 1, std::min(h - rim, taps.bottom) - 1};
  // One loop a filter, so the choice is not made again at every pixel.
  // Columns a strip: the band is drawn a strip at a time, so the source pixels one strip reads
  // along a slanted line stay in cache for the next row.
  constexpr int kStrip = 128;
  const auto rows = [&]<bool kNearest>(int first_row, int last_row) {
    std::vector<std::pair<int, int>> runs(last_row - first_row);
    for (int y = first_row; y < last_row; ++y) {
      Color32* out = dst.Row(y);
      const auto run = y >= m.area.top && y < m.area.bottom ? AffineRun(m, y) : std::pair{0, 0};
      std::fill(out, out + run.first, 0);
      std::fill(out + run.second, out + dw, 0);
      runs[y - first_row] = run;
    }
    for (int strip = 0; strip < dw; strip += kStrip) {
      for (int y = first_row; y < last_row; ++y) {
        const int first = std::max(runs[y - first_row].first, strip);
        const int last = std::min(runs[y - first_row].second, strip + kStrip);
        Color32* out = dst.Row(y);
        const Mapping::RowTerms terms = m.TermsOf(y);
        for (int x = first; x < last; ++x) {
          double u, v;
          m.SourceOf(x, terms, u, v);
          if constexpr (kNearest) {
            const int sx = static_cast<int>(u), sy = static_cast<int>(v);
            out[x] = faded(src.Row(sy)[sx], sx, sy);
          } else {
            const BilinearAxis ax = BilinearAxisAt(u), ay = BilinearAxisAt(v);
            const uint32_t fx = ax.weight, fy = ay.weight;
            const uint32_t w00 = (kBilinearOne - fx) * (kBilinearOne - fy);
            const uint32_t w01 = fx * (kBilinearOne - fy), w10 = (kBilinearOne - fx) * fy;
            const uint32_t w11 = fx * fy;
            // Inside the rim no tap needs clamping or fading.
            if (ax.index >= inner.left && ax.index < inner.right && ay.index >= inner.top &&
                ay.index < inner.bottom) {
              const Color32* r0 = src.Row(ay.index) + ax.index;
              const Color32* r1 = src.Row(ay.index + 1) + ax.index;
              out[x] = StraightBilinear(r0[0], r0[1], r1[0], r1[1], w00, w01, w10, w11);
              continue;
            }
            const int x0 = std::clamp(ax.index, taps.left, taps.right - 1);
            const int x1 = std::clamp(ax.index + 1, taps.left, taps.right - 1);
            const int y0 = std::clamp(ay.index, taps.top, taps.bottom - 1);
            const int y1 = std::clamp(ay.index + 1, taps.top, taps.bottom - 1);
            const Color32* r0 = src.Row(y0);
            const Color32* r1 = src.Row(y1);
            Color32 p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
            if (x0 < rim || x1 >= w - rim || y0 < rim || y1 >= h - rim) {
              p00 = faded(p00, x0, y0);
              p01 = faded(p01, x1, y0);
              p10 = faded(p10, x0, y1);
              p11 = faded(p11, x1, y1);
            }
            out[x] = StraightBilinear(p00, p01, p10, p11, w00, w01, w10, w11);
          }
        }
      }
    }
  };
  ParallelRows(dst.height(), int64_t{dw} * 4, [&](int first_row, int last_row) {
    if (filter == StretchFilter::kNearest) {
      rows.template operator()<true>(first_row, last_row);
    } else {
      rows.template operator()<false>(first_row, last_row);
    }
  });
}

}  // namespace velmora
