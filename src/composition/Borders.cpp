#include "composition/Borders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "graphics/Blend.h"
#include "graphics/Error.h"
#include "graphics/Parallel.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

// The band's rows as the tiling from the top-left corner makes them (tile copies are opaque: no
// blending), made once at the result's width: a plain band is one row of its colour, a missing
// pattern one row of zeros. Writing a part of a band row is then one copy.
class BandWriter {
 public:
  BandWriter(const BorderStyle& style, int width) {
    if (!style.ornate || style.pattern.empty()) {
      rows_ = Bitmap32(width, 1, style.ornate ? Color32{0} : style.colour);
      return;
    }
    const Bitmap32& tile = style.pattern;
    rows_ = Bitmap32(width, tile.height());
    for (int y = 0; y < tile.height(); ++y) {
      Color32* row = rows_.Row(y);
      for (int x = 0; x < width; x += tile.width()) {
        std::memcpy(row + x, tile.Row(y),
                    size_t(std::min(tile.width(), width - x)) * sizeof(Color32));
      }
    }
  }

  // Writes the band into [x0, x1) of result row y.
  void operator()(Color32* row, int y, int x0, int x1) const noexcept {
    if (x0 >= x1) return;
    std::memcpy(row + x0, rows_.Row(y % rows_.height()) + x0, size_t(x1 - x0) * sizeof(Color32));
  }

 private:
  Bitmap32 rows_;
};

}  // namespace

void CheckBorderStyle(const BorderStyle& style) {
  if (style.width < kMinBorderWidth || style.width > kMaxBorderWidth) {
    throw Error("border width " + std::to_string(style.width) + " is outside 1 to " +
                std::to_string(kMaxBorderWidth));
  }
  if (style.contour < 0 || style.contour >= style.width) {
    throw Error("contour width " + std::to_string(style.contour) + " is outside 0 to " +
                std::to_string(style.width - 1) + " (less than the border width)");
  }
}

Bitmap32 BorderedPicture(const Bitmap32& picture, const BorderStyle& style, DrawMode mode) {
  CheckBorderStyle(style);
  const int w = style.width, c = style.contour;
  const int pw = picture.width(), ph = picture.height();
  CheckPictureSize(int64_t{pw} + 2 * w, int64_t{ph} + 2 * w, "bordered picture");
  Bitmap32 result;
  result.set_draw_mode(picture.draw_mode());
  result.set_master_alpha(picture.master_alpha());
  result.set_stretch_filter(picture.stretch_filter());
  result.set_outer_color(picture.outer_color());
  result.SetSizeForOverwrite(pw + 2 * w, ph + 2 * w);

  // Every pixel is written once, row by row: band, contour, picture, contour, band.
  const int out_w = result.width();
  const int inner0 = w - c, inner1 = pw + w + c;  // the contour rectangle, both ways
  const BandWriter band(style, out_w);
  const Color32 contour = style.contour_colour;
  ParallelRows(result.height(), out_w, [&](int first, int last) {
    for (int y = first; y < last; ++y) {
      Color32* row = result.Row(y);
      if (y < inner0 || y >= ph + w + c) {
        band(row, y, 0, out_w);
        continue;
      }
      band(row, y, 0, inner0);
      band(row, y, inner1, out_w);
      const bool picture_row = y >= w && y < ph + w;
      if (!picture_row || mode == DrawMode::kBlend) {
        std::fill(row + inner0, row + inner1, contour);
        if (picture_row) BlendLine(row + w, picture.Row(y - w), pw, 255);
        continue;
      }
      std::fill(row + inner0, row + w, contour);
      if (pw > 0) std::memcpy(row + w, picture.Row(y - w), size_t(pw) * sizeof(Color32));
      std::fill(row + w + pw, row + inner1, contour);
    }
  });
  return result;
}

void ApplyBorders(CardDocument& doc, const BorderStyle& style) {
  CheckBorderStyle(style);
  if (!doc.HasCard()) return;
  Layer* selected = doc.selected_layer();
  if (selected && !selected->is_bitmap()) return;
  ApplyBorders(doc, selected ? selected->AsBitmap() : nullptr, style);
}

void ApplyBorders(CardDocument& doc, BitmapLayer* layer, const BorderStyle& style) {
  if (!layer) {
    // The base image is copied, whatever its draw mode says.
    Bitmap32 bordered = BorderedPicture(doc.base_image(), style, DrawMode::kOpaque);
    doc.MutableBaseImage() = std::move(bordered);
    doc.Changed();
    return;
  }
  // Blended at full strength: the layer's opacity stays a setting of the whole bordered layer
  // instead of being mixed into the picture's own pixels.
  Bitmap32 bordered = BorderedPicture(layer->bitmap(), style, layer->bitmap().draw_mode());
  layer->MutableBitmap() = std::move(bordered);
  Location l = layer->location();
  l.right += float(2 * style.width);
  l.bottom += float(2 * style.width);
  layer->set_location(l);
  if (doc.selected_layer() == layer) {
    doc.SelectLayer(nullptr);
    doc.SelectLayer(layer);
  }
  doc.Changed();
}

std::string BorderPatternPath(const std::string& patterns_folder, int n) {
  return patterns_folder + "/pat" + std::to_string(n) + ".bmp";
}

Bitmap32 LoadBorderPattern(const std::string& patterns_folder, int n) {
  const std::string path = BorderPatternPath(patterns_folder, n);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  return LoadPicture(path);
}

}  // namespace velmora
