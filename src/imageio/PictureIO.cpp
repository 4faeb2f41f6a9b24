#include "imageio/PictureIO.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "imageio/AtomicFile.h"
#include "imageio/ByteSource.h"
#include "imageio/CodecSupport.h"
#include "imageio/JpegCodec.h"

namespace velmora {

namespace {

// "a BMP", "an ICO": the article goes by how the letter is spoken.
std::string WithArticle(std::string_view title) {
  const bool vowel_sound =
      std::string_view("AEFHILMNORSX").find(title.front()) != std::string_view::npos;
  return std::string(vowel_sound ? "an " : "a ") + std::string(title);
}

void CheckDecodable(const PictureFormatInfo& info, ByteSource& source) {
  if (!info.decode) {
    FailPicture(source.name(), "unsupported picture format: " + std::string(info.title));
  }
  if (source.size() == 0) FailPicture(source.name(), "empty file");
  std::vector<uint8_t> scratch;
  if (!info.has_signature(
          source.View(0, std::min<uint64_t>(source.size(), kSignatureBytes), scratch))) {
    FailPicture(source.name(), "not " + WithArticle(info.title) + " file");
  }
}

// A picture within the limits may still not fit in the memory there is; that is the file's
// error too, not the program's.
template <class Read>
Bitmap32 DecodeWith(const PictureFormatInfo& info, ByteSource& source, Read read) {
  try {
    CheckDecodable(info, source);
    return read();
  } catch (const std::bad_alloc&) {
    FailPicture(source.name(), "not enough memory for the picture");
  }
}

Bitmap32 Decode(const PictureFormatInfo& info, ByteSource& source) {
  return DecodeWith(info, source, [&] { return info.decode(source); });
}

// The signature decides when it names a known format, otherwise the extension.
const PictureFormatInfo& FormatOfFile(FileSource& source, const std::string& path) {
  std::vector<uint8_t> scratch;
  const auto head = source.View(0, std::min<uint64_t>(source.size(), kSignatureBytes), scratch);
  const PictureFormatInfo* info = SniffFormat(head);
  if (!info) info = FindFormatByFileName(path);
  if (!info) FailPicture(path, "unsupported picture format");
  return *info;
}

bool AllAlphaZero(const Bitmap32& picture) noexcept {
  const Color32* p = picture.Bits();
  for (size_t i = 0; i < picture.PixelCount(); ++i) {
    if (p[i] >> 24) return false;
  }
  return true;
}

const PictureFormatInfo& FormatForSaving(const std::string& path, const SaveOptions& options) {
  if (options.format) return FormatInfo(*options.format);
  const PictureFormatInfo* info = FindFormatByFileName(path);
  if (!info) FailPicture(path, "no picture format has this file name extension");
  return *info;
}

// A file's 32-bit BMP whose alpha bytes are all 0 was never meant to be invisible.
void OpaqueUnlessMeant(const PictureFormatInfo& info, Bitmap32& picture) noexcept {
  if (info.format == PictureFormat::kBmp && AllAlphaZero(picture)) MakeOpaque(picture);
}

// Bands handed from the decoding thread to the encoding one: a few buffers go round, so memory
// stays at a few bands whatever the picture's size.
class BandRing {
 public:
  static constexpr int kBands = 4;

  explicit BandRing(int width) {
    for (Bitmap32& b : bands_) b.SetSizeForOverwrite(width, kStreamBandRows);
    for (int i = 0; i < kBands; ++i) free_.push_back(i);
  }

  // -1 once the ring is stopped.
  int TakeFree() { return Take(free_); }
  int TakeFull() { return Take(full_); }
  void PutFree(int i) { Put(free_, i); }
  void PutFull(int i) { Put(full_, i); }
  Bitmap32& band(int i) noexcept { return bands_[i]; }

  // Ends the work after a failure on either side: from now on every Take gives -1.
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  int Take(std::vector<int>& list) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !list.empty(); });
    if (stopped_) return -1;
    const int i = list.front();
    list.erase(list.begin());
    return i;
  }
  void Put(std::vector<int>& list, int i) {
    const std::lock_guard lock(mutex_);
    list.push_back(i);
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> free_, full_;  // full_ in the order of the rows
  bool stopped_ = false;
  Bitmap32 bands_[kBands];
};

// Decodes every row into the ring's bands, runs the work on each and hands it on, in order.
void DecodeBands(JpegRowReader& reader, const BandWork& work, BandRing& ring,
                 std::exception_ptr& failure) {
  try {
    for (int y = 0; y < reader.height(); y += kStreamBandRows) {
      const int i = ring.TakeFree();
      if (i < 0) return;
      Bitmap32& band = ring.band(i);
      const int rows = std::min(kStreamBandRows, reader.height() - y);
      if (rows != band.height()) band.SetSizeForOverwrite(reader.width(), rows);
      reader.Read(band.Bits(), rows);
      work(band);
      if (band.width() != reader.width() || band.height() != rows) {
        throw Error("a band's work changed its size");
      }
      ring.PutFull(i);
    }
  } catch (...) {
    failure = std::current_exception();
    ring.Stop();
  }
}

// A failure on either side stops both, and the file is then never committed.
void TranscodeJpeg(JpegRowReader& reader, const BandWork& work, const std::string& output,
                   const SaveOptions& options) {
  AtomicFile file(output);
  JpegRowWriter writer(reader.width(), reader.height(), options.jpeg_quality, file);
  BandRing ring(reader.width());
  std::exception_ptr decode_failure, encode_failure;
  std::thread decoder([&] { DecodeBands(reader, work, ring, decode_failure); });
  try {
    while (!writer.complete()) {
      const int i = ring.TakeFull();
      if (i < 0) break;  // the decoder failed
      writer.Write(ring.band(i).Bits(), ring.band(i).height());
      ring.PutFree(i);
    }
  } catch (...) {
    encode_failure = std::current_exception();
  }
  ring.Stop();
  decoder.join();
  // The reading error comes first: a damaged input is what the user must hear about.
  if (decode_failure) std::rethrow_exception(decode_failure);
  if (encode_failure) std::rethrow_exception(encode_failure);
  file.Commit();
}

// Resized(decoded picture, ...) while the picture is still being decoded.
Bitmap32 ResizeWhileDecoding(JpegRowReader& reader, IntSize size, StretchFilter filter) {
  Bitmap32 input;
  input.SetSizeForOverwrite(reader.width(), reader.height());
  std::mutex mutex;
  std::condition_variable changed;
  int ready = 0;  // rows decoded
  bool failed = false;
  std::exception_ptr failure;
  std::thread decoder([&] {
    try {
      for (int y = 0; y < input.height(); y += kStreamBandRows) {
        const int rows = std::min(kStreamBandRows, input.height() - y);
        reader.Read(input.Row(y), rows);
        const std::lock_guard lock(mutex);
        ready = y + rows;
        changed.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(mutex);
      failure = std::current_exception();
      failed = true;
      changed.notify_all();
    }
  });
  Bitmap32 out;
  try {
    out = ResizedAsRowsCome(input, size.width, size.height, filter, [&](int rows) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return failed || ready >= rows; });
      return !failed;
    });
  } catch (...) {
    decoder.join();
    throw;
  }
  decoder.join();
  if (failure) std::rethrow_exception(failure);
  return out;
}

}  // namespace

Bitmap32 LoadPicture(const std::string& path) {
  FileSource source(path);
  const PictureFormatInfo& info = FormatOfFile(source, path);
  Bitmap32 picture = Decode(info, source);
  OpaqueUnlessMeant(info, picture);
  return picture;
}

ReducedPicture LoadPictureForSize(const std::string& path, int box_width, int box_height) {
  const IntSize box{std::max(1, box_width), std::max(1, box_height)};
  FileSource source(path);
  const PictureFormatInfo& info = FormatOfFile(source, path);
  ReducedPicture result;
  result.picture = DecodeWith(info, source, [&] {
    if (info.decode_for_box) return info.decode_for_box(source, box, result.full);
    Bitmap32 picture = info.decode(source);
    result.full = {picture.width(), picture.height()};
    return picture;
  });
  OpaqueUnlessMeant(info, result.picture);
  return result;
}

Bitmap32 LoadThumbnail(const std::string& path, int box_width, int box_height) {
  ReducedPicture loaded = LoadPictureForSize(path, box_width, box_height);
  const IntSize size = FittedSize(loaded.full.width, loaded.full.height, std::max(1, box_width),
                                  std::max(1, box_height));
  if (loaded.picture.width() == size.width && loaded.picture.height() == size.height) {
    return std::move(loaded.picture);
  }
  return Resized(loaded.picture, size.width, size.height, StretchFilter::kSmoothLinear);
}

Bitmap32 DecodePicture(std::span<const uint8_t> bytes, PictureFormat format,
                       const std::string& name_for_errors) {
  MemorySource source(bytes, name_for_errors);
  return Decode(FormatInfo(format), source);
}

Bitmap32 DecodePicture(std::span<const uint8_t> bytes, const std::string& name_for_errors) {
  if (bytes.empty()) FailPicture(name_for_errors, "empty file");
  const PictureFormatInfo* info = SniffFormat(bytes.first(std::min(bytes.size(), kSignatureBytes)));
  if (!info) FailPicture(name_for_errors, "unsupported picture format");
  MemorySource source(bytes, name_for_errors);
  return Decode(*info, source);
}

void SavePicture(const std::string& path, const Bitmap32& picture, const SaveOptions& options) {
  const PictureFormatInfo& info = FormatForSaving(path, options);
  if (!info.encode) FailPicture(path, "cannot save pictures as " + std::string(info.title));
  if (picture.empty()) FailPicture(path, "cannot save an empty picture");
  try {
    AtomicFile file(path);
    info.encode(picture, options, file);
    file.Commit();
  } catch (const std::bad_alloc&) {
    FailPicture(path, "not enough memory to save the picture");
  }
}

namespace {

// Runs `stream` on the reader of `input` when the pair streams with the bytes of the whole-picture
// way: a JPEG by its signature, stored upright, written as a JPEG. False, having written nothing,
// for any other pair.
bool StreamUprightJpeg(const std::string& input, const std::string& output,
                       const SaveOptions& options,
                       const std::function<void(JpegRowReader&)>& stream) {
  if (FormatForSaving(output, options).format != PictureFormat::kJpeg) return false;
  FileSource source(input);
  const PictureFormatInfo& info = FormatOfFile(source, input);
  if (info.format != PictureFormat::kJpeg) return false;
  try {
    CheckDecodable(info, source);
    JpegRowReader reader(source);
    if (reader.orientation() != 1) return false;
    stream(reader);
  } catch (const std::bad_alloc&) {
    FailPicture(input, "not enough memory for the picture");
  }
  return true;
}

}  // namespace

bool StreamPicture(const std::string& input, const std::string& output, const SaveOptions& options,
                   const BandWork& work) {
  return StreamUprightJpeg(input, output, options, [&](JpegRowReader& reader) {
    TranscodeJpeg(reader, work, output, options);
  });
}

bool StreamResize(const std::string& input, const std::string& output, const SaveOptions& options,
                  IntSize size, StretchFilter filter) {
  return StreamUprightJpeg(input, output, options, [&](JpegRowReader& reader) {
    SavePicture(output, ResizeWhileDecoding(reader, size, filter), options);
  });
}

std::vector<uint8_t> EncodePicture(const Bitmap32& picture, PictureFormat format,
                                   const SaveOptions& options) {
  const PictureFormatInfo& info = FormatInfo(format);
  if (!info.encode) throw Error("cannot save pictures as " + std::string(info.title));
  std::vector<uint8_t> bytes;
  VectorSink sink(bytes);
  info.encode(picture, options, sink);
  return bytes;
}

}  // namespace velmora
