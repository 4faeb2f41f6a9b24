#pragma once

// Small EMF and WMF files written byte by byte from the record layouts, for the tests of the
// metafile readers: solid rectangles on a frame, in the colours the tests look for.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

// Colours as the metafiles store them (COLORREF: 0x00BBGGRR).
inline constexpr uint32_t kColorRefRed = 0x000000FF;
inline constexpr uint32_t kColorRefBlue = 0x00FF0000;

class MetafileBytes {
 public:
  MetafileBytes& U16(uint32_t v) {
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
    return *this;
  }
  MetafileBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  MetafileBytes& Append(const std::vector<uint8_t>& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct MetaRect {
  int32_t left, top, right, bottom;
};

// An EMF drawn in device pixels (the default mapping). Bounds are device pixels, inclusive; the
// frame is in 0.01 mm; the reference device is `device_pixels` wide and high over
// `device_mm` millimetres.
class EmfWriter {
 public:
  EmfWriter(MetaRect bounds, MetaRect frame, int32_t device_pixels = 1000, int32_t device_mm = 254)
      : bounds_(bounds), frame_(frame), device_pixels_(device_pixels), device_mm_(device_mm) {}

  // A solid brush as object `index` (1, 2, ...), selected at once; the pen is the stock null
  // pen, so rectangles have no outline.
  EmfWriter& Brush(uint32_t index, uint32_t colorref) {
    Record(39).U32(index).U32(0).U32(colorref).U32(0);  // EMR_CREATEBRUSHINDIRECT, BS_SOLID
    Record(37).U32(index);                              // EMR_SELECTOBJECT
    Record(37).U32(0x80000008);                         // NULL_PEN
    handles_ = std::max(handles_, index + 1);
    return *this;
  }
  // Right and bottom edges excluded, as GDI fills.
  EmfWriter& Rectangle(MetaRect r) {
    Record(43).U32(r.left).U32(r.top).U32(r.right).U32(r.bottom);  // EMR_RECTANGLE
    return *this;
  }
  // A font `height` pixels high (negative: the character height, GDI's rule), selected.
  EmfWriter& Font(uint32_t index, int32_t height, const std::u16string& face) {
    MetafileBytes& r = Record(82).U32(index);  // EMR_EXTCREATEFONTINDIRECTW
    r.U32(uint32_t(height)).U32(0).U32(0).U32(0).U32(400).U32(0).U32(0);  // ... weight, 8 bytes
    for (size_t i = 0; i < 32; ++i) r.U16(i < face.size() ? face[i] : 0);
    Record(37).U32(index);  // EMR_SELECTOBJECT
    handles_ = std::max(handles_, index + 1);
    return *this;
  }
  // EMR_EXTTEXTOUTW: the text's top left corner at (x, y), 8 pixels a character. `options`
  // are ETO_ flags (0x10, ETO_GLYPH_INDEX: the "characters" are glyphs of the font).
  EmfWriter& Text(int32_t x, int32_t y, const std::u16string& text, uint32_t options = 0) {
    const uint32_t chars_at = 76, padded = uint32_t((text.size() * 2 + 3) / 4 * 4);
    MetafileBytes& r = Record(84).U32(0).U32(0).U32(uint32_t(-1)).U32(uint32_t(-1));
    r.U32(1).U32(0).U32(0);  // GM_COMPATIBLE, no scaling
    r.U32(uint32_t(x)).U32(uint32_t(y)).U32(uint32_t(text.size())).U32(chars_at).U32(options);
    r.U32(0).U32(0).U32(0).U32(0).U32(chars_at + padded);
    for (char16_t c : text) r.U16(c);
    if (text.size() % 2) r.U16(0);
    for (size_t i = 0; i < text.size(); ++i) r.U32(8);
    return *this;
  }
  // Any record, for damaged files.
  EmfWriter& Raw(const std::vector<uint8_t>& record) {
    FixLastSize();
    records_.push_back(record);
    return *this;
  }

  std::vector<uint8_t> Finish() {
    Record(14).U32(0).U32(16).U32(20);  // EMR_EOF
    FixLastSize();
    size_t total = 88;
    for (const auto& r : records_) total += r.size();
    MetafileBytes h;
    h.U32(1).U32(88);
    for (const MetaRect& r : {bounds_, frame_}) {
      h.U32(r.left).U32(r.top).U32(r.right).U32(r.bottom);
    }
    h.U32(0x464D4520).U32(0x10000).U32(uint32_t(total)).U32(uint32_t(records_.size() + 1));
    h.U16(handles_).U16(0).U32(0).U32(0).U32(0);
    h.U32(device_pixels_).U32(device_pixels_).U32(device_mm_).U32(device_mm_);
    for (const auto& r : records_) h.Append(r);
    return h.bytes();
  }

 private:
  // Starts a record of the given type; its size is fixed when the next one starts.
  MetafileBytes& Record(uint32_t type) {
    FixLastSize();
    pending_.emplace();
    pending_->U32(type).U32(0);
    return *pending_;
  }
  void FixLastSize() {
    if (!pending_) return;
    std::vector<uint8_t> r = pending_->bytes();
    const uint32_t size = uint32_t(r.size());
    for (int i = 0; i < 4; ++i) r[4 + i] = uint8_t(size >> (8 * i));
    records_.push_back(r);
    pending_.reset();
  }

  MetaRect bounds_, frame_;
  int32_t device_pixels_, device_mm_;
  uint32_t handles_ = 1;
  std::optional<MetafileBytes> pending_;
  std::vector<std::vector<uint8_t>> records_;
};

// A WMF with its window set to `window`; with `placeable`, the placeable header's bounding box
// (metafile units, `inch` of them per inch) comes first.
struct WmfPlaceable {
  int16_t left, top, right, bottom;
  uint16_t inch;
};

class WmfWriter {
 public:
  explicit WmfWriter(MetaRect window) {
    Record(0x020B).U16(window.top).U16(window.left);  // META_SETWINDOWORG: y, x
    Record(0x020C).U16(window.bottom - window.top).U16(window.right - window.left);  // EXT
  }
  // A solid brush and a null pen, both selected.
  WmfWriter& Brush(uint32_t colorref) {
    Record(0x02FC).U16(0).U32(colorref).U16(0);  // META_CREATEBRUSHINDIRECT
    Record(0x012D).U16(objects_++);              // META_SELECTOBJECT
    Record(0x02FA).U16(5).U16(0).U16(0).U32(0);  // META_CREATEPENINDIRECT, PS_NULL
    Record(0x012D).U16(objects_++);
    return *this;
  }
  WmfWriter& Rectangle(MetaRect r) {
    Record(0x041B).U16(r.bottom).U16(r.right).U16(r.top).U16(r.left);  // META_RECTANGLE
    return *this;
  }

  // META_POLYLINE in the current pen.
  WmfWriter& Polyline(const std::vector<std::pair<int16_t, int16_t>>& points) {
    MetafileBytes& r = Record(0x0325).U16(uint32_t(points.size()));
    for (const auto& [x, y] : points) r.U16(uint16_t(x)).U16(uint16_t(y));
    return *this;
  }
  // META_TEXTOUT: the text's top left corner at (x, y) in the current font.
  WmfWriter& Text(int16_t x, int16_t y, const std::string& text) {
    MetafileBytes& r = Record(0x0521).U16(uint32_t(text.size()));
    std::string padded = text;
    if (padded.size() % 2) padded += '\0';
    for (size_t i = 0; i < padded.size(); i += 2)
      r.U16(uint8_t(padded[i]) | (uint8_t(padded[i + 1]) << 8));
    r.U16(uint16_t(y)).U16(uint16_t(x));
    return *this;
  }

  std::vector<uint8_t> Finish(std::optional<WmfPlaceable> placeable) {
    Record(0x0000);  // META_EOF
    FixLastSize();
    size_t words = 9, largest = 0;
    for (const auto& r : records_) {
      words += r.size() / 2;
      largest = std::max(largest, r.size() / 2);
    }
    MetafileBytes out;
    if (placeable) {
      MetafileBytes p;
      p.U32(0x9AC6CDD7).U16(0).U16(placeable->left).U16(placeable->top);
      p.U16(placeable->right).U16(placeable->bottom).U16(placeable->inch).U32(0);
      uint16_t sum = 0;
      for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(p.bytes()[i] | (p.bytes()[i + 1] << 8));
      out.Append(p.U16(sum).bytes());
    }
    out.U16(1).U16(9).U16(0x0300).U32(uint32_t(words)).U16(objects_).U32(uint32_t(largest)).U16(0);
    for (const auto& r : records_) out.Append(r);
    return out.bytes();
  }

 private:
  MetafileBytes& Record(uint16_t function) {
    FixLastSize();
    pending_.emplace();
    pending_->U32(0).U16(function);
    return *pending_;
  }
  void FixLastSize() {
    if (!pending_) return;
    std::vector<uint8_t> r = pending_->bytes();
    const uint32_t words = uint32_t(r.size() / 2);
    for (int i = 0; i < 4; ++i) r[i] = uint8_t(words >> (8 * i));
    records_.push_back(r);
    pending_.reset();
  }

  uint16_t objects_ = 0;
  std::optional<MetafileBytes> pending_;
  std::vector<std::vector<uint8_t>> records_;
};

}  // namespace velmora::testing
