#include "composition/Frames.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "graphics/PixelMath.h"
#include "graphics/Resample.h"

namespace velmora {
namespace {

// The tile in the four orientations of the sides, each with its outer edge facing outwards.
struct TileVariants {
  Bitmap32 top, bottom, right, left;  // T, F, R, L
};

TileVariants MakeVariants(const Bitmap32& tile) {
  const int t = tile.width();
  TileVariants v{tile, Bitmap32(t, t), Bitmap32(t, t), Bitmap32(t, t)};
  for (int y = 0; y < t; ++y) {
    const Color32* src = tile.Row(y);
    std::copy(src, src + t, v.bottom.Row(t - 1 - y));
    for (int x = 0; x < t; ++x) {
      v.right.SetPixel(t - 1 - y, x, src[x]);
      v.left.SetPixel(y, t - 1 - x, src[x]);
    }
  }
  return v;
}

// The corner squares: which variant a pixel (x, y) of each square comes from.
void DrawCorners(Bitmap32& c, const TileVariants& v) {
  const int t = v.top.width();
  const int right = c.width() - t, bottom = c.height() - t;
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      const bool on_or_above_diagonal = x >= y;
      const bool on_or_above_anti = x <= t - 1 - y;
      c.SetPixel(x, y, (on_or_above_diagonal ? v.top : v.left).Pixel(x, y));
      c.SetPixel(right + x, y, (on_or_above_anti ? v.top : v.right).Pixel(x, y));
      c.SetPixel(right + x, bottom + y, (on_or_above_diagonal ? v.right : v.bottom).Pixel(x, y));
      c.SetPixel(x, bottom + y, (on_or_above_anti ? v.left : v.bottom).Pixel(x, y));
    }
  }
}

// The first and last + 1 destination coordinate of d_first..d_last whose linear-filter taps all
// fall inside the canvas's transparent middle [t, src_len - t): there the resampled frame is
// exactly transparent black. The reach is one source pixel wider than any tap of the bilinear or
// widening triangle filter, so the span is conservative.
std::pair<int, int> TransparentSpan(int d_first, int d_last, int dst_len, int src_len, int t) {
  const double scale = double(src_len) / double(dst_len);
  const double reach = std::max(1.0, scale) + 1.0;
  auto inside = [&](int d) {
    const double u = (d + 0.5) * scale - 0.5;
    return std::floor(u - reach) >= t && std::ceil(u + reach) <= src_len - t - 1;
  };
  int first = d_first;
  while (first < d_last && !inside(first)) ++first;
  int last = d_last;
  while (last > first && !inside(last - 1)) --last;
  return {first, last};
}

// E := the frame canvas (tile side t) resampled over the whole of E with the linear filter,
// computed only where the frame reaches: the middle the canvas leaves transparent resamples to
// transparent black, which is cleared for a blended picture and left for an opaque one to cover.
// `inner` is where the picture goes; the middle always lies inside it.
void ResampleFrame(Bitmap32& e, const Bitmap32& c, int t, const IntRect& inner, DrawMode mode) {
  const auto [x0, x1] = TransparentSpan(inner.left, inner.right, e.width(), c.width(), t);
  const auto [y0, y1] = TransparentSpan(inner.top, inner.bottom, e.height(), c.height(), t);
  const IntRect middle = x0 < x1 && y0 < y1 ? IntRect{x0, y0, x1, y1} : IntRect{0, 0, 0, 0};
  const IntRect bands[] = {{0, 0, e.width(), middle.top},
                           {0, middle.top, middle.left, middle.bottom},
                           {middle.right, middle.top, e.width(), middle.bottom},
                           {0, middle.bottom, e.width(), e.height()}};
  const DrawStyle linear{DrawMode::kOpaque, 255, StretchFilter::kLinear};
  for (const IntRect& band : bands) {
    if (band.width() > 0 && band.height() > 0) {
      ResampleInto(e, band, e.BoundsRect(), c, c.BoundsRect(), linear);
    }
  }
  if (mode == DrawMode::kBlend) e.FillRect(middle, 0);
}

// The side of the tile the canvas is built from. The canvas grows with tw / S, so a thin frame
// from a large tile (128 pixels at S = 3 round a 1000-pixel picture) would need a canvas of
// gigabytes or beyond the picture limits. Up to four times the framed picture's pixels (at least
// 16 M) the tile is used as it is; beyond that it is first reduced until the canvas fits.
int CanvasTileSide(int t, int w, int h, int s) {
  const double ew = w + 2.0 * s, eh = h + 2.0 * s;
  const double cw = double(t) / s * ew, ch = double(t) / s * eh;
  const double budget = std::min(std::max(4.0 * ew * eh, 16777216.0), kMaxPicturePixels / 2.0);
  const double shrink =
      std::min({1.0, std::sqrt(budget / (cw * ch)), kMaxPictureSide / std::max(cw, ch)});
  return shrink < 1.0 ? std::max(1, static_cast<int>(std::floor(t * shrink))) : t;
}

}  // namespace

int FrameWidth(int target_width, int percent) noexcept {
  return std::max(1, RoundHalfEvenInt(percent / 100.0 * target_width));
}

Bitmap32 SquareFrameTile(const Bitmap32& tile) {
  if (tile.width() == tile.height()) return tile;
  return Resized(tile, tile.height(), tile.height(), StretchFilter::kSmoothLinear);
}

Bitmap32 FrameCanvas(const Bitmap32& tile, int width, int height, int s) {
  if (tile.empty() || tile.width() != tile.height()) throw Error("the frame tile is not square");
  if (width < 1 || height < 1 || s < 1) throw Error("invalid frame canvas size");
  const int t = tile.width();
  const double scale = double(t) / s;
  const int64_t cw = RoundHalfEven(scale * (width + 2.0 * s));
  const int64_t ch = RoundHalfEven(scale * (height + 2.0 * s));
  CheckPictureSize(cw, ch, "frame canvas");
  Bitmap32 c(static_cast<int>(cw), static_cast<int>(ch));
  const TileVariants v = MakeVariants(tile);
  const int dw = int(cw) - 2 * t, dh = int(ch) - 2 * t;
  const int nx = RoundHalfEvenInt(double(cw) / t), ny = RoundHalfEvenInt(double(ch) / t);
  if (dw > 0) {
    const std::vector<int> xs = NearestTaps(0, dw, 0, dw, 0, nx * t);
    for (int y = 0; y < t; ++y) {
      Color32* top = c.Row(y) + t;
      Color32* bottom = c.Row(int(ch) - t + y) + t;
      const Color32* top_src = v.top.Row(y);
      const Color32* bottom_src = v.bottom.Row(y);
      for (int i = 0; i < dw; ++i) {
        top[i] = top_src[xs[i] % t];
        bottom[i] = bottom_src[xs[i] % t];
      }
    }
  }
  if (dh > 0) {
    const std::vector<int> ys = NearestTaps(0, dh, 0, dh, 0, ny * t);
    for (int i = 0; i < dh; ++i) {
      Color32* row = c.Row(t + i);
      const int y = ys[i] % t;
      std::copy(v.left.Row(y), v.left.Row(y) + t, row);
      std::copy(v.right.Row(y), v.right.Row(y) + t, row + int(cw) - t);
    }
  }
  DrawCorners(c, v);
  return c;
}

Bitmap32 FramedBitmap(const Bitmap32& tile, const Bitmap32& target, DrawMode mode, int percent) {
  if (tile.empty()) throw Error("the frame tile is empty");
  if (target.empty()) throw Error("there is no picture to frame");
  if (percent < kMinFramePercent || percent > kMaxFramePercent) {
    throw Error("frame size " + std::to_string(percent) + " is outside 1..35 per cent");
  }
  const int w = target.width(), h = target.height();
  const int s = FrameWidth(w, percent);
  CheckPictureSize(int64_t{w} + 2 * s, int64_t{h} + 2 * s, "framed picture");
  // The tile made square, or smaller for a thin frame.
  Bitmap32 reduced;
  const Bitmap32* square = &tile;
  if (tile.width() != tile.height()) {
    reduced = SquareFrameTile(tile);
    square = &reduced;
  }
  const int side = CanvasTileSide(square->width(), w, h, s);
  if (side != square->width()) {
    reduced = Resized(*square, side, side, StretchFilter::kSmoothLinear);
    square = &reduced;
  }
  const Bitmap32 c = FrameCanvas(*square, w, h, s);

  Bitmap32 e;
  e.SetSizeForOverwrite(w + 2 * s, h + 2 * s);
  ResampleFrame(e, c, square->width(), IntRect{s, s, s + w, s + h}, mode);
  Draw(e, s, s, target, target.BoundsRect(), e.BoundsRect(),
       DrawStyle{mode, 255, StretchFilter::kNearest});
  return e;
}

void FrameBaseImage(CardDocument& doc, const Bitmap32& tile, int percent) {
  Bitmap32 framed = FramedBitmap(tile, doc.base_image(), DrawMode::kOpaque, percent);
  doc.MutableBaseImage().MovePixelsFrom(std::move(framed));
}

void FrameLayerBitmap(BitmapLayer& layer, const Bitmap32& tile, int percent) {
  const Bitmap32& old = layer.bitmap();
  const Location at = layer.location();
  const double sx = std::fabs(double(at.right) - at.left) / old.width();
  const double sy = std::fabs(double(at.top) - at.bottom) / old.height();
  Bitmap32 framed = FramedBitmap(tile, old, old.draw_mode(), percent);
  const int ew = framed.width(), eh = framed.height();
  Bitmap32& bits = layer.MutableBitmap();
  bits.MovePixelsFrom(std::move(framed));
  bits.set_draw_mode(DrawMode::kBlend);
  layer.set_location({at.left, at.top, static_cast<float>(at.left + ew * sx),
                      static_cast<float>(at.top + eh * sy)});
}

void BuildFrame(CardDocument& doc, const Bitmap32& tile, int percent) {
  if (!doc.HasCard()) return;
  Layer* selected = doc.selected_layer();
  if (!selected) {
    FrameBaseImage(doc, tile, percent);
  } else if (BitmapLayer* layer = selected->AsBitmap()) {
    FrameLayerBitmap(*layer, tile, percent);
    // Selecting the selected layer again would do nothing, so the band is let go first.
    doc.SelectLayer(nullptr);
    doc.SelectLayer(layer);
  } else {
    return;
  }
  doc.Changed();
}

}  // namespace velmora
