// The PNG writer compresses row bands on their own and joins them into one zlib stream. These
// tests read its files back independently: the chunk layout and checksums by hand, the zlib
// stream with zlib's own inflate, the pixels with libpng's simplified reader.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "imageio/CodecSupport.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using testing::PixelsOf;

// Flat runs, smooth ramps, noise and changing alpha, so that every filter wins some rows and
// the band edges fall in each kind of content.
Bitmap32 MixedPicture(int width, int height) {
  Bitmap32 b(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      Color32 c = 0;
      switch ((y / 7 + x / 50) % 4) {
        case 0:
          c = 0xFF336699;
          break;
        case 1:
          c = MakeColor32(255, x & 255, y & 255, (x + y) & 255);
          break;
        case 2:
          c = state | 0xFF000000u;
          break;
        default:
          c = MakeColor32((x * 3 + y) & 255, 200, (x * 7) & 255, 40);
          break;
      }
      b.SetPixel(x, y, c);
    }
  }
  return b;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Checks the signature, every chunk's checksum and the order IHDR, IDAT..., IEND, and returns
// the IDAT data joined.
std::vector<uint8_t> CheckedImageData(const std::vector<uint8_t>& file) {
  static constexpr uint8_t kSignature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  std::vector<uint8_t> data;
  EXPECT_TRUE(file.size() >= 8 && std::equal(kSignature, kSignature + 8, file.begin()));
  std::vector<std::string> types;
  size_t at = 8;
  while (at + 12 <= file.size()) {
    const uint32_t length = BigEndian32(&file[at]);
    if (at + 12 + length > file.size()) break;
    const uint8_t* type = &file[at + 4];
    EXPECT_EQ(crc32(0, type, 4 + length), BigEndian32(type + 4 + length));
    types.emplace_back(reinterpret_cast<const char*>(type), 4);
    if (types.back() == "IDAT") data.insert(data.end(), type + 4, type + 4 + length);
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size());
  EXPECT_GE(types.size(), 3u);
  EXPECT_EQ(types.front(), "IHDR");
  EXPECT_EQ(types.back(), "IEND");
  for (size_t i = 1; i + 1 < types.size(); ++i) EXPECT_EQ(types[i], "IDAT");
  return data;
}

Bitmap32 ReadBackWithLibpng(const std::vector<uint8_t>& file, bool with_alpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
  EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0, with_alpha);
  image.format = PNG_FORMAT_BGRA;  // the bytes of 0xAARRGGBB in memory
  Bitmap32 back(static_cast<int>(image.width), static_cast<int>(image.height));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, back.Bits(), 0, nullptr));
  return back;
}

TEST(PngWriter, FilesAreStandardAndKeepEveryPixel) {
  struct Case {
    int width, height;
  };
  // One pixel; odd sizes; one column; several bands of rows (the writer's bands hold about
  // a megabyte of rows), including a last band of a single row.
  const Case cases[] = {{1, 1}, {5, 3}, {1, 700}, {1501, 400}, {1000, 525}};
  for (const Case& c : cases) {
    for (const bool with_alpha : {false, true}) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                   (with_alpha ? " RGBA" : " RGB"));
      const Bitmap32 picture = MixedPicture(c.width, c.height);
      SaveOptions options;
      options.png_alpha = with_alpha;
      const std::vector<uint8_t> file = EncodePicture(picture, PictureFormat::kPng, options);

      // zlib checks the stream's structure, its end and its Adler-32 checksum.
      const std::vector<uint8_t> compressed = CheckedImageData(file);
      const size_t line = size_t(c.width) * (with_alpha ? 4 : 3) + 1;
      std::vector<uint8_t> filtered(line * size_t(c.height) + 1);
      uLongf length = filtered.size();
      ASSERT_EQ(uncompress(filtered.data(), &length, compressed.data(), compressed.size()), Z_OK);
      ASSERT_EQ(length, line * size_t(c.height));
      for (int y = 0; y < c.height; ++y) EXPECT_LE(filtered[size_t(y) * line], 4);

      Bitmap32 opaque = picture;
      MakeOpaque(opaque);
      EXPECT_EQ(PixelsOf(ReadBackWithLibpng(file, with_alpha)),
                PixelsOf(with_alpha ? picture : opaque));
      // The program's own reader, which makes pictures opaque, agrees.
      EXPECT_EQ(PixelsOf(DecodePicture(file, PictureFormat::kPng, "back.png")), PixelsOf(opaque));
    }
  }
}

}  // namespace
}  // namespace velmora
