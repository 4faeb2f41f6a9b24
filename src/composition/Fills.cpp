/*
 * Fills bitmaps with two-colour gradients or a repeated tile. GradientColour gives the colour for
 * one position; Gradient computes the first row and copies it into the others in parallel,
 * GradientDown fills each row with one colour, and TileBitmap copies tile rows cyclically across
 * the target. TilePic loads a file and hands it to TileBitmap.
 */
#include "composition/Fills.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/Parallel.h"
#include "graphics/PixelMath.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// The gradient's colour at position i of n (column or row).
Color32 GradientColour(Color32 c1, Color32 c2, int i, int n) noexcept {
  // Example: red 200 to red 100 over n = 4 gives t = 0.25 at i = 1, so d = 100 and the channel is
  // 200 - 25 = 175; i stays below n, so t never reaches 1.
  const double t = double(i) / double(n);
  const auto channel = [t](uint32_t a, uint32_t b) {
    const int d = int(a) - int(b);
    // With t in [0, 1) the result lies between the two channels, so it stays within 0..255.
    return uint32_t(int(a) - int(RoundHalfEven(t * d)));
  };
  return MakeColor32(255, channel(RedOf(c1), RedOf(c2)), channel(GreenOf(c1), GreenOf(c2)),
                     channel(BlueOf(c1), BlueOf(c2)));
}

}  // namespace

void Gradient(Color32 colour1, Color32 colour2, Bitmap32& target) noexcept {
  const int w = target.width(), h = target.height();
  if (w == 0 || h == 0) return;
  // Every row is the same: the first is computed, the others copied from it.
  Color32* first = target.Row(0);
  for (int x = 0; x < w; ++x) first[x] = GradientColour(colour1, colour2, x, w);
  ParallelRows(h, w, [&target, first, w](int y0, int y1) {
    // Row 0 is the computed source, so every chunk starts at row 1 at the earliest and no row is
    // copied onto itself.
    for (int y = std::max(y0, 1); y < y1; ++y) {
      std::memcpy(target.Row(y), first, size_t(w) * sizeof(Color32));
    }
  });
}

void GradientDown(Color32 colour1, Color32 colour2, Bitmap32& target) noexcept {
  const int w = target.width(), h = target.height();
  if (w == 0 || h == 0) return;
  ParallelRows(h, w, [&target, colour1, colour2, w, h](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      Color32* row = target.Row(y);
      std::fill(row, row + w, GradientColour(colour1, colour2, y, h));
    }
  });
}

void TileBitmap(const Bitmap32& tile, Bitmap32& target) noexcept {
  const int tw = tile.width(), th = tile.height(), w = target.width(), h = target.height();
  if (tw == 0 || th == 0 || w == 0 || h == 0) return;
  ParallelRows(h, w, [&tile, &target, tw, th, w](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // Target row y takes tile row y % th, so the tile repeats downwards from the top edge.
      const Color32* source = tile.Row(y % th);
      Color32* row = target.Row(y);
      for (int x = 0; x < w; x += tw) {
        // The last cell is cut by the edge: with w = 100 and tw = 30 the copy at x = 90 moves only
        // 10 pixels.
        std::memcpy(row + x, source, size_t(std::min(tw, w - x)) * sizeof(Color32));
      }
    }
  });
}

void TilePic(const std::string& path, Bitmap32& target) {
  std::error_code ec;
  // The error_code overload makes a path that cannot be checked count as absent instead of
  // throwing, so the target is left as it was.
  if (!std::filesystem::exists(path, ec)) return;
  TileBitmap(LoadPicture(path), target);
}

}  // namespace velmora
