#include "graphics/Draw.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/Parallel.h"
#include "graphics/Resample.h"

namespace velmora {

void Draw(Bitmap32& dst, int x, int y, const Bitmap32& src) {
  Draw(dst, x, y, src, src.BoundsRect(), dst.BoundsRect(), DrawStyle::Of(src));
}

void Draw(Bitmap32& dst, int x, int y, const Bitmap32& src, const IntRect& src_rect) {
  Draw(dst, x, y, src, src_rect, dst.BoundsRect(), DrawStyle::Of(src));
}

void Draw(Bitmap32& dst, int x, int y, const Bitmap32& src, const IntRect& src_rect,
          const IntRect& clip, const DrawStyle& style) {
  const IntRect sr = Intersect(src_rect, src.BoundsRect());
  if (sr.empty()) return;
  // Where the clipped source part lands, then clipped by the destination and the caller.
  const int ox = x + (sr.left - src_rect.left);
  const int oy = y + (sr.top - src_rect.top);
  const IntRect area =
      Intersect(Intersect({ox, oy, ox + sr.width(), oy + sr.height()}, dst.BoundsRect()), clip);
  if (area.empty()) return;
  if (style.mode == DrawMode::kBlend && style.master_alpha == 0) return;
  const int sx = sr.left + (area.left - ox);
  const int sy = sr.top + (area.top - oy);
  ParallelRows(area.height(), area.width(), [&](int first, int last) {
    for (int row = first; row < last; ++row) {
      CombineLine(dst.Row(area.top + row) + area.left, src.Row(sy + row) + sx, area.width(),
                  style.mode, style.master_alpha);
    }
  });
}

void StretchDraw(Bitmap32& dst, const IntRect& dst_rect, const Bitmap32& src) {
  StretchDraw(dst, dst_rect, dst.BoundsRect(), src, src.BoundsRect(), DrawStyle::Of(src));
}

void StretchDraw(Bitmap32& dst, const FloatRect& dst_rect, const Bitmap32& src) {
  StretchDraw(dst, RoundRect(dst_rect), src);
}

void StretchDraw(Bitmap32& dst, const IntRect& dst_rect, const Bitmap32& src,
                 const IntRect& src_rect) {
  StretchDraw(dst, dst_rect, dst.BoundsRect(), src, src_rect, DrawStyle::Of(src));
}

void StretchDraw(Bitmap32& dst, const IntRect& dst_rect, const IntRect& clip, const Bitmap32& src,
                 const IntRect& src_rect, const DrawStyle& style) {
  const IntRect sr = Intersect(src_rect, src.BoundsRect());
  if (sr.empty() || dst_rect.empty()) return;
  if (style.mode == DrawMode::kBlend && style.master_alpha == 0) return;
  if (dst_rect.width() == sr.width() && dst_rect.height() == sr.height()) {
    Draw(dst, dst_rect.left, dst_rect.top, src, sr, clip, style);
    return;
  }
  const IntRect area = Intersect(Intersect(dst_rect, dst.BoundsRect()), clip);
  if (area.empty()) return;
  ResampleInto(dst, area, dst_rect, src, sr, style);
}

Bitmap32 Resized(const Bitmap32& src, int width, int height, StretchFilter filter) {
  Bitmap32 out;
  // The opaque stretch writes every pixel of a source that has any; only an empty source leaves
  // the result to its clearing.
  if (src.empty()) {
    out.SetSize(width, height);
  } else {
    out.SetSizeForOverwrite(width, height);
  }
  out.set_draw_mode(src.draw_mode());
  out.set_master_alpha(src.master_alpha());
  out.set_stretch_filter(src.stretch_filter());
  out.set_outer_color(src.outer_color());
  StretchDraw(out, out.BoundsRect(), out.BoundsRect(), src, src.BoundsRect(),
              {DrawMode::kOpaque, 255, filter});
  return out;
}

namespace {

// Input rows first..last-1 that output rows first..last-1 of a stretch from `from` rows to `to`
// rows can read (last exclusive): every filter reaches less than two input steps (the Mitchell
// cubic's support, widened when shrinking) beyond an output row's own span; two rows more cover
// the rounding of the taps.
struct RowSpan {
  int first, last;
};
RowSpan InputRowsFor(int first, int last, int from, int to) {
  const double scale = double(from) / double(to);
  const double reach = 2.0 * std::max(1.0, scale) + 2.0;
  const auto clamp = [from](double row) { return int(std::clamp(row, 0.0, double(from))); };
  return {clamp(std::floor(first * scale - reach)), clamp(std::ceil(last * scale + reach))};
}

// Gives the memory of rows first..last-1 back to the system (the whole pages they hold); they
// read as zero afterwards and must not be read again.
void ReleaseRows(Bitmap32& picture, int first, int last) {
  if (last <= first) return;
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  uintptr_t begin = reinterpret_cast<uintptr_t>(picture.Row(first));
  uintptr_t end = reinterpret_cast<uintptr_t>(picture.Row(last - 1) + picture.width());
  begin = (begin + page - 1) / page * page;
  end = end / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

Bitmap32 ResizedAsRowsCome(Bitmap32& input, int width, int height, StretchFilter filter,
                           const std::function<bool(int rows)>& rows_ready) {
  Bitmap32 out;
  out.SetSizeForOverwrite(width, height);
  out.set_draw_mode(input.draw_mode());
  out.set_master_alpha(input.master_alpha());
  out.set_stretch_filter(input.stretch_filter());
  out.set_outer_color(input.outer_color());
  if (input.empty() || out.empty()) {
    out.Clear(0);
    return out;
  }
  // Output bands of a few rows, so that little input waits for them.
  constexpr int kOutputBand = 16;
  const DrawStyle style{DrawMode::kOpaque, 255, filter};
  int released = 0;
  for (int y = 0; y < height; y += kOutputBand) {
    const int last = std::min(y + kOutputBand, height);
    if (!rows_ready(InputRowsFor(y, last, input.height(), height).last)) break;
    StretchDraw(out, out.BoundsRect(), {0, y, width, last}, input, input.BoundsRect(), style);
    const int still_read = InputRowsFor(last, last + 1, input.height(), height).first;
    ReleaseRows(input, released, still_read);
    released = std::max(released, still_read);
  }
  return out;
}

}  // namespace velmora
