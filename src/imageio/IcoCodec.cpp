/*
 * Reads a Windows icon by scanning its directory, checking that every entry's bytes lie inside the
 * source, and picking one entry. The chosen entry's bytes are decoded as PNG when they start with
 * the PNG signature, otherwise as an icon bitmap.
 */
#include "imageio/IcoCodec.h"

#include <algorithm>
#include <iterator>

#include "imageio/BmpCodec.h"
#include "imageio/CodecSupport.h"
#include "imageio/PngCodec.h"

namespace velmora {

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

struct IconEntry {
  int64_t pixels = 0;
  uint32_t bits = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

// Stored sides are single bytes, so pixels range from 1 to 65536; for example, bytes 0 and 16 give
// 256 * 16 = 4096.
IconEntry ReadEntry(std::span<const uint8_t> bytes, size_t at) {
  // A stored width or height of 0 means 256.
  const int64_t w = bytes[at] ? bytes[at] : 256;
  const int64_t h = bytes[at + 1] ? bytes[at + 1] : 256;
  return {w * h, Le16(bytes, at + 6), Le32(bytes, at + 8), Le32(bytes, at + 12)};
}

}  // namespace

Bitmap32 ReadIco(ByteSource& source) {
  const std::string& name = source.name();
  std::vector<uint8_t> scratch;
  const auto head = source.View(0, std::min<uint64_t>(source.size(), kDirectorySize), scratch);
  if (head.size() < kDirectorySize || Le16(head, 0) != 0 || Le16(head, 2) != kIconType) {
    FailPicture(name, "not an ICO file");
  }
  const size_t count = Le16(head, 4);
  if (count == 0) FailPicture(name, "no image in the ICO file");
  // Count is at most 65535, so the directory size cannot overflow; this check runs before the
  // whole directory is viewed.
  if (kDirectorySize + count * kEntrySize > source.size()) FailPicture(name, "truncated");
  const auto directory = source.View(0, kDirectorySize + count * kEntrySize, scratch);
  IconEntry best;
  for (size_t i = 0; i < count; ++i) {
    const IconEntry e = ReadEntry(directory, kDirectorySize + i * kEntrySize);
    // Written as a subtraction so that offset + size cannot wrap around.
    if (e.size == 0 || e.offset > source.size() || e.size > source.size() - e.offset) {
      FailPicture(name, "truncated");
    }
    // Every entry has at least one pixel, so the first entry always replaces the zeroed default.
    // Strict comparisons keep the earlier entry on ties.
    if (e.pixels > best.pixels || (e.pixels == best.pixels && e.bits > best.bits)) best = e;
  }
  PartSource image(source, best.offset, best.size, name);
  uint8_t magic[sizeof kPngSignature] = {};
  const bool png = image.ReadAt(0, magic) == sizeof magic &&
                   std::equal(std::begin(kPngSignature), std::end(kPngSignature), magic);
  if (!png) return ReadIconDib(image);
  // A PNG entry keeps its alpha until it is drawn over white like a bitmap entry's.
  Bitmap32 picture = ReadPng(image, PngAlpha::kKeep);
  FlattenOntoWhite(picture);
  return picture;
}

}  // namespace velmora
