#include "imageio/JpegCodec.h"

// libjpeg reports errors through longjmp. Each job below keeps every C++ object that must be
// destroyed outside the function that calls setjmp, and no callback throws, so a longjmp never
// skips a destructor.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

#include "graphics/Error.h"
#include "imageio/CodecSupport.h"
#include "imageio/ExifOrientation.h"

namespace velmora {

namespace {

// A progressive stream may repeat scans without limit, each costing a pass over the picture;
// real files use about ten.
constexpr int kMaxScans = 500;
constexpr int kRowsPerCall = 16;
constexpr size_t kInputChunk = size_t{1} << 16;
// The least a block can take: a Huffman-coded sequential scan spends at least one bit on its DC
// difference and one on its end of block; a progressive file at least one bit on its first DC
// scan. Arithmetic coding has no useful lower bound.
constexpr uint64_t kSequentialBitsPerBlock = 2;
constexpr uint64_t kProgressiveBitsPerBlock = 1;
constexpr uint8_t kFakeEnd[] = {0xFF, JPEG_EOI};
constexpr size_t kFirstOutputBytes = size_t{1} << 16;

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";
};

[[noreturn]] void Abort(j_common_ptr cinfo, const char* message) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  std::snprintf(errors->message, sizeof errors->message, "%s", message);
  std::longjmp(errors->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  Abort(cinfo, text);
}

// Warnings are ignored, except missing data: libjpeg would fill the rest of the picture with grey
// and call it success, both when the file ends and when a scan is cut short by the next marker.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) Abort(cinfo, "truncated");
  if (cinfo->err->msg_code == JWRN_HIT_MARKER) Abort(cinfo, "truncated: a scan ends early");
}

void Quiet(j_common_ptr) {}

void InstallErrors(JpegErrors& errors) {
  jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.emit_message = OnMessage;
  errors.pub.output_message = Quiet;
}

void LimitScans(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    Abort(cinfo, "too many scans");
  }
}

// The compressed bytes come from the source a chunk at a time. libjpeg calls these from C, so
// they catch every exception and turn it into a libjpeg error.
struct ChunkedInput {
  jpeg_source_mgr pub;
  SourceReader* reader = nullptr;
  char read_error[JMSG_LENGTH_MAX] = "";
};

struct DecodeJob {
  DecodeJob(ByteSource& s, Bitmap32& o) : reader(s), name(s.name()), out(o) {}
  DecodeJob(ByteSource& s, Bitmap32& o, IntSize fit)
      : reader(s), name(s.name()), out(o), box(fit) {}
  ~DecodeJob() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  jpeg_decompress_struct cinfo{};
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  ChunkedInput input;
  bool created = false;
  SourceReader reader;
  const std::string& name;
  Bitmap32& out;
  std::optional<IntSize> box;  // decode reduced for this box
  IntSize full;                // as shown, after the Exif orientation
  ExifOrientation orientation = 1;
  std::vector<uint8_t> cmyk_row;
};

void StartInput(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  auto* in = reinterpret_cast<ChunkedInput*>(cinfo->src);
  std::span<const uint8_t> chunk;
  try {
    chunk = in->reader->TakeSome(kInputChunk);
  } catch (const std::exception& e) {
    std::snprintf(in->read_error, sizeof in->read_error, "%s", e.what());
  }
  if (in->read_error[0]) Abort(reinterpret_cast<j_common_ptr>(cinfo), in->read_error);
  if (chunk.empty()) {
    // As libjpeg's own sources do: warn (which OnMessage makes an error) and end the stream.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    chunk = kFakeEnd;
  }
  in->pub.next_input_byte = chunk.data();
  in->pub.bytes_in_buffer = chunk.size();
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  auto* in = reinterpret_cast<ChunkedInput*>(cinfo->src);
  if (count <= 0) return;
  const auto n = static_cast<size_t>(count);
  if (n <= in->pub.bytes_in_buffer) {
    in->pub.next_input_byte += n;
    in->pub.bytes_in_buffer -= n;
    return;
  }
  in->reader->Skip(n - in->pub.bytes_in_buffer);
  in->pub.bytes_in_buffer = 0;
}

void EndInput(j_decompress_ptr) {}

void UseChunkedInput(DecodeJob& job) {
  ChunkedInput& in = job.input;
  in.reader = &job.reader;
  in.pub.next_input_byte = nullptr;
  in.pub.bytes_in_buffer = 0;
  in.pub.init_source = StartInput;
  in.pub.fill_input_buffer = FillInput;
  in.pub.skip_input_data = SkipInput;
  in.pub.resync_to_restart = jpeg_resync_to_restart;
  in.pub.term_source = EndInput;
  job.cinfo.src = &in.pub;
}

// Bytes not yet taken by libjpeg: what the scans still have to come from.
uint64_t BytesLeft(const DecodeJob& job) {
  return job.reader.left() + job.input.pub.bytes_in_buffer;
}

// Every block of every component needs a few bits, so a file too small for its blocks is
// refused before libjpeg allocates anything for them.
void CheckDataForBlocks(DecodeJob& job) {
  const jpeg_decompress_struct& cinfo = job.cinfo;
  if (cinfo.arith_code) return;
  uint64_t blocks = 0;
  for (int c = 0; c < cinfo.num_components; ++c) {
    blocks += uint64_t{cinfo.comp_info[c].width_in_blocks} * cinfo.comp_info[c].height_in_blocks;
  }
  const uint64_t bits =
      blocks * (cinfo.progressive_mode ? kProgressiveBitsPerBlock : kSequentialBitsPerBlock);
  CheckCompressedSize(cinfo.image_width, cinfo.image_height, BytesLeft(job), bits / 8, job.name);
}

ExifOrientation OrientationOf(const jpeg_decompress_struct& cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
    if (m->marker == JPEG_APP0 + 1) {
      const ExifOrientation o = OrientationOfExif({m->data, m->data_length});
      if (o != 1) return o;
    }
  }
  return 1;
}

// Adobe's CMYK files store the inks inverted (255 = no ink); without its marker they are stored
// as they are.
void CmykRowToPixels(const uint8_t* src, Color32* dst, int width, bool inverted) noexcept {
  const uint32_t flip = inverted ? 0 : 255;
  for (int x = 0; x < width; ++x, src += 4) {
    const uint32_t k = src[3] ^ flip;
    const uint32_t r = ((src[0] ^ flip) * k + 127) / 255;
    const uint32_t g = ((src[1] ^ flip) * k + 127) / 255;
    const uint32_t b = ((src[2] ^ flip) * k + 127) / 255;
    dst[x] = MakeColor32(255, r, g, b);
  }
}

// The smallest n/8 whose output still covers the picture fitted into the box. The output sizes
// are libjpeg's own (it rounds each side up), so the choice holds for what it will decode. A
// photo to be turned a quarter is fitted, as stored, into the box turned the same way.
void ChooseScale(jpeg_decompress_struct& cinfo, IntSize box, ExifOrientation orientation) {
  if (SwapsSides(orientation)) std::swap(box.width, box.height);
  const IntSize wanted = FittedSize(static_cast<int>(cinfo.image_width),
                                    static_cast<int>(cinfo.image_height), box.width, box.height);
  cinfo.scale_denom = 8;
  for (unsigned n = 1; n <= 8; ++n) {
    cinfo.scale_num = n;
    jpeg_calc_output_dimensions(&cinfo);
    if (int(cinfo.output_width) >= wanted.width && int(cinfo.output_height) >= wanted.height) {
      return;
    }
  }
}

// False after a libjpeg error; the message is in job.errors.
bool RunDecode(DecodeJob& job) {
  jpeg_decompress_struct& cinfo = job.cinfo;
  InstallErrors(job.errors);
  cinfo.err = &job.errors.pub;
  if (setjmp(job.errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  job.created = true;
  job.progress.progress_monitor = LimitScans;
  cinfo.progress = &job.progress;
  UseChunkedInput(job);
  jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&cinfo, TRUE);
  CheckDecodedSize(cinfo.image_width, cinfo.image_height, job.name);
  CheckDataForBlocks(job);
  job.orientation = OrientationOf(cinfo);
  job.full = {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
  if (SwapsSides(job.orientation)) std::swap(job.full.width, job.full.height);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (!cmyk && cinfo.num_components != 1 && cinfo.num_components != 3) {
    Abort(reinterpret_cast<j_common_ptr>(&cinfo), "unsupported JPEG colour space");
  }
  // Straight into the bitmap's rows: 0xAARRGGBB is blue, green, red, alpha in memory, and
  // libjpeg-turbo fills the alpha byte with 255.
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (job.box) ChooseScale(cinfo, *job.box, job.orientation);
  jpeg_start_decompress(&cinfo);
  const int width = static_cast<int>(cinfo.output_width);
  const int height = static_cast<int>(cinfo.output_height);
  // Every row is written below, so memory is only taken as rows arrive.
  job.out.SetSizeForOverwrite(width, height);
  if (cmyk) job.cmyk_row.resize(size_t(width) * 4);
  JSAMPROW rows[kRowsPerCall];
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    if (cmyk) {
      rows[0] = job.cmyk_row.data();
      jpeg_read_scanlines(&cinfo, rows, 1);
      CmykRowToPixels(job.cmyk_row.data(), job.out.Row(y), width, cinfo.saw_Adobe_marker);
      continue;
    }
    const int n = std::min(kRowsPerCall, height - y);
    for (int k = 0; k < n; ++k) rows[k] = reinterpret_cast<JSAMPROW>(job.out.Row(y + k));
    jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(n));
  }
  // Every row is in: whatever follows the last scan (normally just the end marker) is not read.
  return true;
}

// Compressed bytes go to a malloc'ed buffer that grows; libjpeg calls these from C.
struct GrowingDestination {
  jpeg_destination_mgr pub;
  uint8_t* data = nullptr;
  size_t capacity = 0;
  size_t used = 0;
};

void StartDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<GrowingDestination*>(cinfo->dest);
  d->data = static_cast<uint8_t*>(std::malloc(kFirstOutputBytes));
  if (!d->data) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  d->capacity = kFirstOutputBytes;
  d->pub.next_output_byte = d->data;
  d->pub.free_in_buffer = d->capacity;
}

boolean GrowDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<GrowingDestination*>(cinfo->dest);
  const size_t bigger = d->capacity * 2;
  auto* grown = static_cast<uint8_t*>(std::realloc(d->data, bigger));
  if (!grown) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  d->data = grown;
  d->pub.next_output_byte = grown + d->capacity;
  d->pub.free_in_buffer = bigger - d->capacity;
  d->capacity = bigger;
  return TRUE;
}

void FinishDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<GrowingDestination*>(cinfo->dest);
  d->used = d->capacity - d->pub.free_in_buffer;
}

struct EncodeJob {
  ~EncodeJob() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(destination.data);
  }
  jpeg_compress_struct cinfo{};
  JpegErrors errors;
  GrowingDestination destination;
  bool created = false;
};

bool RunEncode(EncodeJob& job, const Bitmap32& picture, int quality) {
  jpeg_compress_struct& cinfo = job.cinfo;
  InstallErrors(job.errors);
  cinfo.err = &job.errors.pub;
  if (setjmp(job.errors.jump)) return false;
  jpeg_create_compress(&cinfo);
  job.created = true;
  job.destination.pub.init_destination = StartDestination;
  job.destination.pub.empty_output_buffer = GrowDestination;
  job.destination.pub.term_destination = FinishDestination;
  cinfo.dest = &job.destination.pub;
  cinfo.image_width = static_cast<JDIMENSION>(picture.width());
  cinfo.image_height = static_cast<JDIMENSION>(picture.height());
  // The bitmap's rows as they are: the fourth byte (alpha) is skipped.
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  JSAMPROW rows[kRowsPerCall];
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    const int n = std::min(kRowsPerCall, picture.height() - y);
    for (int k = 0; k < n; ++k) {
      rows[k] = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(picture.Row(y + k)));
    }
    jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(n));
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

Bitmap32 ReadJpeg(ByteSource& source) {
  Bitmap32 out;
  DecodeJob job(source, out);
  if (!RunDecode(job)) FailPicture(source.name(), job.errors.message);
  return Oriented(std::move(out), job.orientation);
}

Bitmap32 ReadJpegForBox(ByteSource& source, IntSize box, IntSize& full) {
  Bitmap32 out;
  DecodeJob job(source, out, box);
  if (!RunDecode(job)) FailPicture(source.name(), job.errors.message);
  full = job.full;
  return Oriented(std::move(out), job.orientation);
}

std::vector<uint8_t> EncodeJpeg(const Bitmap32& picture, int quality) {
  if (quality < 1 || quality > 100) {
    throw Error("JPEG quality must be 1..100, not " + std::to_string(quality));
  }
  if (picture.empty()) throw Error("cannot save an empty picture");
  EncodeJob job;
  if (!RunEncode(job, picture, quality)) throw Error(std::string("JPEG: ") + job.errors.message);
  return {job.destination.data, job.destination.data + job.destination.used};
}

}  // namespace velmora
