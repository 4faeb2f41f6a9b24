#include "files/ProjectThumbnail.h"

#include <utility>

#include "document/CardDocument.h"
#include "files/ProjectFile.h"
#include "graphics/Draw.h"

namespace velmora {

namespace {

// The card as flattening leaves its picture: the base image's settings, drawn opaque.
void SetFlattenedSettings(Bitmap32& picture) {
  picture.set_draw_mode(DrawMode::kOpaque);
  picture.set_master_alpha(255);
  picture.set_stretch_filter(StretchFilter::kNearest);
}

}  // namespace

// Drawing the card through the view's renderer at the thumbnail's scale instead was measured
// slower: averaging every layer's pixels costs more than blending them at full size.
Bitmap32 ProjectThumbnail(const std::string& path, int size) {
  ProjectRows project(path);
  const IntSize full = project.base_size();
  const IntSize fitted = FittedSize(full.width, full.height, size, size);
  const bool shrinks = fitted.width != full.width || fitted.height != full.height;

  CardDocument doc;
  ApplyProject(doc, std::move(project.contents()));  // the layers, over an empty base image
  Bitmap32 base;
  base.SetSizeForOverwrite(full.width, full.height);
  base.set_outer_color(doc.base_image().outer_color());
  SetFlattenedSettings(base);
  int ready = 0;  // base rows read and flattened
  auto rows_ready = [&](int rows) {
    if (!project.rows_apart()) rows = full.height;  // a compressed base image comes whole
    if (rows > ready) {
      project.ReadBaseRows(ready, rows, base);
      doc.ComposeRowsOver(base, ready, rows);
      ready = rows;
    }
    return true;
  };
  if (!shrinks) {
    rows_ready(full.height);
    return base;
  }
  return ResizedAsRowsCome(base, fitted.width, fitted.height, StretchFilter::kSmoothLinear,
                           rows_ready);
}

}  // namespace velmora
