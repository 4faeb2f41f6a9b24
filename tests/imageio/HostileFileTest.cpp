// Tiny files that declare huge pictures: each must be refused before the picture (or anything
// the codec library would allocate for it) takes memory.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "TestFiles.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SPACE_RESERVED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SPACE_RESERVED 1
#endif
#endif

namespace velmora {
namespace {

using testing::ByteWriter;
using testing::TempFolder;
using testing::WriteBytes;
using Bytes = std::vector<uint8_t>;

// A 64-byte RLE8 BMP of 16384 x 16384 whose stream is only the end of the bitmap.
Bytes RleBmpEndingAtOnce(int32_t w, int32_t h) {
  ByteWriter b;
  const uint32_t offset = 14 + 40 + 8;
  b.Bytes({'B', 'M'}).U32(offset + 2).U32(0).U32(offset);
  b.U32(40).U32(uint32_t(w)).U32(uint32_t(h)).U16(1).U16(8).U32(1).U32(0).U32(0).U32(0).U32(2);
  b.U32(0).U32(0).U32(0x00FFFFFF).Bytes({0, 1});
  return b.bytes();
}

// The encoded JPEG of a small picture with its frame header claiming w x h.
Bytes JpegClaiming(uint16_t w, uint16_t h) {
  Bytes b = EncodePicture(Bitmap32(8, 8, 0xFF336699), PictureFormat::kJpeg);
  for (size_t i = 2; i + 9 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = uint8_t(h >> 8), b[i + 6] = uint8_t(h), b[i + 7] = uint8_t(w >> 8),
            b[i + 8] = uint8_t(w);
      break;
    }
  }
  return b;
}

// A 40-byte GIF whose one image is 16384 x 16384 with seven bytes of LZW data.
Bytes GifClaiming(uint16_t w, uint16_t h) {
  ByteWriter g;
  g.Bytes({'G', 'I', 'F', '8', '9', 'a'}).U16(w).U16(h).U8(0x80).U8(0).U8(0);
  g.Bytes({0, 0, 0, 255, 255, 255});
  g.U8(',').U16(0).U16(0).U16(w).U16(h).U8(0);
  g.U8(2).U8(7).Bytes({0x84, 0x8F, 0xA9, 0xCB, 0xED, 0x0F, 0x63}).U8(0).U8(';');
  return g.bytes();
}

// A GIF of one black pixel at (left, top) on a screen of w x h.
Bytes GifPixelOnScreen(uint16_t w, uint16_t h, uint16_t left, uint16_t top) {
  ByteWriter g;
  g.Bytes({'G', 'I', 'F', '8', '9', 'a'}).U16(w).U16(h).U8(0x80).U8(0).U8(0);
  g.Bytes({0, 0, 0, 255, 255, 255});
  g.U8(',').U16(left).U16(top).U16(1).U16(1).U8(0);
  g.U8(2).U8(2).Bytes({0x44, 0x01}).U8(0).U8(';');
  return g.bytes();
}

// An uncompressed grey TIFF of w x h in one strip whose byte count promises what is not there.
Bytes TiffWithoutData(uint32_t w, uint32_t h) {
  ByteWriter t;
  t.Bytes({'I', 'I', 42, 0}).U32(8).U16(9);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
    t.U16(tag).U16(type).U32(1).U32(value);
  };
  const uint16_t kShort = 3, kLong = 4;
  entry(256, kLong, w);
  entry(257, kLong, h);
  entry(258, kShort, 8);
  entry(259, kShort, 1);
  entry(262, kShort, 1);
  entry(273, kLong, 122);  // the strip starts where the file ends
  entry(277, kShort, 1);
  entry(278, kLong, h);
  entry(279, kLong, w * h);
  t.U32(0);
  return t.bytes();
}

// An LZW grey TIFF of w x h with a strip a row, every strip pointing at the same 4 KB: the strip
// table is honest in size, the data is not.
Bytes TiffStripsSharingData(uint32_t w, uint32_t h) {
  ByteWriter t;
  t.Bytes({'I', 'I', 42, 0}).U32(8).U16(9);
  const uint32_t offsets_at = 8 + 2 + 9 * 12 + 4, counts_at = offsets_at + 4 * h;
  const uint32_t data_at = counts_at + 4 * h, data_bytes = 4096;
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    t.U16(tag).U16(type).U32(count).U32(value);
  };
  const uint16_t kShort = 3, kLong = 4;
  entry(256, kLong, 1, w);
  entry(257, kLong, 1, h);
  entry(258, kShort, 1, 8);
  entry(259, kShort, 1, 5);
  entry(262, kShort, 1, 1);
  entry(273, kLong, h, offsets_at);
  entry(277, kShort, 1, 1);
  entry(278, kLong, 1, 1);
  entry(279, kLong, h, counts_at);
  t.U32(0);
  for (uint32_t i = 0; i < h; ++i) t.U32(data_at);
  for (uint32_t i = 0; i < h; ++i) t.U32(data_bytes);
  t.Bytes(Bytes(data_bytes, 0));
  return t.bytes();
}

uint32_t Crc(const Bytes& b, size_t from, size_t n);

void PngChunk(ByteWriter& png, const char type[4], const Bytes& data, uint32_t length) {
  Bytes chunk{uint8_t(type[0]), uint8_t(type[1]), uint8_t(type[2]), uint8_t(type[3])};
  chunk.insert(chunk.end(), data.begin(), data.end());
  png.U8(length >> 24).U8(length >> 16).U8(length >> 8).U8(length).Bytes(chunk);
  const uint32_t crc = Crc(chunk, 0, chunk.size());
  png.U8(crc >> 24).U8(crc >> 16).U8(crc >> 8).U8(crc);
}

uint32_t Crc(const Bytes& b, size_t from, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < from + n; ++i) {
    c ^= b[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

Bytes BigEndian(std::initializer_list<uint32_t> words) {
  Bytes b;
  for (uint32_t v : words)
    b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  return b;
}

// A PNG of w x h (8-bit RGB) with a text chunk claiming `text_length` bytes right after its
// header, then a few bytes of image data.
Bytes PngWithText(uint32_t w, uint32_t h, uint32_t text_length) {
  ByteWriter png;
  png.Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  Bytes ihdr = BigEndian({w, h});
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PngChunk(png, "IHDR", ihdr, 13);
  PngChunk(png, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'}, text_length);
  PngChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0, 0, 0, 0, 1}, 8);
  return png.bytes();
}

// The JPEG of a noisy 64 x 64 picture with its scan cut in the middle and the file then ended
// by an end marker, as a broken transfer or a careless repair leaves it.
Bytes JpegScanCutAndEnded() {
  Bitmap32 noise(64, 64);
  uint32_t seed = 12345;
  for (size_t i = 0; i < noise.PixelCount(); ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.Bits()[i] = 0xFF000000u | (seed >> 8);
  }
  Bytes b = EncodePicture(noise, PictureFormat::kJpeg);
  b.resize(b.size() / 2);
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

struct HostileCase {
  const char* label;
  const char* extension;
  std::function<Bytes()> bytes;
  const char* reason;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

const char kTooLittle[] = "truncated: too little data for a ";

const HostileCase kHostileCases[] = {
    {"rle_bmp_64_bytes", "bmp", [] { return RleBmpEndingAtOnce(16384, 16384); },
     "truncated: too little data for a 16384 x 16384 picture"},
    {"jpeg_header_16000", "jpg", [] { return JpegClaiming(16000, 16000); },
     "truncated: too little data for a 16000 x 16000 picture"},
    {"gif_40_bytes", "gif", [] { return GifClaiming(16384, 16384); },
     "truncated: too little data for a 16384 x 16384 picture"},
    {"gif_pixel_on_huge_screen", "gif", [] { return GifPixelOnScreen(16000, 16000, 0, 0); },
     "GIF screen far larger than its picture"},
    {"gif_pixel_placed_far_out", "gif", [] { return GifPixelOnScreen(24, 16, 15360, 10240); },
     "GIF screen far larger than its picture"},
    {"tiff_without_data", "tif", [] { return TiffWithoutData(16000, 16000); },
     "truncated: too little data for a 16000 x 16000 picture"},
    {"tiff_strips_sharing_data", "tif", [] { return TiffStripsSharingData(16000, 16000); },
     "truncated: too little data for a 16000 x 16000 picture"},
    {"png_header_16000", "png", [] { return PngWithText(16000, 16000, 10); }, kTooLittle},
    {"png_text_2_gb", "png", [] { return PngWithText(1, 1, 0x7FFFFFF0u); }, "too large"},
    {"jpeg_scan_cut_then_ended", "jpg", JpegScanCutAndEnded, "truncated"},
};

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefusedBeforeThePictureIsAllocated) {
  const HostileCase& c = GetParam();
  try {
    DecodePicture(c.bytes(), "hostile");
    ADD_FAILURE() << "decoded";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

// The address space a child may use beyond what it has: far below any of the declared pictures
// (256 MB to 1 GB), far above what reading the headers takes.
constexpr rlim_t kHeadroom = rlim_t{96} << 20;

rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * rlim_t(sysconf(_SC_PAGESIZE));
}

enum ChildResult : int { kRefusedRightly = 0, kDecoded, kOtherMessage, kOutOfMemory, kOther };

// Loads the file as a thumbnail in a child whose address space is limited and tells how that
// ended; a crash fails the test.
ChildResult LoadUnderMemoryLimit(const std::string& path, const std::string& reason) {
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t limit = AddressSpaceInUse() + kHeadroom;
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    int code = kOther;
    try {
      LoadThumbnail(path, 128, 128);
      code = kDecoded;
    } catch (const Error& e) {
      code =
          std::string(e.what()).find(reason) != std::string::npos ? kRefusedRightly : kOtherMessage;
    } catch (const std::bad_alloc&) {
      code = kOutOfMemory;
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return kOther;
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  return WIFEXITED(status) ? ChildResult(WEXITSTATUS(status)) : kOther;
}

// Loading the file under a tight memory limit must end with the reader's own message, never
// with running out of memory or a crash.
TEST_P(HostileFile, LoadsUnderATightMemoryLimit) {
#ifdef VELMORA_ADDRESS_SPACE_RESERVED
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  const HostileCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File(std::string("hostile.") + c.extension);
  WriteBytes(path, c.bytes());
  EXPECT_EQ(LoadUnderMemoryLimit(path, c.reason), kRefusedRightly)
      << "1 decoded, 2 another message, 3 out of memory";
}

// A small photo followed by 2 GB of holes is read as far as the photo goes, never whole.
TEST(HostileFile, HugeSparseFileIsNotReadWhole) {
#ifdef VELMORA_ADDRESS_SPACE_RESERVED
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  TempFolder folder;
  const std::string path = folder.File("sparse.jpg");
  WriteBytes(path, EncodePicture(Bitmap32(64, 64, 0xFF336699), PictureFormat::kJpeg));
  ASSERT_EQ(truncate(path.c_str(), off_t{2} << 30), 0);
  EXPECT_EQ(LoadUnderMemoryLimit(path, ""), kDecoded);
}

INSTANTIATE_TEST_SUITE_P(TinyFiles, HostileFile, ::testing::ValuesIn(kHostileCases),
                         [](const auto& test) { return std::string(test.param.label); });

// The limits are the formats' best compression, not a guess at a usual ratio: an RLE bitmap
// whose every row is blank takes two bytes a row, and a picture of a photo's size from such a
// 8 KB file still opens.
TEST(HostileFile, HugePictureThatTheFileReallyHoldsOpens) {
  const int w = 6000, h = 4000;
  ByteWriter b;
  const uint32_t offset = 14 + 40 + 8;
  const uint32_t data = 2 * h;
  b.Bytes({'B', 'M'}).U32(offset + data).U32(0).U32(offset);
  b.U32(40).U32(w).U32(h).U16(1).U16(8).U32(1).U32(data).U32(0).U32(0).U32(2);
  b.U32(0).U32(0x00204080).U32(0x00FFFFFF);
  for (int y = 0; y < h - 1; ++y) b.Bytes({0, 0});
  b.Bytes({0, 1});
  const Bitmap32 picture = DecodePicture(b.bytes(), PictureFormat::kBmp, "big.bmp");
  EXPECT_EQ(picture.width(), w);
  EXPECT_EQ(picture.height(), h);
  EXPECT_EQ(picture.Pixel(w - 1, h - 1), 0xFF204080u);

  // A GIF's screen with a generous white margin round a small image still opens.
  const Bitmap32 screen = DecodePicture(GifPixelOnScreen(2048, 2048, 100, 100), "margin.gif");
  EXPECT_EQ(screen.width(), 2048);
  EXPECT_EQ(screen.Pixel(100, 100), 0xFF000000u);
  EXPECT_EQ(screen.Pixel(2047, 2047), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace velmora
