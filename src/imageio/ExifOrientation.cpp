#include "imageio/ExifOrientation.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr size_t kExifHeader = 6;  // "Exif\0\0"
constexpr size_t kEntryBytes = 12;
constexpr int kTile = 64;

// Shown pixel (x, y) is stored pixel (sx, sy): with `transpose`, (u, v) = (y, x), else (x, y);
// then sx = flip_x ? w - 1 - u : u and sy = flip_y ? h - 1 - v : v (w, h: the stored size).
struct Mapping {
  bool transpose, flip_x, flip_y;
};
constexpr Mapping kMappings[9] = {
    {false, false, false}, {false, false, false}, {false, true, false},
    {false, true, true},   {false, false, true},  {true, false, false},
    {true, false, true},   {true, true, true},    {true, true, false},
};

// Reads the TIFF structure's fields in its own byte order; every read is checked.
class TiffFields {
 public:
  TiffFields(std::span<const uint8_t> tiff, bool big_endian) : tiff_(tiff), big_(big_endian) {}
  bool Has(size_t at, size_t n) const noexcept {
    return at <= tiff_.size() && n <= tiff_.size() - at;
  }
  uint32_t U16(size_t at) const noexcept {
    return big_ ? (tiff_[at] << 8) | tiff_[at + 1] : tiff_[at] | (tiff_[at + 1] << 8);
  }
  uint32_t U32(size_t at) const noexcept {
    return big_ ? (U16(at) << 16) | U16(at + 2) : U16(at) | (U16(at + 2) << 16);
  }

 private:
  std::span<const uint8_t> tiff_;
  bool big_;
};

}  // namespace

ExifOrientation OrientationOfExif(std::span<const uint8_t> app1) noexcept {
  if (app1.size() < kExifHeader + 8 || std::memcmp(app1.data(), "Exif\0\0", kExifHeader) != 0) {
    return 1;
  }
  const auto tiff = app1.subspan(kExifHeader);
  const bool big = tiff[0] == 'M' && tiff[1] == 'M';
  if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
  const TiffFields f(tiff, big);
  if (f.U16(2) != 42) return 1;
  const size_t ifd = f.U32(4);
  if (!f.Has(ifd, 2)) return 1;
  const size_t count = f.U16(ifd);
  for (size_t i = 0; i < count; ++i) {
    const size_t e = ifd + 2 + i * kEntryBytes;
    if (!f.Has(e, kEntryBytes)) return 1;
    if (f.U16(e) != kOrientationTag) continue;
    if (f.U16(e + 2) != kShortType || f.U32(e + 4) != 1) return 1;
    const uint32_t value = f.U16(e + 8);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

Bitmap32 Oriented(Bitmap32 picture, ExifOrientation orientation) {
  if (orientation < 2 || orientation > 8) return picture;
  const Mapping m = kMappings[orientation];
  const int w = picture.width();
  const int h = picture.height();
  Bitmap32 out;
  out.SetSizeForOverwrite(m.transpose ? h : w, m.transpose ? w : h);
  // In tiles, so that the rows read and the rows written both stay in the cache.
  for (int y0 = 0; y0 < out.height(); y0 += kTile) {
    const int y1 = std::min(out.height(), y0 + kTile);
    for (int x0 = 0; x0 < out.width(); x0 += kTile) {
      const int x1 = std::min(out.width(), x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        Color32* row = out.Row(y);
        for (int x = x0; x < x1; ++x) {
          const int u = m.transpose ? y : x;
          const int v = m.transpose ? x : y;
          row[x] = picture.Row(m.flip_y ? h - 1 - v : v)[m.flip_x ? w - 1 - u : u];
        }
      }
    }
  }
  return out;
}

}  // namespace velmora
