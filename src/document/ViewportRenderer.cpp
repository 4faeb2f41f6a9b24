/*
 * Paints the card into view pixels. RenderCard first turns the base image and every visible layer
 * into a list of DrawItems, each with a source bitmap that Source may replace by a cached
 * half-size reduction. It then draws the list in row bands across threads. Frame layers are not
 * items: each one ends a pass, and the frame paints over everything drawn so far. The reduction
 * cache is keyed by layer id, with 0 for the base image. DropStaleEntries forgets the keys of
 * layers that are gone on every render.
 */
#include "document/ViewportRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "document/CardDocument.h"
#include "graphics/Draw.h"
#include "graphics/Parallel.h"
#include "graphics/PixelFilters.h"
#include "graphics/Transform.h"

namespace velmora {
namespace {

// Unlike the plain background colour, the chess squares are written as they are, alpha included.
constexpr Color32 kChessGrey = 0x1FB0B0B0;
constexpr Color32 kChessWhite = 0xFFFFFFFF;

IntRect Offset(const IntRect& r, int dx, int dy) noexcept {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The squares are anchored to view coordinates (view_left and view_top added back), so rendering a
// different area never shifts the pattern. Example: out x 5 with view_left 4 is view x 9, and 9 >>
// 3 = 1.
void FillBackground(Bitmap32& out, const IntRect& rows, int view_left, int view_top,
                    const BackgroundStyle& bg) {
  if (!bg.chess) {
    // The plain colour is always forced opaque.
    out.FillRect(rows, bg.colour | 0xFF000000u);
    return;
  }
  for (int y = rows.top; y < rows.bottom; ++y) {
    Color32* row = out.Row(y);
    // The parity of the 8-pixel row band. A pixel gets grey where the column band's parity matches
    // it.
    const int band_y = ((y + view_top) >> 3) & 1;
    for (int x = rows.left; x < rows.right; ++x) {
      row[x] = (((x + view_left) >> 3) & 1) == band_y ? kChessGrey : kChessWhite;
    }
  }
}

// One picture to draw in a band: what, where (in `out` coordinates), clipped how and in which
// style. Prepared before the bands run, so the bands only read.
struct DrawItem {
  const Bitmap32* source;
  IntRect dest;
  IntRect clip;
  DrawStyle style;
};

}  // namespace

IntRect ViewRectOf(const FloatRect& r, const ViewMapping& m) noexcept {
  // Far-off values are held to a range where the pixel arithmetic cannot overflow.
  auto whole = [](double v) {
    // Non-finite values become 0, and the rest are clamped to ±1e9 before rounding.
    return RoundHalfEvenInt(std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0);
  };
  // The offset is rounded on its own, so scrolling moves the picture without changing it.
  const int left = whole(r.left * m.scale) + whole(m.offset_x);
  const int top = whole(r.top * m.scale) + whole(m.offset_y);
  // The size is rounded apart from the edge. Example: left 10.5 and width 100 at scale 1 give left
  // 10 and right 110, so the layer keeps its 100 pixels.
  return {left, top, left + whole(r.width() * m.scale), top + whole(r.height() * m.scale)};
}

Bitmap32 HalfSize(const Bitmap32& src) {
  Bitmap32 out(src);  // keeps the settings; pixels replaced below
  // Rounded up: 5 pixels give 3, the last covering only one source column.
  const int w = (src.width() + 1) / 2, h = (src.height() + 1) / 2;
  out.SetSize(w, h);
  if (out.empty()) return out;
  const int sw = src.width(), sh = src.height();
  // The work of a row is estimated as four read pixels per output pixel.
  ParallelRows(h, int64_t{w} * 4, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      const Color32* r0 = src.Row(2 * y);
      // On an odd height the last row is paired with itself; the column clamp below does the same
      // for an odd width.
      const Color32* r1 = src.Row(std::min(2 * y + 1, sh - 1));
      Color32* d = out.Row(y);
      for (int x = 0; x < w; ++x) {
        const int x0 = 2 * x, x1 = std::min(2 * x + 1, sw - 1);
        const Color32 p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
        uint32_t sum_a = 0, wc[3] = {0, 0, 0}, pc[3] = {0, 0, 0};
        for (Color32 c : p) {
          const uint32_t a = c >> 24;
          sum_a += a;
          for (int k = 0; k < 3; ++k) {
            const uint32_t v = (c >> (8 * k)) & 0xFF;
            wc[k] += a * v;
            pc[k] += v;
          }
        }
        // The alpha is the rounded mean of the four alphas.
        Color32 result = ((sum_a + 2) / 4) << 24;
        for (int k = 0; k < 3; ++k) {
          // Colours are weighted by alpha so transparent pixels add no colour. Only when all four
          // are transparent is the plain mean used. Example: one opaque red pixel and three
          // transparent ones give red 255 at alpha (255 + 2) / 4 = 64.
          const uint32_t v = sum_a ? (wc[k] + sum_a / 2) / sum_a : (pc[k] + 2) / 4;
          result |= v << (8 * k);
        }
        d[x] = result;
      }
    }
  });
  return out;
}

Bitmap32 FrameUnderlay(const Bitmap32& buffer, const IntRect& frame, IntRect& visible) {
  // An empty frame gives an empty visible part without intersecting.
  visible = frame.empty() ? IntRect{} : Intersect(frame, buffer.BoundsRect());
  if (visible.empty()) return {};
  const double w = frame.width() / 2.0, h = frame.height() / 2.0;
  // Scaled by 10^0.0001 about the frame's centre, then moved so that the visible part starts at
  // the temporary bitmap's origin.
  AffineTransformation t;
  t.Translate(-frame.left, -frame.top);
  t.Translate(-w, -h);
  const double s = std::pow(10.0, 0.0001);
  t.Scale(s, s);
  t.Translate(w, h);
  t.Translate(frame.left - visible.left, frame.top - visible.top);
  t.set_source_rect({std::max(0.0, frame.left - h), std::max(0.0, frame.top - w),
                     std::min<double>(buffer.width(), frame.right + h),
                     std::min<double>(buffer.height(), frame.bottom + w)});
  Bitmap32 under(visible.width(), visible.height());
  // Opaque mode copies the resampled pixels, alpha included, into the fresh bitmap.
  Transform(under, buffer, t, under.BoundsRect(), {DrawMode::kOpaque, 255, StretchFilter::kLinear});
  return under;
}

void PaintFramePreview(Bitmap32& buffer, const IntRect& frame, uint8_t frame_alpha) {
  // A fully transparent preview would change nothing, so no underlay is built.
  if (frame_alpha == 0) return;
  IntRect visible;
  Bitmap32 grey = FrameUnderlay(buffer, frame, visible);
  if (visible.empty()) return;
  MakeGray(grey);
  // Blended at frame_alpha over the visible part; nearest is enough because the grey copy is
  // already 1:1.
  Draw(buffer, visible.left, visible.top, grey, grey.BoundsRect(), buffer.BoundsRect(),
       {DrawMode::kBlend, frame_alpha, StretchFilter::kNearest});
}

const Bitmap32& ViewportRenderer::Source(uint64_t key, uint64_t version, const Bitmap32& full,
                                         const IntRect& dest) {
  // Full size is used when reductions are off, when the picture asks for nearest filtering, or
  // when dest is at least half the picture's size on both sides. Example: 1000 x 800 shown at 400
  // x 300 fails the last test (800 < 1000), so a reduction is looked for.
  if (!use_reductions_ || full.stretch_filter() == StretchFilter::kNearest ||
      (2 * dest.width() >= full.width() && 2 * dest.height() >= full.height())) {
    return full;
  }
  // std::unordered_map keeps references to its elements across insertions. That keeps sources
  // taken earlier in the same render valid while other keys are added.
  Reductions& r = cache_[key];
  // The levels are rebuilt when the picture's version changed or its half size no longer matches
  // the first level.
  if (r.version != version || r.levels.empty() || r.levels[0].width() != (full.width() + 1) / 2 ||
      r.levels[0].height() != (full.height() + 1) / 2) {
    r.levels.clear();
    r.version = version;
  }
  // The smallest reduction still at least as large as the destination.
  const Bitmap32* best = &full;
  // Levels are built lazily. Example: 1000 x 800 at 200 x 150 builds 500 x 400 and 250 x 200, then
  // stops because 125 < 200; 250 x 200 is used.
  for (size_t level = 0;; ++level) {
    if (level == r.levels.size()) {
      const Bitmap32& prev = level == 0 ? full : r.levels[level - 1];
      if ((prev.width() + 1) / 2 < dest.width() || (prev.height() + 1) / 2 < dest.height() ||
          prev.width() <= 1 || prev.height() <= 1) {
        break;
      }
      r.levels.push_back(HalfSize(prev));
      // Reductions are always drawn scaled, so they get the linear filter.
      r.levels.back().set_stretch_filter(StretchFilter::kLinear);
    }
    const Bitmap32& candidate = r.levels[level];
    // Cached levels built for a smaller dest are skipped once they are too small for this one.
    if (candidate.width() < dest.width() || candidate.height() < dest.height()) break;
    best = &candidate;
  }
  return *best;
}

// Every entry is checked against every layer; key 0, the base image, is always kept.
void ViewportRenderer::DropStaleEntries(const CardDocument& doc) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    const uint64_t id = it->first;
    bool alive = id == 0;
    for (int i = 0; !alive && i < doc.LayerCount(); ++i) alive = doc.LayerAt(i).id() == id;
    it = alive ? std::next(it) : cache_.erase(it);
  }
}

void ViewportRenderer::Render(const CardDocument& doc, const ViewMapping& mapping,
                              const IntRect& area, const BackgroundStyle* background,
                              Bitmap32& out) {
  RenderCard(doc, doc.base_image(), mapping, area, background, out, false);
}

// `picture` is both the base and the output. Base_drawn keeps it from being resized and skips the
// base item.
void ViewportRenderer::RenderOverBase(const CardDocument& doc, Bitmap32& picture, int first_row,
                                      int last_row) {
  RenderCard(doc, picture, ViewMapping{}, picture.BoundsRect(), nullptr, picture, true, first_row,
             last_row);
}

void ViewportRenderer::RenderCard(const CardDocument& doc, const Bitmap32& base,
                                  const ViewMapping& mapping, const IntRect& area,
                                  const BackgroundStyle* background, Bitmap32& out,
                                  bool base_drawn, int first_row, int last_row) {
  // Only the Render path sizes out. Every pixel is then covered by the clear, the background or
  // the opaque base.
  if (!base_drawn) out.SetSizeForOverwrite(area.width(), area.height());
  if (out.empty()) return;
  // The default last_row of INT32_MAX is clamped to out's height, meaning all rows.
  first_row = std::clamp(first_row, 0, out.height());
  last_row = std::clamp(last_row, first_row, out.height());
  const bool all_rows = first_row == 0 && last_row == out.height();
  DropStaleEntries(doc);
  // Shifts view coordinates to out coordinates, so view pixel (area.left, area.top) lands at (0,
  // 0).
  const int ox = -area.left, oy = -area.top;
  const IntRect whole = out.BoundsRect();
  const IntRect card =
      Offset(ViewRectOf({0, 0, double(base.width()), double(base.height())}, mapping), ox, oy);
  // Without a background, whatever the base image does not cover is transparent black.
  if (!background && (base.empty() || Intersect(card, whole) != whole)) out.Clear(0);

  // Everything to draw, in order; a frame preview (index into `frames`) splits the work, because
  // it reads what lies below it across band boundaries.
  std::vector<DrawItem> items;
  struct FrameItem {
    size_t before;  // items drawn before it
    IntRect rect;
    FramePainter painter;
  };
  std::vector<FrameItem> frames;
  if (!base.empty() && !base_drawn) {
    const Bitmap32& src = Source(0, doc.base_version(), base, card);
    items.push_back({&src, card, whole, {DrawMode::kOpaque, 255, src.stretch_filter()}});
  }
  const ViewMapping identity;
  for (int i = 0; i < doc.LayerCount(); ++i) {
    const Layer& layer = doc.LayerAt(i);
    if (!layer.visible()) continue;
    // A layer that is not scaled uses the identity mapping: its location is taken as view pixels,
    // with no zoom or scroll offset.
    const IntRect dest =
        Offset(ViewRectOf(layer.location().ToRect(), layer.scaled() ? mapping : identity), ox, oy);
    if (const BitmapLayer* b = layer.AsBitmap()) {
      const IntRect clip = b->cropped() ? Intersect(whole, card) : whole;
      if (Intersect(dest, clip).empty() || b->bitmap().empty()) continue;
      const Bitmap32& src = Source(layer.id(), b->pixels_version(), b->bitmap(), dest);
      DrawStyle style = DrawStyle::Of(b->bitmap());
      // A reduction is smaller than the bitmap's own pixels, so it is always stretched with the
      // linear filter.
      if (&src != &b->bitmap()) style.filter = StretchFilter::kLinear;
      items.push_back({&src, dest, clip, style});
    } else if (layer.AsFrame()->paints_preview() && !Intersect(dest, whole).empty()) {
      // `before` records how many items lie under the frame.
      frames.push_back({items.size(), dest, layer.AsFrame()->painter()});
    }
  }

  // A frame paints across any band of rows: only the whole picture can have one.
  if (!frames.empty() && !all_rows) {
    throw std::logic_error("RenderCard: a card with frame previews is drawn whole");
  }
  // The +1 counts the background fill of each pixel.
  const int64_t work_per_row = int64_t{whole.width()} * int64_t(items.size() + 1);
  auto draw_items = [&](size_t first, size_t last, bool with_background) {
    ParallelRows(last_row - first_row, work_per_row, [&](int y0, int y1) {
      const IntRect band{whole.left, first_row + y0, whole.right, first_row + y1};
      // Only the first pass fills the background, so later passes never paint over a frame.
      if (with_background && background) {
        FillBackground(out, band, area.left, area.top, *background);
      }
      for (size_t k = first; k < last; ++k) {
        const DrawItem& it = items[k];
        StretchDraw(out, it.dest, Intersect(it.clip, band), *it.source, it.source->BoundsRect(),
                    it.style);
      }
    });
  };
  size_t drawn = 0;
  bool first_pass = true;
  // The items under each frame are drawn first, then the frame paints on the whole picture,
  // outside the bands. A frame with no painter gets the grey preview.
  for (const FrameItem& frame : frames) {
    draw_items(drawn, frame.before, first_pass);
    first_pass = false;
    drawn = frame.before;
    if (frame.painter) {
      frame.painter(out, frame.rect);
    } else {
      PaintFramePreview(out, frame.rect, doc.frame_alpha());
    }
  }
  // The items above the last frame. With no frames, this single pass also paints the background.
  draw_items(drawn, items.size(), first_pass);
}

}  // namespace velmora
