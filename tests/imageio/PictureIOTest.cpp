/*
 * Tests for saving and loading pictures, through files and through in-memory bytes: lossless round
 * trips, PNG alpha checked with libpng's simplified reader, JPEG closeness and quality limits,
 * fixed GIF palettes, format detection by extension and signature, error messages, and the JPEG
 * writer's sink failures. The PictureFiles fixture gives each test its own TempFolder, and
 * SaveAndLoad writes a picture there and reads it back through the same path. The helpers build
 * small pictures and SaveOptions that set one field each. LargestChannelDifference measures lossy
 * results.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "TestFiles.h"
#include "graphics/Error.h"
#include "imageio/ColorReduction.h"
#include "imageio/JpegCodec.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using testing::MakeBitmap;
using testing::PixelsOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Eight colours, some half transparent, with an odd width (so rows need padding elsewhere).
Bitmap32 SmallPicture() {
  // The 15 values fill the 5 x 3 picture row by row, and include alpha bytes 0x00, 0x40 and 0x80,
  // so any loss or mixing of alpha shows.
  return MakeBitmap(5, 3,
                    {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x0000FF00, 0xFF0000FF,  //
                     0xFF123456, 0x40654321, 0xFF000000, 0xFFFFFFFF, 0xFF123456,  //
                     0xFFABCDEF, 0xFF0000FF, 0x80FF0000, 0x00FFFFFF, 0xFF000000});
}

// A smooth picture, where JPEG's error stays small.
Bitmap32 SmoothPicture() {
  Bitmap32 b(32, 24);
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      // Each of the last three arguments changes by at most 5 per pixel and stays inside 0..255.
      // At the far corner, x = 31 and y = 23, the last one is 200 - 62 - 23 = 115.
      b.SetPixel(x, y, MakeColor32(255, 40 + 4 * x, 60 + 5 * y, 200 - 2 * x - y));
    }
  }
  return b;
}

Bitmap32 Opaque(Bitmap32 b) {
  for (int y = 0; y < b.height(); ++y) {
    // ORing 0xFF000000 sets the top byte, which is alpha in 0xAARRGGBB, and leaves the colour
    // bytes alone. The parameter is taken by value, so the caller's picture is untouched.
    for (int x = 0; x < b.width(); ++x) b.SetPixel(x, y, b.Pixel(x, y) | 0xFF000000u);
  }
  return b;
}

// Each of these builders starts from default SaveOptions and changes one field, so every other
// setting stays at its default.
SaveOptions Quality(int quality) {
  SaveOptions o;
  o.jpeg_quality = quality;
  return o;
}

SaveOptions Depth(GifDepth depth) {
  SaveOptions o;
  o.gif_depth = depth;
  return o;
}

SaveOptions WithAlpha() {
  SaveOptions o;
  o.png_alpha = true;
  return o;
}

// Compares all four bytes of each pixel, alpha included, and returns the largest absolute
// difference. For example, 0xFF102030 against 0xFF10202A gives 6. It reads b at a's coordinates,
// so both pictures must be the same size.
int LargestChannelDifference(const Bitmap32& a, const Bitmap32& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Color32 p = a.Pixel(x, y), q = b.Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      }
    }
  }
  return worst;
}

class PictureFiles : public ::testing::Test {
 protected:
  Bitmap32 SaveAndLoad(const std::string& name, const Bitmap32& picture,
                       const SaveOptions& options = {}) {
    // Every test has its own folder, so reused names cannot collide across tests.
    const std::string path = folder_.File(name);
    SavePicture(path, picture, options);
    return LoadPicture(path);
  }
  TempFolder folder_;
};

TEST_F(PictureFiles, LosslessWritersGiveThePicturesBack) {
  // BMP keeps alpha; the others drop it (and the reader makes everything but BMP opaque).
  struct Case {
    const char* name;
    SaveOptions options;
    bool keeps_alpha;
  };
  const Case cases[] = {
      {"exact.bmp", {}, true},
      {"rgb.png", {}, false},
      {"rgba.png", WithAlpha(), false},
      {"rgb.tif", {}, false},
      {"auto.gif", Depth(GifDepth::kAuto), false},
  };
  const Bitmap32 picture = SmallPicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap32 back = SaveAndLoad(c.name, picture, c.options);
    // Only BMP is expected back exactly. For the other formats the expected picture is
    // SmallPicture with every alpha byte set to 0xFF.
    EXPECT_EQ(PixelsOf(back), PixelsOf(c.keeps_alpha ? picture : Opaque(picture)));
  }
}

TEST_F(PictureFiles, Rgba32PngStoresTheAlpha) {
  // Read back with libpng's own simplified reader, which keeps alpha.
  const Bitmap32 picture = SmallPicture();
  const auto bytes = EncodePicture(picture, PictureFormat::kPng, WithAlpha());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The header read must succeed and must report an alpha channel before the pixels are read.
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA);
  image.format = PNG_FORMAT_BGRA;  // the bytes of 0xAARRGGBB in memory
  Bitmap32 back(picture.width(), picture.height());
  // A row stride of 0 lets libpng take the stride from the width, which matches Bitmap32's rows of
  // 4-byte pixels.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.Bits(), 0, nullptr));
  EXPECT_EQ(PixelsOf(back), PixelsOf(picture));
  // Byte 25 is IHDR's colour type. It comes after the 8-byte signature, the chunk's length, type,
  // width and height (4 bytes each) and the 1-byte bit depth. A value of 2 means RGB without
  // alpha.
  EXPECT_EQ(EncodePicture(picture, PictureFormat::kPng)[25], 2);  // the default: IHDR type RGB
}

TEST_F(PictureFiles, JpegStaysCloseAtHighQuality) {
  const Bitmap32 picture = SmoothPicture();
  // At quality 95 a smooth picture may differ by at most 6 in any channel.
  EXPECT_LE(LargestChannelDifference(SaveAndLoad("q95.jpg", picture, Quality(95)), picture), 6);
  // Alpha is dropped, not mixed into the colours.
  Bitmap32 transparent = picture;
  for (int x = 0; x < transparent.width(); ++x)
    transparent.SetPixel(x, 0, transparent.Pixel(x, 0) & 0x00FFFFFF);
  EXPECT_LE(LargestChannelDifference(SaveAndLoad("alpha.jpg", transparent, Quality(95)), picture),
            6);
}

TEST_F(PictureFiles, JpegQualityOutsideTheRangeIsRefusedAndWritesNothing) {
  for (int quality : {0, 101}) {
    // Both values are outside the accepted range. The error must come before any file is created,
    // which the empty folder check below confirms.
    EXPECT_THROW(SavePicture(folder_.File("bad.jpg"), SmoothPicture(), Quality(quality)), Error);
  }
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(PictureFiles, FixedGifDepthsUseOnlyTheirPalettes) {
  const Bitmap32 picture = SmoothPicture();
  const std::vector<Color32> two = {0xFF000000, 0xFFFFFFFF};
  const auto sixteen = Vga16Palette();
  const auto halftone = HalftonePalette();
  struct Case {
    GifDepth depth;
    std::vector<Color32> palette;
  };
  const Case cases[] = {{GifDepth::kTwo, two},
                        {GifDepth::kSixteen, {sixteen.begin(), sixteen.end()}},
                        {GifDepth::k256, {halftone.begin(), halftone.end()}}};
  for (const Case& c : cases) {
    // The same file name is reused, so each depth overwrites the previous file.
    const Bitmap32 back = SaveAndLoad("depth.gif", picture, Depth(c.depth));
    ASSERT_EQ(back.width(), picture.width());
    for (Color32 p : PixelsOf(back)) {
      // Every decoded pixel must be one of the palette's exact colours. The message shows the
      // stray colour and the depth.
      ASSERT_NE(std::find(c.palette.begin(), c.palette.end(), p), c.palette.end())
          << std::hex << p << " depth " << int(c.depth);
    }
  }
}

TEST_F(PictureFiles, ExtensionIsMatchedInAnyLetterCase) {
  const Bitmap32 picture = Opaque(SmallPicture());
  for (const char* name : {"a.PNG", "b.Png", "c.TIFF", "d.Bmp"}) {
    SavePicture(folder_.File(name), picture);
    EXPECT_EQ(PixelsOf(LoadPicture(folder_.File(name))), PixelsOf(picture)) << name;
  }
  // The saved bytes prove the format: a PNG signature has 'P' second, and a BMP starts with 'B'.
  EXPECT_EQ(ReadBytes(folder_.File("a.PNG"))[1], 'P');
  EXPECT_EQ(ReadBytes(folder_.File("d.Bmp"))[0], 'B');
}

TEST_F(PictureFiles, SignatureWinsOverTheExtension) {
  const Bitmap32 picture = Opaque(SmallPicture());
  const std::string path = folder_.File("really-a-png.jpg");
  // The .jpg extension is wrong on purpose. The loader must trust the PNG signature instead.
  WriteBytes(path, EncodePicture(picture, PictureFormat::kPng));
  EXPECT_EQ(PixelsOf(LoadPicture(path)), PixelsOf(picture));
  // No known extension, but a known signature.
  const std::string bare = folder_.File("picture");
  WriteBytes(bare, EncodePicture(picture, PictureFormat::kBmp));
  EXPECT_EQ(PixelsOf(LoadPicture(bare)), PixelsOf(picture));
  // Neither: refused.
  const std::string text = folder_.File("notes.txt");
  WriteBytes(text, {'h', 'e', 'l', 'l', 'o'});
  EXPECT_THROW(LoadPicture(text), Error);
}

TEST_F(PictureFiles, DamagedMetafilesFailWithAClearMessage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // This is an 88-byte buffer that carries the signature bytes at 40..43 and record type 1, but
  // every other header field is zero.
  std::vector<uint8_t> emf(88, 0);
  emf[0] = 1;
  emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
  const Case cases[] = {
      {"card.emf", emf, ": damaged EMF header"},
      {"card.wmf", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0}, ": truncated"}};
  for (const Case& c : cases) {
    const std::string path = folder_.File(c.name);
    WriteBytes(path, c.bytes);
    try {
      LoadPicture(path);
      ADD_FAILURE() << c.name << " opened";
    } catch (const Error& e) {
      // The message is the full path followed directly by the reason.
      EXPECT_EQ(std::string(e.what()), path + c.reason);
    }
  }
}

TEST_F(PictureFiles, BmpWithUnusedAlphaOpensOpaqueButStreamsKeepIt) {
  // Many programs write 32-bit BMPs with every fourth byte 0.
  const Bitmap32 clear(3, 2, 0x00336699);
  const auto bytes = EncodePicture(clear, PictureFormat::kBmp);
  const std::string path = folder_.File("zero-alpha.bmp");
  WriteBytes(path, bytes);
  // Loading a file turns the all-zero alpha into 0xFF. Decoding with an explicit format and a
  // label keeps alpha exactly as stored.
  EXPECT_EQ(PixelsOf(LoadPicture(path)), std::vector<Color32>(6, 0xFF336699));
  // A project's layer that is transparent everywhere must stay so.
  EXPECT_EQ(PixelsOf(DecodePicture(bytes, PictureFormat::kBmp, "layer")),
            std::vector<Color32>(6, 0x00336699));
}

TEST(DecodePicture, FindsTheFormatBySignature) {
  const Bitmap32 picture = Opaque(SmallPicture());
  for (PictureFormat f :
       {PictureFormat::kBmp, PictureFormat::kPng, PictureFormat::kGif, PictureFormat::kTiff}) {
    // This DecodePicture overload takes no format, so it must detect each one from the bytes.
    // "stream" is only the label used in messages.
    EXPECT_EQ(PixelsOf(DecodePicture(EncodePicture(picture, f), "stream")), PixelsOf(picture))
        << FormatInfo(f).id;
  }
}

TEST(DecodePicture, GivenFormatIsNotGuessed) {
  const auto png = EncodePicture(SmallPicture(), PictureFormat::kPng);
  try {
    DecodePicture(png, PictureFormat::kBmp, "layer 3");
    ADD_FAILURE() << "decoded";
  } catch (const Error& e) {
    // The format given is trusted, so PNG bytes fail as BMP instead of being detected. The message
    // starts with the label.
    EXPECT_STREQ(e.what(), "layer 3: not a BMP file");
  }
}

TEST(PictureFormats, TableIsConsistent) {
  for (const PictureFormatInfo& info : PictureFormats()) {
    // Every lookup must return the address of the table entry itself, not a copy.
    EXPECT_EQ(&FormatInfo(info.format), &info);
    EXPECT_EQ(FindFormatById(info.id), &info);
    for (std::string_view ext : info.extensions) {
      EXPECT_EQ(FindFormatByFileName("/some.folder/name." + std::string(ext)), &info);
    }
  }
  // Only the last path component's extension counts, so a folder named like a JPEG does not match.
  EXPECT_EQ(FindFormatByFileName("/photos.jpg/readme"), nullptr);
  EXPECT_EQ(FindFormatByFileName("noextension"), nullptr);
}

// The JPEG writer hands its bytes to the sink as it encodes. A sink that fails (a full disk)
// fails the write with its own error, both while the encoder's buffer fills and in the last
// piece.
TEST(WriteJpeg, SinkFailuresComeThroughUnchanged) {
  // The sink throws on the write whose zero-based number equals fail_at_. With -1 nothing ever
  // fails, and writes_ ends as the total number of writes.
  class FailingSink final : public ByteSink {
   public:
    explicit FailingSink(int fail_at) : fail_at_(fail_at) {}
    void Write(std::span<const uint8_t> bytes) override {
      // The post-increment counts the failing write too, before the throw.
      if (writes_++ == fail_at_) throw Error("disk full");
      bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> bytes_;
    int writes_ = 0;

   private:
    int fail_at_;
  };
  // Noise does not compress, so its stream takes several of the encoder's buffers.
  Bitmap32 noisy(700, 500);
  uint32_t state = 1;
  for (int y = 0; y < noisy.height(); ++y) {
    for (int x = 0; x < noisy.width(); ++x) {
      // This is a linear congruential step that wraps modulo 2^32. Its bytes vary enough that JPEG
      // cannot compress them well.
      state = state * 1664525u + 1013904223u;
      noisy.SetPixel(x, y, state | 0xFF000000u);
    }
  }
  for (const Bitmap32& p : {noisy, SmoothPicture()}) {
    FailingSink whole(-1);
    WriteJpeg(p, 100, whole);
    // Decoding the collected bytes shows that the pieces form a complete stream of the right size.
    const Bitmap32 decoded = DecodePicture(whole.bytes_, PictureFormat::kJpeg, "x.jpg");
    EXPECT_EQ(decoded.width(), p.width());
    EXPECT_EQ(decoded.height(), p.height());
    // The sink fails at the first write and at the last. For a stream written in one piece, both
    // are write 0.
    for (int fail_at : {0, whole.writes_ - 1}) {
      FailingSink failing(fail_at);
      try {
        WriteJpeg(p, 100, failing);
        ADD_FAILURE() << "no error at write " << fail_at;
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "disk full");
      }
    }
  }
}

}  // namespace
}  // namespace velmora
