#pragma once

// A designed picture (a greeting plate, a wizard design, a ready card) built in parts. The ground
// is painted straight onto the picture; every ornament and every line of lettering is painted on
// a layer of its own, with its shadow, and laid on. The pixels each part covers are measured from
// its layer, so a layout is checked against what was really drawn: no ornament touches the
// lettering, and the lettering of a wizard design stays clear of the photo's window.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Lettering.h"
#include "PaintTools.h"

class QPainter;

namespace velmora::content {

class Composition {
 public:
  enum class Kind : uint8_t { kOrnament, kLettering };
  struct Part {
    Kind kind;
    std::string name;
    QRect ink;         // bounds of what it covers, its shadow included; empty: nothing
    QImage coverage;   // its alpha over `ink` (Alpha8)
    bool over_window;  // an ornament laid over the window's edge, kept by the mask
  };
  using Paint = std::function<void(QPainter&)>;

  // A part covers a pixel where its alpha reaches this (about 3 %): fainter shadow tails are not
  // seen.
  static constexpr int kCoverThreshold = 8;

  Composition(int width, int height, QColor fill);

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  QRectF rect() const { return QRectF(image_.rect()); }
  const QImage& image() const { return image_; }

  // Paints under everything by design (paper, washes, a band behind the title). Not a part.
  void PaintGround(const Paint& paint);
  // Lays on an ornament painted by `paint` (antialiased painter, picture coordinates); returns
  // the bounds of what it covers.
  QRect AddOrnament(std::string name, const Paint& paint, const Shadow& shadow = {});
  // An ornament over the photo window's edge (a flower on the corner): the mask keeps it.
  QRect AddOverWindow(std::string name, const Paint& paint, const Shadow& shadow = {});
  // Lays on a line of lettering with its own shadow.
  QRect AddLettering(std::string name, const SetLine& line);
  // Every line of a stack, named "<name> 1", "<name> 2", ...
  QRectF AddLettering(const std::string& name, std::span<const SetLine> lines);

  const std::vector<Part>& parts() const { return parts_; }

  // Wizard designs: the window the photo shows through, and the feathering of its edge in pixels.
  void SetWindow(const QPainterPath& window, int feather);
  const QPainterPath& window() const { return window_; }
  // The design's mask: white keeps the design, black is the window, its edge feathered; the
  // ornaments laid over the window are kept.
  QImage Mask() const;

 private:
  QRect Add(Kind kind, std::string name, const Paint& paint, const Shadow& shadow,
            bool over_window);

  QImage image_;
  std::vector<Part> parts_;
  QPainterPath window_;
  int feather_ = 1;
};

}  // namespace velmora::content
