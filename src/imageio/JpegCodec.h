#pragma once

// JPEG through libjpeg-turbo: grey, YCbCr/RGB and CMYK/YCCK pictures in, baseline YCbCr out.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/ByteSink.h"
#include "imageio/ByteSource.h"
#include "imageio/ExifOrientation.h"

namespace velmora {

// An opaque picture, turned as its Exif orientation says. A stream that ends before the last
// row, or whose scan is cut short by a marker, is an error ("truncated"); a missing end marker
// after complete rows is not.
Bitmap32 ReadJpeg(ByteSource& source);

// The same picture for showing it fitted into `box` (FittedSize): decoded at the smallest scale
// n/8, n = 1..8 (libjpeg's DCT scaling), whose picture still covers the fitted size in both
// directions. `full` receives the size of the picture as shown (sides swapped for a photo that
// is turned a quarter).
Bitmap32 ReadJpegForBox(ByteSource& source, IntSize box, IntSize& full);

// The picture without its alpha, at quality 1..100 (libjpeg's scaling of the standard tables,
// 4:2:0 chroma subsampling, the default accurate integer DCT). Throws Error for another quality.
// Written to the sink as it is encoded; the sink's own exceptions come through unchanged.
void WriteJpeg(const Bitmap32& picture, int quality, ByteSink& sink);

struct JpegDecodeJob;
struct JpegEncodeJob;

// The rows of a JPEG picture as they are decoded, top first, for work that goes band by band
// and never holds the whole picture. The rows are as stored: the caller applies orientation().
// Every check and message is ReadJpeg's; the source must outlive the reader.
class JpegRowReader {
 public:
  explicit JpegRowReader(ByteSource& source);  // reads the header
  ~JpegRowReader();
  int width() const noexcept;
  int height() const noexcept;
  ExifOrientation orientation() const noexcept;
  // The next `count` rows, each width() pixels, one after another from `rows` on.
  void Read(Color32* rows, int count);

 private:
  std::unique_ptr<JpegDecodeJob> job_;
};

// WriteJpeg's stream, given its rows band by band, top first. The file is complete after the
// last row; the sink's own exceptions come through unchanged.
class JpegRowWriter {
 public:
  JpegRowWriter(int width, int height, int quality, ByteSink& sink);
  ~JpegRowWriter();
  // The next `count` rows, each `width` pixels, one after another from `rows` on.
  void Write(const Color32* rows, int count);
  bool complete() const noexcept;

 private:
  std::unique_ptr<JpegEncodeJob> job_;
};

}  // namespace velmora
