#include "imageio/PngCodec.h"

// libpng reports errors through longjmp (png_longjmp). As in the JPEG codec, the C++ objects
// live in a job owned by the caller, the function that calls setjmp holds nothing that needs
// destroying, and no callback throws.

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "graphics/Error.h"
#include "graphics/Parallel.h"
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
  // Blue, green, red, then alpha or a filler byte: the bitmap's own layout. An alpha channel is
  // made opaque afterwards unless kept.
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
  // Without an alpha channel the filler already made every pixel opaque (tRNS is skipped when
  // the alpha is dropped).
  if (job.alpha == PngAlpha::kDrop && (color_type & PNG_COLOR_MASK_ALPHA)) MakeOpaque(job.out);
  // The chunks after the image data are not needed.
  return true;
}

// Writing. libpng's defaults (adaptive filters, deflate level 6 with the filtered strategy) spend
// about 90 % of a photo's time in deflate's match search. The same adaptively filtered rows at
// level 4 with the default strategy (its hash chains cut from 16 links to 8) are 1.7 to 4 x faster
// on photos and textures and as fast on flat drawings, and their files were measured from 2 %
// smaller (a tiled texture) to 13 % larger (photos) than libpng's, and as small as vips's default
// or smaller (bench/RESULTS.md, PNG writing). The run-length strategy, faster still and as small
// for photos, made a tiled texture 8 x larger: it never finds the repeats of the tile. The rows are
// split into bands that compress on their own, in parallel; that each starts without history left
// the files within 0.3 % of one stream's size. The bands are raw deflate streams ending in a sync
// flush (the last in the final block), joined into the one zlib stream of the IDAT chunks, each
// band a chunk; the checksum is combined from theirs.

// Filtered rows a band holds, in bytes: large enough that starting without history does not
// count, small enough that a picture has bands for every core.
constexpr size_t kBandBytes = size_t{1} << 20;
constexpr int kDeflateLevel = 4;
// Level 4's match search (zlib's table) but for the longest hash chain followed, 16 there.
constexpr int kGoodMatch = 4, kLazyMatch = 4, kNiceMatch = 16, kMaxChain = 8;

constexpr uint8_t kSignature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// Deflate with a 32 KB window, the level flag of levels 2..5; 0x785E is a multiple of 31.
constexpr uint8_t kZlibHeader[] = {0x78, 0x5E};

enum Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };

void PutBigEndian32(uint32_t v, uint8_t* out) noexcept {
  out[0] = uint8_t(v >> 24);
  out[1] = uint8_t(v >> 16);
  out[2] = uint8_t(v >> 8);
  out[3] = uint8_t(v);
}

// A chunk whose data is the parts in order.
void WriteChunk(ByteSink& sink, const char (&type)[5],
                std::initializer_list<std::span<const uint8_t>> parts) {
  size_t size = 0;
  for (auto part : parts) size += part.size();
  uint8_t head[8];
  PutBigEndian32(static_cast<uint32_t>(size), head);
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  for (auto part : parts) crc = crc32_z(crc, part.data(), part.size());
  uint8_t tail[4];
  PutBigEndian32(static_cast<uint32_t>(crc), tail);
  std::vector<std::span<const uint8_t>> pieces{head};
  pieces.insert(pieces.end(), parts.begin(), parts.end());
  pieces.push_back(tail);
  sink.WritePieces(pieces);
}

// One row of the picture as PNG samples: red, green, blue (and alpha).
void PackRow(const Color32* row, int width, bool with_alpha, uint8_t* out) noexcept {
  if (with_alpha) {
    for (int x = 0; x < width; ++x, out += 4) {
      const Color32 c = row[x];
      out[0] = uint8_t(c >> 16);
      out[1] = uint8_t(c >> 8);
      out[2] = uint8_t(c);
      out[3] = uint8_t(c >> 24);
    }
  } else {
    for (int x = 0; x < width; ++x, out += 3) {
      const Color32 c = row[x];
      out[0] = uint8_t(c >> 16);
      out[1] = uint8_t(c >> 8);
      out[2] = uint8_t(c);
    }
  }
}

// Each filter's line from a row of n bytes, bpp a pixel. `row` and `prior` (the row above,
// zeros above the first) have bpp zero bytes before them: the pixel left of the first. Plain
// loops the compiler vectorizes.
using FilterFn = void (*)(const uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n,
                          size_t bpp, uint8_t* __restrict out);

void FilterNone(const uint8_t* __restrict row, const uint8_t* __restrict, size_t n, size_t,
                uint8_t* __restrict out) {
  std::memcpy(out, row, n);
}

void FilterSub(const uint8_t* __restrict row, const uint8_t* __restrict, size_t n, size_t bpp,
               uint8_t* __restrict out) {
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(row[i] - row[i - bpp]);
}

void FilterUp(const uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n, size_t,
              uint8_t* __restrict out) {
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(row[i] - prior[i]);
}

void FilterAverage(const uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n,
                   size_t bpp, uint8_t* __restrict out) {
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(row[i] - ((row[i - bpp] + prior[i]) >> 1));
}

void FilterPaeth(const uint8_t* __restrict row, const uint8_t* __restrict prior, size_t n,
                 size_t bpp, uint8_t* __restrict out) {
  for (size_t i = 0; i < n; ++i) {
    const int16_t a = row[i - bpp];
    const int16_t b = prior[i];
    const int16_t c = prior[i - bpp];
    const int16_t pa = int16_t(std::abs(b - c));
    const int16_t pb = int16_t(std::abs(a - c));
    const int16_t pc = int16_t(std::abs(a + b - 2 * c));
    const int16_t predictor = ((pa <= pb) & (pa <= pc)) ? a : pb <= pc ? b : c;
    out[i] = uint8_t(row[i] - predictor);
  }
}

constexpr FilterFn kFilters[] = {FilterNone, FilterSub, FilterUp, FilterAverage, FilterPaeth};
static_assert(std::size(kFilters) == kFilterCount);

// How well a filter predicted the row: the sum of its bytes' distances from 0 read as signed
// bytes (the usual measure: smaller sums compress better).
uint32_t FilterCost(const uint8_t* __restrict line, size_t n) {
  uint32_t sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t v = line[i];
    const uint8_t minus = uint8_t(-v);
    sum += v < minus ? v : minus;
  }
  return sum;
}

struct Band {
  std::vector<uint8_t> data;  // raw deflate
  uLong adler = 1;            // of the filtered rows
  size_t length = 0;          // filtered bytes
  bool failed = false;        // out of memory, or deflate did not finish
};

// Rows first..last-1 filtered and deflated into band; `final` ends the whole stream.
void CompressBand(const Bitmap32& picture, bool with_alpha, int first, int last, bool final,
                  Band& band) {
  const size_t bpp = with_alpha ? 4 : 3;
  const size_t n = size_t(picture.width()) * bpp;
  // Two packed rows (this one and the one above), each after a pixel of zeros, and one line a
  // filter, each after its filter byte.
  std::vector<uint8_t> scratch(2 * (bpp + n) + kFilterCount * (n + 1));
  uint8_t* row = scratch.data() + bpp;
  uint8_t* prior = row + n + bpp;
  uint8_t* lines[kFilterCount];
  for (int f = 0; f < kFilterCount; ++f) {
    lines[f] = scratch.data() + 2 * (bpp + n) + size_t(f) * (n + 1);
    lines[f][0] = uint8_t(f);
  }
  if (first > 0) PackRow(picture.Row(first - 1), picture.width(), with_alpha, prior);

  z_stream z{};
  if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    band.failed = true;
    return;
  }
  // Half the chain took a sixth off a photo's time for 1 % of its size.
  deflateTune(&z, kGoodMatch, kLazyMatch, kNiceMatch, kMaxChain);
  band.length = size_t(last - first) * (n + 1);
  band.data.resize(deflateBound(&z, band.length) + 16);
  z.next_out = band.data.data();
  z.avail_out = static_cast<uInt>(band.data.size());
  int result = Z_OK;
  for (int y = first; y < last; ++y) {
    PackRow(picture.Row(y), picture.width(), with_alpha, row);
    int best = kNone;
    uint32_t best_cost = UINT32_MAX;
    // Nothing beats a cost of 0 (a row repeating the one above, common in drawn cards), and the
    // first filter wins a tie, so the search stops there.
    for (int f = kNone; f < kFilterCount && best_cost != 0; ++f) {
      kFilters[f](row, prior, n, bpp, lines[f] + 1);
      const uint32_t cost = FilterCost(lines[f] + 1, n);
      if (cost < best_cost) best = f, best_cost = cost;
    }
    band.adler = adler32_z(band.adler, lines[best], n + 1);
    z.next_in = lines[best];
    z.avail_in = static_cast<uInt>(n + 1);
    const bool end = y + 1 == last;
    result = deflate(&z, end ? (final ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH);
    std::swap(row, prior);
  }
  // deflateBound leaves room for everything, so nothing is left over.
  band.failed = z.avail_in != 0 || result != (final ? Z_STREAM_END : Z_OK);
  band.data.resize(band.data.size() - z.avail_out);
  deflateEnd(&z);
}

void WritePngRows(const Bitmap32& picture, bool with_alpha, ByteSink& sink) {
  const size_t line = size_t(picture.width()) * (with_alpha ? 4 : 3) + 1;
  const int rows_per_band = static_cast<int>(std::max<size_t>(1, kBandBytes / line));
  const int band_count = (picture.height() + rows_per_band - 1) / rows_per_band;
  // A few bands a worker at a time, written in order, so the whole file is never held.
  const int group = std::max(1, 2 * WorkerCount());
  std::vector<Band> bands(size_t(std::min(group, band_count)));
  uLong adler = 1;
  for (int start = 0; start < band_count; start += group) {
    const int count = std::min(group, band_count - start);
    ParallelFor(count, [&](int i) {
      const int b = start + i;
      const int first = b * rows_per_band;
      const int last = std::min(picture.height(), first + rows_per_band);
      try {
        CompressBand(picture, with_alpha, first, last, b + 1 == band_count, bands[size_t(i)]);
      } catch (const std::bad_alloc&) {
        bands[size_t(i)].failed = true;
      }
    });
    for (int i = 0; i < count; ++i) {
      Band& band = bands[size_t(i)];
      if (band.failed) throw std::bad_alloc();
      // The zlib header goes before the first band, the checksum after the last.
      const int b = start + i;
      adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
      uint8_t check[4];
      PutBigEndian32(static_cast<uint32_t>(adler), check);
      WriteChunk(sink, "IDAT",
                 {std::span(kZlibHeader).first(b == 0 ? 2 : 0), band.data,
                  std::span<const uint8_t>(check).first(b + 1 == band_count ? 4 : 0)});
      band = Band();
    }
  }
}

}  // namespace

void WritePng(const Bitmap32& picture, bool with_alpha, ByteSink& sink) {
  if (picture.empty()) throw Error("cannot save an empty picture");
  sink.Write(kSignature);
  uint8_t header[13];
  PutBigEndian32(static_cast<uint32_t>(picture.width()), header);
  PutBigEndian32(static_cast<uint32_t>(picture.height()), header + 4);
  header[8] = 8;                             // bits a sample
  header[9] = with_alpha ? 6 : 2;            // RGBA or RGB
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
  WriteChunk(sink, "IHDR", {header});
  WritePngRows(picture, with_alpha, sink);
  WriteChunk(sink, "IEND", {});
}

Bitmap32 ReadPng(ByteSource& source, PngAlpha alpha) {
  Bitmap32 out;
  ReadJob job(source, out, alpha);
  if (!RunDecode(job)) {
    if (job.failed_read) throw Error(job.read_error);
    FailPicture(source.name(), job.message);
  }
  return out;
}

}  // namespace velmora
