// StreamPicture against the whole-picture way it stands for: LoadPicture, the work on the whole
// picture, SavePicture. Fixtures are written by libjpeg itself, so grey and CMYK files are there
// as well as the program's own YCbCr ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LibjpegFile.h"
#include "TestFiles.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A width x height JPEG in the colour space, every sample a different mix of x and y, so a
// row or a band out of place shows.
Bytes LibjpegFile(int width, int height, J_COLOR_SPACE space, int components) {
  return testing::LibjpegFile(width, height, space, components, 90, [=](int y, uint8_t* row) {
    for (size_t i = 0; i < size_t(width) * size_t(components); ++i) {
      row[i] = uint8_t(i * 7 + size_t(y) * 13 + (i * size_t(y)) / 5);
    }
  });
}

// Work that depends on the row alone: colours inverted, the row mirrored, alpha halved.
void InvertAndMirror(Bitmap32& b) {
  for (int y = 0; y < b.height(); ++y) {
    Color32* row = b.Row(y);
    std::reverse(row, row + b.width());
    for (int x = 0; x < b.width(); ++x) row[x] = (row[x] ^ 0x00FFFFFFu) & 0x80FFFFFFu;
  }
}

SaveOptions Quality(int quality) {
  SaveOptions o;
  o.jpeg_quality = quality;
  return o;
}

// What StreamPicture stands for.
Bytes WholePictureWay(const std::string& input, const std::string& output,
                      const SaveOptions& options) {
  Bitmap32 picture = LoadPicture(input);
  InvertAndMirror(picture);
  SavePicture(output, picture, options);
  return ReadBytes(output);
}

TEST(StreamPicture, WritesTheBytesOfTheWholePictureWay) {
  const struct {
    const char* label;
    Bytes jpeg;
  } cases[] = {
      {"1 x 1", LibjpegFile(1, 1, JCS_RGB, 3)},
      {"odd, three bands", LibjpegFile(37, 2 * kStreamBandRows + 3, JCS_RGB, 3)},
      {"one band exactly", LibjpegFile(20, kStreamBandRows, JCS_RGB, 3)},
      {"many bands", LibjpegFile(301, 9 * kStreamBandRows + 17, JCS_RGB, 3)},
      {"grey", LibjpegFile(50, kStreamBandRows + 1, JCS_GRAYSCALE, 1)},
      {"cmyk", LibjpegFile(33, kStreamBandRows + 5, JCS_CMYK, 4)},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    for (int quality : {100, 75}) {
      const std::string in = folder.File("in.jpg");
      WriteBytes(in, c.jpeg);
      const Bytes expected = WholePictureWay(in, folder.File("whole.jpg"), Quality(quality));
      ASSERT_TRUE(StreamPicture(in, folder.File("streamed.jpg"), Quality(quality), InvertAndMirror))
          << c.label;
      EXPECT_EQ(ReadBytes(folder.File("streamed.jpg")), expected) << c.label << " " << quality;
    }
  }
}

// An Exif block saying "turned a quarter" (orientation 6), put after the start marker.
Bytes WithQuarterTurnExif(Bytes jpeg) {
  const Bytes segment = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,    'M', 'M',
                         0,    42,   0, 0,  0,   8,   0,   1,   1, 0x12, 0,   3,
                         0,    0,    0, 1,  0,   6,   0,   0,   0, 0,    0,   0};
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// Pairs that do not stream are left to the caller: nothing written, the input still readable.
TEST(StreamPicture, LeavesOtherPairsToTheWholePictureWay) {
  TempFolder folder;
  const Bytes jpeg = LibjpegFile(40, 30, JCS_RGB, 3);
  WriteBytes(folder.File("photo.jpg"), jpeg);
  WriteBytes(folder.File("turned.jpg"), WithQuarterTurnExif(jpeg));
  ASSERT_EQ(LoadPicture(folder.File("turned.jpg")).width(), 30);  // the Exif block is read
  SavePicture(folder.File("png-inside.jpg"), Bitmap32(4, 4, 0xFF102030), [] {
    SaveOptions o;
    o.format = PictureFormat::kPng;
    return o;
  }());
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"turned.jpg", "out.jpg"},
      {"png-inside.jpg", "out.jpg"},
      {"photo.jpg", "out.png"},
      {"photo.jpg", "out.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(
        StreamPicture(folder.File(c.input), folder.File(c.output), Quality(100), InvertAndMirror))
        << c.input << " -> " << c.output;
    EXPECT_FALSE(std::filesystem::exists(folder.File(c.output))) << c.output;
  }
  EXPECT_EQ(folder.Entries().size(), 3u);
}

// A damaged input fails with LoadPicture's own message, after rows were already encoded, and
// so does failing work; the old output stays as it was and no temporary file is left.
TEST(StreamPicture, FailuresLeaveTheOldFile) {
  TempFolder folder;
  const Bytes jpeg = LibjpegFile(90, 6 * kStreamBandRows, JCS_RGB, 3);
  WriteBytes(folder.File("cut.jpg"), Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() * 2 / 3)));
  WriteBytes(folder.File("whole.jpg"), jpeg);
  const Bytes old = {1, 2, 3};
  WriteBytes(folder.File("out.jpg"), old);
  std::string load_message;
  try {
    LoadPicture(folder.File("cut.jpg"));
  } catch (const Error& e) {
    load_message = e.what();
  }
  ASSERT_NE(load_message.find("truncated"), std::string::npos) << load_message;
  EXPECT_THROW(
      {
        try {
          StreamPicture(folder.File("cut.jpg"), folder.File("out.jpg"), Quality(100),
                        InvertAndMirror);
        } catch (const Error& e) {
          EXPECT_EQ(std::string(e.what()), load_message);
          throw;
        }
      },
      Error);
  int bands = 0;
  const auto fails_late = [&bands](Bitmap32&) {
    if (++bands == 4) throw Error("work failed");
  };
  EXPECT_THROW(
      StreamPicture(folder.File("whole.jpg"), folder.File("out.jpg"), Quality(100), fails_late),
      Error);
  EXPECT_EQ(ReadBytes(folder.File("out.jpg")), old);
  EXPECT_EQ(folder.Entries().size(), 3u);
}

// StreamResize against the whole picture resized: every filter, shrinking and enlarging, input
// and output sizes that split into bands at odd places, so a row drawn before its input came or
// an input row given back too early shows.
TEST(StreamResize, WritesTheBytesOfTheWholePictureResized) {
  const struct {
    int width, height;  // of the input
    IntSize size;
  } cases[] = {
      {1, 1, {3, 2}},
      {97, 3 * kStreamBandRows + 5, {40, 23}},       // shrinking, bands of the input split
      {301, 9 * kStreamBandRows + 17, {150, 293}},   // half size, odd
      {300, 5 * kStreamBandRows, {7, 5}},            // far smaller: wide kernels
      {20, 2 * kStreamBandRows + 1, {57, 301}},      // enlarging
      {64, kStreamBandRows, {64, kStreamBandRows}},  // the same size
  };
  TempFolder folder;
  const std::string in = folder.File("in.jpg");
  for (const auto& c : cases) {
    WriteBytes(in, LibjpegFile(c.width, c.height, JCS_RGB, 3));
    for (StretchFilter filter : {StretchFilter::kNearest, StretchFilter::kLinear,
                                 StretchFilter::kSmoothLinear, StretchFilter::kSpline}) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " to " +
                   std::to_string(c.size.width) + " x " + std::to_string(c.size.height) +
                   ", filter " + std::to_string(int(filter)));
      SavePicture(folder.File("whole.jpg"),
                  Resized(LoadPicture(in), c.size.width, c.size.height, filter), Quality(100));
      ASSERT_TRUE(StreamResize(in, folder.File("streamed.jpg"), Quality(100), c.size, filter));
      EXPECT_EQ(ReadBytes(folder.File("streamed.jpg")), ReadBytes(folder.File("whole.jpg")));
    }
  }
}

// Pairs that do not stream write nothing; a damaged input leaves the old output.
TEST(StreamResize, OtherPairsAndDamagedInputsWriteNothing) {
  TempFolder folder;
  const std::string jpeg = folder.File("in.jpg"), png = folder.File("in.png");
  WriteBytes(jpeg, LibjpegFile(40, 30, JCS_RGB, 3));
  SavePicture(png, LoadPicture(jpeg));
  EXPECT_FALSE(StreamResize(jpeg, folder.File("out.png"), {}, {20, 15}, StretchFilter::kLinear));
  EXPECT_FALSE(StreamResize(png, folder.File("out.jpg"), {}, {20, 15}, StretchFilter::kLinear));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.jpg")));

  Bytes cut = LibjpegFile(200, 3 * kStreamBandRows, JCS_RGB, 3);
  cut.resize(cut.size() / 2);
  WriteBytes(jpeg, cut);
  const std::string out = folder.File("old.jpg");
  WriteBytes(out, {'o', 'l', 'd'});
  EXPECT_THROW(StreamResize(jpeg, out, {}, {100, 96}, StretchFilter::kSpline), Error);
  EXPECT_EQ(ReadBytes(out), (Bytes{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace velmora
