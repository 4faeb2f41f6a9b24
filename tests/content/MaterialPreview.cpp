/*
 * Rebuilds the program's material displays as plain bitmaps: a frame made from a square tile, a
 * pattern's list icon, a pattern border round a picture, a texture tiled over a card, and a
 * made-up photo to frame. FramePreview turns the tile three ways and lays each orientation in
 * strips along its side. It then fills the four corners by choosing between neighbouring
 * orientations across a diagonal, and resizes the tile-scale canvas to the frame width.
 * BorderPreview and TexturePage both use TileOver. Every draw is opaque with nearest sampling;
 * only the two Resized calls are linear.
 */
#include "MaterialPreview.h"

#include <algorithm>
#include <cmath>

#include "graphics/Draw.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr DrawStyle kOpaqueNearest{DrawMode::kOpaque, 255, StretchFilter::kNearest};

// The tile's orientations, each with its outer edge facing out on its side of the frame.
Bitmap32 FlippedVertically(const Bitmap32& t) {
  Bitmap32 f(t.width(), t.height());
  // Output row y takes source row h - 1 - y, so the tile's outer top edge ends up at the bottom,
  // as the bottom strip needs.
  for (int y = 0; y < t.height(); ++y) std::copy_n(t.Row(t.height() - 1 - y), t.width(), f.Row(y));
  return f;
}

Bitmap32 TurnedClockwise(const Bitmap32& t) {
  Bitmap32 r(t.height(), t.width());
  for (int y = 0; y < t.height(); ++y) {
    // Pixel (x, y) moves to (h - 1 - y, x), so the top row becomes the right column; in a 4-pixel
    // tile, (0, 0) lands at (3, 0).
    for (int x = 0; x < t.width(); ++x) r.SetPixel(t.height() - 1 - y, x, t.Pixel(x, y));
  }
  return r;
}

Bitmap32 TurnedCounterClockwise(const Bitmap32& t) {
  Bitmap32 l(t.height(), t.width());
  for (int y = 0; y < t.height(); ++y) {
    // Pixel (x, y) moves to (y, w - 1 - x), so the top row becomes the left column; in a 4-pixel
    // tile, (3, 0) lands at (0, 0).
    for (int x = 0; x < t.width(); ++x) l.SetPixel(y, t.width() - 1 - x, t.Pixel(x, y));
  }
  return l;
}

// `count` copies of the tile end to end, across or down.
Bitmap32 Strip(const Bitmap32& tile, int count, bool down) {
  Bitmap32 strip(down ? tile.width() : tile.width() * count,
                 down ? tile.height() * count : tile.height());
  for (int i = 0; i < count; ++i) {
    Draw(strip, down ? 0 : i * tile.width(), down ? i * tile.width() : 0, tile, tile.BoundsRect(),
         strip.BoundsRect(), kOpaqueNearest);
  }
  return strip;
}

// The corner square at (left, top): `first` where the rule holds, `second` elsewhere.
template <class FromFirst>
void Corner(Bitmap32& canvas, int left, int top, const Bitmap32& first, const Bitmap32& second,
            FromFirst from_first) {
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      // Both images are read at the same (x, y), so they must be at least as large as `first`.
      canvas.SetPixel(left + x, top + y, from_first(x, y) ? first.Pixel(x, y) : second.Pixel(x, y));
    }
  }
}

}  // namespace

Bitmap32 FramePreview(const Bitmap32& tile, const Bitmap32& picture, int size_percent) {
  if (tile.width() != tile.height() || tile.empty()) throw Error("a frame tile must be square");
  const int tw = tile.width(), th = tile.height();
  const int w = picture.width(), h = picture.height();
  // The frame width in output pixels: 10 % of a 1000-wide picture gives 100.
  const int s = std::max(1, RoundHalfEvenInt(size_percent / 100.0 * w));
  // The framed size scaled by tw / s keeps the frame at the tile's own scale: tw 60, s 100, width
  // 1000 gives round(0.6 x 1200) = 720.
  Bitmap32 canvas(RoundHalfEvenInt(double(tw) / s * (w + 2 * s)),
                  RoundHalfEvenInt(double(th) / s * (h + 2 * s)));
  const int cw = canvas.width(), ch = canvas.height();
  const int dw = cw - 2 * tw, dh = ch - 2 * th;
  // Whole tiles per strip: a 48 x 28 canvas of 4-pixel tiles gives 12 and 7, squeezed into dw 40
  // and dh 20.
  const int nx = RoundHalfEvenInt(double(cw) / tw), ny = RoundHalfEvenInt(double(ch) / th);
  const Bitmap32 f = FlippedVertically(tile), r = TurnedClockwise(tile),
                 l = TurnedCounterClockwise(tile);
  const auto squeeze = [&](const Bitmap32& strip, IntRect place) {
    StretchDraw(canvas, place, canvas.BoundsRect(), strip, strip.BoundsRect(), kOpaqueNearest);
  };
  squeeze(Strip(tile, nx, false), {tw, 0, tw + dw, th});
  squeeze(Strip(f, nx, false), {tw, ch - th, tw + dw, ch});
  squeeze(Strip(r, ny, true), {cw - tw, th, cw, th + dh});
  squeeze(Strip(l, ny, true), {0, th, tw, th + dh});
  // The diagonal itself goes to the top tile; the part below it takes the left tile.
  Corner(canvas, 0, 0, tile, l, [](int x, int y) { return x >= y; });
  // The top tile is kept on and above the anti-diagonal; the rest takes the right tile.
  Corner(canvas, cw - tw, 0, tile, r, [tw](int x, int y) { return x <= tw - 1 - y; });
  Corner(canvas, cw - tw, ch - th, r, f, [](int x, int y) { return x >= y; });
  Corner(canvas, 0, ch - th, l, f, [tw](int x, int y) { return x <= tw - 1 - y; });
  // When s equals the tile side, the canvas is already at its final size.
  Bitmap32 framed = Resized(canvas, w + 2 * s, h + 2 * s, StretchFilter::kLinear);
  Draw(framed, s, s, picture, picture.BoundsRect(), framed.BoundsRect(), kOpaqueNearest);
  return framed;
}

Bitmap32 PatternIcon(const Bitmap32& tile) {
  Bitmap32 icon(16, 16, 0xFFFFFFFF);
  // A 12-pixel tile stretches to 23 x 23 and is cut at 16; an 8-pixel tile fills 15 x 15, leaving
  // white on the right and bottom.
  StretchDraw(icon, IntRect{0, 0, 2 * tile.width() - 1, 2 * tile.height() - 1}, icon.BoundsRect(),
              tile, tile.BoundsRect(), kOpaqueNearest);
  return icon;
}

void TileOver(const Bitmap32& tile, Bitmap32& target) {
  // The <= adds one more column and row, so a tile cut by the edge still covers the remainder.
  for (int a = 0; a <= target.width() / tile.width(); ++a) {
    for (int b = 0; b <= target.height() / tile.height(); ++b) {
      Draw(target, a * tile.width(), b * tile.height(), tile, tile.BoundsRect(),
           target.BoundsRect(), kOpaqueNearest);
    }
  }
}

Bitmap32 BorderPreview(const Bitmap32& pattern, const Bitmap32& picture, int width, int contour,
                       Color32 contour_colour) {
  Bitmap32 bordered(picture.width() + 2 * width, picture.height() + 2 * width);
  TileOver(pattern, bordered);
  // The contour rectangle covers the picture's area too; drawing the picture next leaves only a
  // ring `contour` pixels wide.
  bordered.FillRect({width - contour, width - contour, picture.width() + width + contour,
                     picture.height() + width + contour},
                    contour_colour);
  Draw(bordered, width, width, picture, picture.BoundsRect(), bordered.BoundsRect(),
       kOpaqueNearest);
  return bordered;
}

Bitmap32 TexturePage(const Bitmap32& texture, int card_width, int card_height) {
  const int tw = RoundHalfEvenInt(card_width / 6.7);
  // 1000 / 6.7 rounds to 149, and 149 x 100 / 200 = 74.5 rounds half-even to 74.
  const int th = RoundHalfEvenInt(double(tw) * texture.height() / texture.width());
  const Bitmap32 tile = Resized(texture, tw, th, StretchFilter::kLinear);
  Bitmap32 page(card_width, card_height);
  TileOver(tile, page);
  return page;
}

Bitmap32 SamplePhoto(int width, int height) {
  Bitmap32 photo(width, height);
  const double sun_x = width * 0.7, sun_y = height * 0.3, sun_r = height * 0.12;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double v = double(y) / height, u = double(x) / width;
      // Sky from deep blue to pale at the horizon, a sun, two rolling hills.
      double r = 70 + 150 * v, g = 130 + 100 * v, b = 220 + 30 * v;
      if (std::hypot(x - sun_x, y - sun_y) < sun_r) r = 255, g = 226, b = 120;
      const double hill1 = 0.62 + 0.08 * std::sin(u * 5.0 + 1.0);
      const double hill2 = 0.75 + 0.06 * std::sin(u * 7.0 + 3.0);
      if (v > hill1) r = 90 - 40 * (v - hill1), g = 150 - 60 * (v - hill1), b = 70;
      // The nearer, lower hill is tested last, so it overwrites the farther one.
      if (v > hill2) r = 50 + 30 * u, g = 110 - 30 * (v - hill2), b = 40;
      photo.SetPixel(x, y, MakeColor32(255, Clamp255(int(r)), Clamp255(int(g)), Clamp255(int(b))));
    }
  }
  return photo;
}

}  // namespace velmora
