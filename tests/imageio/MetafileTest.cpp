#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <string>
#include <vector>

#include "MetafileFiles.h"
#include "TestFiles.h"
#include "graphics/Error.h"
#include "imageio/IsolatedRun.h"
#include "imageio/MetafileCodec.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using testing::EmfWriter;
using testing::kColorRefBlue;
using testing::kColorRefRed;
using testing::MetaRect;
using testing::WmfPlaceable;
using testing::WmfWriter;
using Bytes = std::vector<uint8_t>;

constexpr Color32 kRed = 0xFFFF0000;
constexpr Color32 kBlue = 0xFF0000FF;
constexpr Color32 kWhite = 0xFFFFFFFF;

struct Probe {
  int x, y;
  Color32 color;
};

struct PictureCase {
  const char* what;
  Bytes bytes;
  PictureFormat format;
  int width, height;
  std::vector<Probe> probes;  // away from edges, where anti-aliasing cannot reach
};

// Pictures at 100 pixels per inch on their reference device: 1016 x 508 hundredths of a
// millimetre are 40 x 20 pixels.
std::vector<PictureCase> PictureCases() {
  std::vector<PictureCase> cases;
  cases.push_back({"EMF, red left half",
                   EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                       .Brush(1, kColorRefRed)
                       .Rectangle({0, 0, 20, 20})
                       .Finish(),
                   PictureFormat::kEmf,
                   40,
                   20,
                   {{5, 10, kRed}, {34, 10, kWhite}}});
  // The drawing covers only the middle; the frame, not the bounds, is the picture.
  cases.push_back({"EMF, drawing smaller than its frame",
                   EmfWriter({10, 5, 29, 14}, {0, 0, 1016, 508})
                       .Brush(1, kColorRefRed)
                       .Rectangle({10, 5, 30, 15})
                       .Finish(),
                   PictureFormat::kEmf,
                   40,
                   20,
                   {{20, 10, kRed}, {4, 10, kWhite}, {35, 10, kWhite}, {20, 2, kWhite}}});
  // A 200-dpi reference device: the same frame is 80 x 40 of its pixels.
  cases.push_back({"EMF, fine reference device",
                   EmfWriter({0, 0, 79, 39}, {0, 0, 1016, 508}, 2000, 254)
                       .Brush(1, kColorRefRed)
                       .Rectangle({0, 0, 40, 40})
                       .Brush(2, kColorRefBlue)
                       .Rectangle({40, 0, 80, 40})
                       .Finish(),
                   PictureFormat::kEmf,
                   80,
                   40,
                   {{20, 20, kRed}, {60, 20, kBlue}}});
  cases.push_back({"EMF without a frame: its bounds",
                   EmfWriter({0, 0, 29, 9}, {0, 0, 0, 0})
                       .Brush(1, kColorRefBlue)
                       .Rectangle({0, 0, 15, 10})
                       .Finish(),
                   PictureFormat::kEmf,
                   30,
                   10,
                   {{5, 5, kBlue}, {25, 5, kWhite}}});
  cases.push_back({"WMF, placeable at 96 units an inch",
                   WmfWriter({0, 0, 40, 20})
                       .Brush(kColorRefRed)
                       .Rectangle({0, 0, 20, 20})
                       .Finish(WmfPlaceable{0, 0, 40, 20, 96}),
                   PictureFormat::kWmf,
                   40,
                   20,
                   {{5, 10, kRed}, {34, 10, kWhite}}});
  // Twips, and a window that does not start at 0.
  cases.push_back({"WMF, placeable in twips",
                   WmfWriter({100, 50, 700, 350})
                       .Brush(kColorRefBlue)
                       .Rectangle({400, 50, 700, 350})
                       .Finish(WmfPlaceable{100, 50, 700, 350, 1440}),
                   PictureFormat::kWmf,
                   40,
                   20,
                   {{30, 10, kBlue}, {5, 10, kWhite}}});
  // Colours that have no SVG name keep their exact values (libwmf names the nearest one).
  cases.push_back({"WMF, colours without a name",
                   WmfWriter({0, 0, 40, 20})
                       .Brush(0x00C08060)
                       .Rectangle({0, 0, 20, 20})
                       .Brush(0x00010203)
                       .Rectangle({20, 0, 40, 20})
                       .Finish(WmfPlaceable{0, 0, 40, 20, 96}),
                   PictureFormat::kWmf,
                   40,
                   20,
                   {{10, 10, 0xFF6080C0}, {30, 10, 0xFF030201}}});
  cases.push_back({"EMF, colours without a name",
                   EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                       .Brush(1, 0x00C08060)
                       .Rectangle({0, 0, 40, 20})
                       .Finish(),
                   PictureFormat::kEmf,
                   40,
                   20,
                   {{20, 10, 0xFF6080C0}}});
  // A polyline is a line, not a shape: nothing inside its bend is filled. Its pen is the
  // default black one.
  cases.push_back({"WMF polyline",
                   WmfWriter({0, 0, 40, 20})
                       .Polyline({{0, 19}, {20, 0}, {39, 19}})
                       .Finish(WmfPlaceable{0, 0, 40, 20, 96}),
                   PictureFormat::kWmf,
                   40,
                   20,
                   {{20, 14, kWhite}}});
  // No placeable header: the drawing fitted to 1024 pixels on its longer side. libwmf's box of
  // the drawing has half a unit of outline all round: 41 x 21 units.
  cases.push_back(
      {"WMF without a size",
       WmfWriter({0, 0, 40, 20}).Brush(kColorRefRed).Rectangle({0, 0, 40, 20}).Finish(std::nullopt),
       PictureFormat::kWmf,
       1024,
       524,
       {{512, 262, kRed}, {100, 100, kRed}}});
  return cases;
}

TEST(MetafileReaders, DrawAtTheFrameSizeOpaqueOnWhite) {
  for (const PictureCase& c : PictureCases()) {
    SCOPED_TRACE(c.what);
    const Bitmap32 picture = DecodePicture(c.bytes, c.format, "test");
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(picture.Pixel(p.x, p.y), p.color) << p.x << ", " << p.y;
    }
    for (size_t i = 0; i < picture.PixelCount(); ++i) {
      ASSERT_EQ(picture.Bits()[i] >> 24, 0xFFu) << "pixel " << i;
    }
  }
}

// What a damaged file is refused with: the name, then the reason.
void ExpectRefused(const Bytes& bytes, PictureFormat format, const std::string& reason) {
  try {
    DecodePicture(bytes, format, "card.mf");
    ADD_FAILURE() << "decoded";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("card.mf: ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
  }
}

Bytes Resized(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

Bytes Patched(Bytes b, size_t at, std::initializer_list<uint8_t> values) {
  for (uint8_t v : values) b.at(at++) = v;
  return b;
}

TEST(MetafileReaders, DamagedFilesGiveClearErrors) {
  const Bytes emf = EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                        .Brush(1, kColorRefRed)
                        .Rectangle({0, 0, 20, 20})
                        .Finish();
  const Bytes wmf = WmfWriter({0, 0, 40, 20})
                        .Brush(kColorRefRed)
                        .Rectangle({0, 0, 20, 20})
                        .Finish(WmfPlaceable{0, 0, 40, 20, 96});
  struct Case {
    const char* what;
    Bytes bytes;
    PictureFormat format;
    const char* reason;
  };
  const Case cases[] = {
      {"EMF header cut short", Resized(emf, 60), PictureFormat::kEmf, "truncated"},
      {"EMF header longer than the file", Patched(emf, 4, {0, 0, 1, 0}), PictureFormat::kEmf,
       "damaged EMF header"},
      // libemf2svg would read the description wherever the header says it is.
      {"EMF description beyond the file", Patched(emf, 64, {79, 0, 0, 0, 23, 0, 0, 0}),
       PictureFormat::kEmf, "damaged EMF header"},
      {"EMF stating no size", EmfWriter({0, 0, -1, -1}, {0, 0, 0, 0}).Finish(), PictureFormat::kEmf,
       "states no size"},
      {"EMF records cut off", Resized(emf, emf.size() - 30), PictureFormat::kEmf,
       "damaged EMF file"},
      // A record claiming more bytes than the file has.
      {"EMF record too long", Patched(emf, 92, {0xF0, 0xFF, 0xFF, 0x7F}), PictureFormat::kEmf,
       "damaged EMF file"},
      {"placeable header cut short", Resized(wmf, 12), PictureFormat::kWmf, "truncated"},
      {"WMF with 0 units an inch", Patched(wmf, 14, {0, 0}), PictureFormat::kWmf, "states no size"},
      {"WMF header garbage", Patched(wmf, 22, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       PictureFormat::kWmf, "damaged WMF header"},
      {"WMF header cut short", Resized(wmf, 22 + 10), PictureFormat::kWmf, "truncated"},
      // libwmf would allocate the stated largest record (here 8 GB) before reading one.
      {"WMF record larger than the file", Patched(wmf, 22 + 12, {0xFF, 0xFF, 0xFF, 0xFF}),
       PictureFormat::kWmf, "damaged WMF header"},
      {"WMF without records", Resized(wmf, 22 + 18), PictureFormat::kWmf, "damaged WMF file"},
      {"WMF records cut off", Resized(wmf, wmf.size() - 10), PictureFormat::kWmf,
       "damaged WMF file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefused(c.bytes, c.format, c.reason);
  }
}

TEST(MetafileReaders, HugeFramesAreDrawnSmallerWithinTheLimits) {
  struct Case {
    double width, height;
    IntSize expected;
  };
  const Case cases[] = {
      {40.4, 19.5, {40, 20}},          // rounded, halves to even
      {0.2, 300, {1, 300}},            // never below 1
      {100000, 100000, {5792, 5792}},  // 2^25 pixels at most
      {64000, 10, {32000, 5}},         // the longest side the picture limits allow
  };
  for (const Case& c : cases) {
    const IntSize size = MetafilePictureSize(c.width, c.height);
    EXPECT_EQ(size.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(size.height, c.expected.height) << c.width << " x " << c.height;
  }
  // A 16000 x 16000 frame from a file of a few dozen bytes opens at the reduced size.
  const Bytes huge = WmfWriter({0, 0, 16000, 16000})
                         .Brush(kColorRefRed)
                         .Rectangle({0, 0, 16000, 16000})
                         .Finish(WmfPlaceable{0, 0, 16000, 16000, 96});
  const Bitmap32 picture = DecodePicture(huge, PictureFormat::kWmf, "huge.wmf");
  EXPECT_EQ(picture.width(), 5792);
  EXPECT_EQ(picture.Pixel(2896, 2896), kRed);
}

TEST(MetafileReaders, OpenByExtensionAndBySignature) {
  testing::TempFolder folder;
  const Bytes emf = EmfWriter({0, 0, 39, 19}, {0, 0, 1016, 508})
                        .Brush(1, kColorRefRed)
                        .Rectangle({0, 0, 20, 20})
                        .Finish();
  // Mixed-case extension; and a metafile misnamed as a JPEG is still read by its signature.
  for (const char* name : {"clip.EMF", "clip.jpg"}) {
    const std::string path = folder.File(name);
    testing::WriteBytes(path, emf);
    const Bitmap32 picture = LoadPicture(path);
    EXPECT_EQ(picture.width(), 40) << name;
    EXPECT_EQ(picture.Pixel(5, 10), kRed) << name;
  }
}

// The drawing's time is bounded: many elements over a large picture draw it smaller.
TEST(MetafileReaders, ComplexDrawingsAreDrawnSmaller) {
  struct Case {
    IntSize size;
    int64_t elements;
    IntSize expected;
  };
  const Case cases[] = {
      {{400, 400}, 2000, {400, 400}},      // clip art
      {{4961, 3508}, 900, {4961, 3508}},   // an A4 page at 300 dpi, 2^34 / 900 pixels
      {{8192, 4096}, 2048, {4096, 2048}},  // four times the budget: half each side
      {{8192, 4096}, int64_t{1} << 40, {1, 1}},
  };
  for (const Case& c : cases) {
    const IntSize drawn = MetafileDrawnSize(c.size, c.elements);
    EXPECT_EQ(drawn, c.expected) << c.size.width << " x " << c.size.height << ", " << c.elements;
  }
  // 2^25 pixels and 600 rectangles, all but one tiny (so the test draws quickly): drawn at
  // about 5466 x 2733, red where the large one is.
  EmfWriter many({0, 0, 8191, 4095}, {0, 0, 208077, 104038});
  many.Brush(1, kColorRefRed).Rectangle({0, 0, 4096, 4096});
  for (int i = 1; i < 600; ++i) many.Rectangle({0, 0, 1, 1});
  const Bitmap32 picture = DecodePicture(many.Finish(), PictureFormat::kEmf, "many.emf");
  EXPECT_LT(picture.width(), 8192);
  EXPECT_LE(double(picture.width()) * picture.height() * 600, double(int64_t{1} << 34));
  EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.01);
  EXPECT_EQ(picture.Pixel(picture.width() / 4, picture.height() / 2), kRed);
  EXPECT_EQ(picture.Pixel(picture.width() * 3 / 4, picture.height() / 2), kWhite);
}

// Thumbnails are drawn straight at the fitted size, and know the picture's own size.
TEST(MetafileReaders, ThumbnailsAreDrawnAtTheFittedSize) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"huge.emf", EmfWriter({0, 0, 15999, 7999}, {0, 0, 406400, 203200})
                       .Brush(1, kColorRefRed)
                       .Rectangle({0, 0, 8000, 8000})
                       .Finish()},
      {"huge.wmf", WmfWriter({0, 0, 16000, 8000})
                       .Brush(kColorRefRed)
                       .Rectangle({0, 0, 8000, 8000})
                       .Finish(WmfPlaceable{0, 0, 16000, 8000, 96})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(c.name);
    testing::WriteBytes(path, c.bytes);
    // 16000 x 8000 is drawn at most at 8192 x 4096, 2^25 pixels.
    const ReducedPicture reduced = LoadPictureForSize(path, 64, 64);
    EXPECT_EQ(reduced.full, (IntSize{8192, 4096}));
    ASSERT_EQ(reduced.picture.width(), 64);
    ASSERT_EQ(reduced.picture.height(), 32);
    EXPECT_EQ(reduced.picture.Pixel(10, 16), kRed);
    EXPECT_EQ(reduced.picture.Pixel(54, 16), kWhite);
    EXPECT_EQ(LoadThumbnail(path, 64, 64).width(), 64);
  }
}

// Fonts need Qt's GUI application, which this test program does not make; asking for one
// without it would abort the program.
TEST(MetafileReaders, TextWithoutTheGuiApplicationIsRefused) {
  const Bytes wmf = WmfWriter({0, 0, 40, 20})
                        .Brush(kColorRefRed)
                        .Text(2, 2, "Hi")
                        .Finish(WmfPlaceable{0, 0, 40, 20, 96});
  ExpectRefused(wmf, PictureFormat::kWmf, "its text cannot be drawn");
}

// ---- The child process ----

IsolationLimits Quick(int wall_milliseconds = 5000) {
  IsolationLimits limits;
  limits.cpu_seconds = 1;
  limits.wall_milliseconds = wall_milliseconds;
  return limits;
}

TEST(IsolatedRun, ReturnsTheOutputOrTheReason) {
  const std::string binary("SVG\0with\xFFnul", 12);
  EXPECT_EQ(RunIsolated([&] { return binary; }, Quick(), "f", "failed"), binary);
  // Longer than a pipe holds at once.
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(RunIsolated([&] { return big; }, Quick(), "f", "failed"), big);

  struct Case {
    const char* what;
    std::function<std::string()> work;
    IsolationLimits limits;
    std::string message;
  };
  IsolationLimits small_output = Quick();
  small_output.max_output = 100;
  const Case cases[] = {
      {"refused", []() -> std::string { throw Error("f: bad header"); }, Quick(), "f: bad header"},
      {"crashed",
       [] {
         raise(SIGSEGV);
         return std::string();
       },
       Quick(), "f: failed"},
      {"other exception", []() -> std::string { throw std::runtime_error("x"); }, Quick(),
       "f: failed"},
      {"endless loop",
       [] {
         volatile int spin = 0;
         for (;;) spin = spin + 1;
         return std::string();
       },
       Quick(), "f: takes too long to read"},
      {"asleep",
       [] {
         sleep(30);
         return std::string();
       },
       Quick(300), "f: takes too long to read"},
      {"too much output", [] { return std::string(1000, 'x'); }, small_output, "f: too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      RunIsolated(c.work, c.limits, "f", "failed");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(IsolatedRun, MemoryBeyondTheLimitIsAnError) {
  IsolationLimits limits = Quick();
  limits.memory_bytes = uint64_t{256} << 20;
  const auto allocate = [](size_t bytes) {
    return [bytes] {
      std::vector<char> block(bytes, 1);
      return std::string(1, block.front());
    };
  };
  EXPECT_THROW(RunIsolated(allocate(size_t{512} << 20), limits, "f", "failed"), Error);
  // The limit counts from what the parent has mapped: a process holding 2 GB still gives its
  // child the whole allowance.
  void* held = mmap(nullptr, size_t{2} << 30, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(held, MAP_FAILED);
  EXPECT_EQ(RunIsolated(allocate(size_t{64} << 20), limits, "f", "failed"), "\x01");
  munmap(held, size_t{2} << 30);
}
#endif

}  // namespace
}  // namespace velmora
