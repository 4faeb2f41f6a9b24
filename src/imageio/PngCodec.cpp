#include "imageio/PngCodec.h"

// libpng reports errors through longjmp (png_longjmp). As in the JPEG codec, the C++ objects
// live in a job owned by the caller, the function that calls setjmp holds nothing that needs
// destroying, and no callback throws.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "graphics/Error.h"
#include "imageio/CodecSupport.h"

namespace velmora {

namespace {

constexpr size_t kMessageBytes = 200;
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 23;  // ancillary chunks
constexpr png_uint_32 kMaxCachedChunks = 1000;

struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[kMessageBytes] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

// Ancillary chunks the reader has no use for (colour management, text, time, layout). They are
// skipped unread, so their faults, which are errors now that benign errors are, cannot refuse a
// picture. tRNS too, unless the alpha is kept.
constexpr png_byte kUnusedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "sTER\0tEXt\0tIME\0zTXt\0";
constexpr png_byte kTransparencyChunk[] = "tRNS";
constexpr int kChunkNameBytes = 5;

// The best deflate can do: a 258-byte match in two bits.
constexpr uint64_t kDeflateBestRatio = 1032;

struct ReadJob : PngJob {
  ReadJob(ByteSource& s, Bitmap32& o, PngAlpha a) : input(s), name(s.name()), out(o), alpha(a) {}
  ~ReadJob() { png_destroy_read_struct(&png, &info, nullptr); }
  SourceReader input;
  const std::string& name;
  Bitmap32& out;
  PngAlpha alpha;
  std::vector<png_bytep> rows;
  bool failed_read = false;  // a read failed with an Error other than running out
  char read_error[kMessageBytes] = "";
};

// No exception may cross libpng; a read error becomes a libpng error with its reason.
void ReadBytes(png_structp png, png_bytep into, size_t n) {
  auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
  size_t got = 0;
  try {
    got = job->input.Read({into, n});
  } catch (const std::exception& e) {
    std::snprintf(job->read_error, sizeof job->read_error, "%s", e.what());
    job->failed_read = true;
  }
  if (job->failed_read) png_error(png, "cannot read");
  if (got < n) png_error(png, "truncated");
}

// The image data inflates to at most kDeflateBestRatio times its size, so the rest of the file
// must hold at least the filtered rows divided by that.
void CheckDataFor(ReadJob& job, png_uint_32 width, png_uint_32 height) {
  const uint64_t row_bits =
      uint64_t{width} * png_get_channels(job.png, job.info) * png_get_bit_depth(job.png, job.info);
  const uint64_t filtered = uint64_t{height} * (1 + (row_bits + 7) / 8);
  CheckCompressedSize(width, height, job.input.left(), filtered / kDeflateBestRatio, job.name);
}

// False after a libpng error; the message is in job.message.
bool RunDecode(ReadJob& job) {
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, Quiet);
  if (!job.png) throw std::bad_alloc();
  job.info = png_create_info_struct(job.png);
  if (!job.info) throw std::bad_alloc();
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_set_read_fn(job.png, &job, ReadBytes);
  // Benign errors would otherwise be warnings: a text chunk too large to hold, for one, would be
  // read through to its claimed end before anything failed.
  png_set_benign_errors(job.png, 0);
  png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks,
                              (sizeof kUnusedChunks - 1) / kChunkNameBytes);
  if (job.alpha == PngAlpha::kDrop) {
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, kTransparencyChunk, 1);
  }
  png_set_chunk_malloc_max(job.png, kMaxChunkBytes);
  png_set_chunk_cache_max(job.png, kMaxCachedChunks);
  png_read_info(job.png, job.info);
  const png_uint_32 width = png_get_image_width(job.png, job.info);
  const png_uint_32 height = png_get_image_height(job.png, job.info);
  CheckDecodedSize(width, height, job.name);
  CheckDataFor(job, width, height);

  const int color_type = png_get_color_type(job.png, job.info);
  const int depth = png_get_bit_depth(job.png, job.info);
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job.png);
  if (color_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job.png);
  if (depth == 16) png_set_scale_16(job.png);
  if (!(color_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(job.png);
  // Blue, green, red, then alpha or a filler byte: the bitmap's own layout. The alpha (from an
  // alpha channel or from tRNS) is made opaque afterwards.
  png_set_bgr(job.png);
  png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  if (png_get_rowbytes(job.png, job.info) != size_t{width} * 4) {
    png_error(job.png, "unsupported PNG pixel layout");
  }
  // Every pixel is written by the time png_read_image returns.
  job.out.SetSizeForOverwrite(static_cast<int>(width), static_cast<int>(height));
  job.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    job.rows[y] = reinterpret_cast<png_bytep>(job.out.Row(static_cast<int>(y)));
  }
  png_read_image(job.png, job.rows.data());
  if (job.alpha == PngAlpha::kDrop) MakeOpaque(job.out);
  // The chunks after the image data are not needed.
  return true;
}

struct WriteJob : PngJob {
  ~WriteJob() { png_destroy_write_struct(&png, &info); }
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
};

void WriteBytes(png_structp png, png_bytep bytes, size_t n) {
  auto* job = static_cast<WriteJob*>(png_get_io_ptr(png));
  try {
    job->out.insert(job->out.end(), bytes, bytes + n);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void NoFlush(png_structp) {}

bool RunEncode(WriteJob& job, const Bitmap32& picture, bool with_alpha) {
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, Quiet);
  if (!job.png) throw std::bad_alloc();
  job.info = png_create_info_struct(job.png);
  if (!job.info) throw std::bad_alloc();
  job.rows.resize(size_t(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    job.rows[y] = reinterpret_cast<png_bytep>(const_cast<Color32*>(picture.Row(y)));
  }
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_set_write_fn(job.png, &job, WriteBytes, NoFlush);
  png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(picture.width()),
               static_cast<png_uint_32>(picture.height()), 8,
               with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(job.png, job.info);
  // The rows are blue, green, red, alpha; without alpha libpng drops the fourth byte.
  png_set_bgr(job.png);
  if (!with_alpha) png_set_filler(job.png, 0, PNG_FILLER_AFTER);
  png_write_image(job.png, job.rows.data());
  png_write_end(job.png, nullptr);
  return true;
}

}  // namespace

Bitmap32 ReadPng(ByteSource& source, PngAlpha alpha) {
  Bitmap32 out;
  ReadJob job(source, out, alpha);
  if (!RunDecode(job)) {
    if (job.failed_read) throw Error(job.read_error);
    FailPicture(source.name(), job.message);
  }
  return out;
}

std::vector<uint8_t> EncodePng(const Bitmap32& picture, bool with_alpha) {
  if (picture.empty()) throw Error("cannot save an empty picture");
  WriteJob job;
  if (!RunEncode(job, picture, with_alpha)) throw Error(std::string("PNG: ") + job.message);
  return std::move(job.out);
}

}  // namespace velmora
