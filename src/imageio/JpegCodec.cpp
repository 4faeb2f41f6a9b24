#include "imageio/JpegCodec.h"

// libjpeg reports errors through longjmp. Each job below keeps every C++ object that must be
// destroyed outside the function that calls setjmp, and no callback throws, so a longjmp never
// skips a destructor.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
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
constexpr size_t kOutputBuffer = size_t{1} << 18;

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

}  // namespace

// Everything a decode keeps between calls into libjpeg.
struct JpegDecodeJob {
  explicit JpegDecodeJob(ByteSource& s) : reader(s), name(s.name()) {}
  JpegDecodeJob(ByteSource& s, IntSize fit) : reader(s), name(s.name()), box(fit) {}
  ~JpegDecodeJob() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  jpeg_decompress_struct cinfo{};
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  ChunkedInput input;
  bool created = false;
  SourceReader reader;
  const std::string& name;
  std::optional<IntSize> box;  // decode reduced for this box
  IntSize full;                // as shown, after the Exif orientation
  ExifOrientation orientation = 1;
  bool cmyk = false;
  std::vector<uint8_t> cmyk_row;
};

namespace {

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

void UseChunkedInput(JpegDecodeJob& job) {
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
uint64_t BytesLeft(const JpegDecodeJob& job) {
  return job.reader.left() + job.input.pub.bytes_in_buffer;
}

// Every block of every component needs a few bits, so a file too small for its blocks is
// refused before libjpeg allocates anything for them.
void CheckDataForBlocks(JpegDecodeJob& job) {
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

// Reads the header, checks it and starts the decompression. False after a libjpeg error; the
// message is in job.errors.
bool StartDecode(JpegDecodeJob& job) {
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
  job.cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (!job.cmyk && cinfo.num_components != 1 && cinfo.num_components != 3) {
    Abort(reinterpret_cast<j_common_ptr>(&cinfo), "unsupported JPEG colour space");
  }
  // Straight into the bitmap's rows: 0xAARRGGBB is blue, green, red, alpha in memory, and
  // libjpeg-turbo fills the alpha byte with 255.
  cinfo.out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (job.box) ChooseScale(cinfo, *job.box, job.orientation);
  jpeg_start_decompress(&cinfo);
  if (job.cmyk) job.cmyk_row.resize(size_t(cinfo.output_width) * 4);
  return true;
}

// The next `count` rows, one after another `output_width` pixels apart from `first` on. False
// after a libjpeg error.
bool DecodeRows(JpegDecodeJob& job, Color32* first, int count) {
  jpeg_decompress_struct& cinfo = job.cinfo;
  if (setjmp(job.errors.jump)) return false;
  const int width = static_cast<int>(cinfo.output_width);
  JSAMPROW rows[kRowsPerCall];
  for (int done = 0; done < count;) {
    Color32* row = first + size_t(done) * size_t(width);
    if (job.cmyk) {
      rows[0] = job.cmyk_row.data();
      if (jpeg_read_scanlines(&cinfo, rows, 1) == 1) {
        CmykRowToPixels(job.cmyk_row.data(), row, width, cinfo.saw_Adobe_marker);
        ++done;
      }
      continue;
    }
    const int n = std::min(kRowsPerCall, count - done);
    for (int k = 0; k < n; ++k) rows[k] = reinterpret_cast<JSAMPROW>(row + size_t(k) * width);
    done += static_cast<int>(jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(n)));
  }
  // Whatever follows the last scan (normally just the end marker) is never read.
  return true;
}

Bitmap32 DecodeWhole(JpegDecodeJob& job) {
  if (!StartDecode(job)) FailPicture(job.name, job.errors.message);
  Bitmap32 out;
  // Every row is written below, so memory is only taken as rows arrive.
  out.SetSizeForOverwrite(static_cast<int>(job.cinfo.output_width),
                          static_cast<int>(job.cinfo.output_height));
  if (!DecodeRows(job, out.Bits(), out.height())) FailPicture(job.name, job.errors.message);
  return Oriented(std::move(out), job.orientation);
}

// Compressed bytes go to the sink a buffer at a time, so a picture is never held encoded in
// memory as well. libjpeg calls these from C: a sink's exception is kept and becomes a libjpeg
// error, to be thrown again once libjpeg has returned.
struct SinkDestination {
  jpeg_destination_mgr pub;
  ByteSink* sink = nullptr;
  std::vector<uint8_t> buffer;
  std::exception_ptr failure;
};

void PassToSink(j_compress_ptr cinfo, size_t count) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  try {
    d->sink->Write({d->buffer.data(), count});
  } catch (...) {
    d->failure = std::current_exception();
  }
  if (d->failure) Abort(reinterpret_cast<j_common_ptr>(cinfo), "cannot write");
  d->pub.next_output_byte = d->buffer.data();
  d->pub.free_in_buffer = d->buffer.size();
}

void StartDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer.data();
  d->pub.free_in_buffer = d->buffer.size();
}

// libjpeg calls this with the whole buffer full.
boolean EmptyDestination(j_compress_ptr cinfo) {
  PassToSink(cinfo, reinterpret_cast<SinkDestination*>(cinfo->dest)->buffer.size());
  return TRUE;
}

void FinishDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<SinkDestination*>(cinfo->dest);
  PassToSink(cinfo, d->buffer.size() - d->pub.free_in_buffer);
}

}  // namespace

struct JpegEncodeJob {
  explicit JpegEncodeJob(ByteSink& sink) {
    destination.sink = &sink;
    destination.buffer.resize(kOutputBuffer);
  }
  ~JpegEncodeJob() {
    if (created) jpeg_destroy_compress(&cinfo);
  }
  jpeg_compress_struct cinfo{};
  JpegErrors errors;
  SinkDestination destination;
  bool created = false;
};

namespace {

bool StartEncode(JpegEncodeJob& job, int width, int height, int quality) {
  jpeg_compress_struct& cinfo = job.cinfo;
  InstallErrors(job.errors);
  cinfo.err = &job.errors.pub;
  if (setjmp(job.errors.jump)) return false;
  jpeg_create_compress(&cinfo);
  job.created = true;
  job.destination.pub.init_destination = StartDestination;
  job.destination.pub.empty_output_buffer = EmptyDestination;
  job.destination.pub.term_destination = FinishDestination;
  cinfo.dest = &job.destination.pub;
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  // The bitmap's rows as they are: the fourth byte (alpha) is skipped.
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  return true;
}

// `count` rows, `image_width` pixels apart from `first` on; the last ones also finish the file.
bool EncodeRows(JpegEncodeJob& job, const Color32* first, int count) {
  jpeg_compress_struct& cinfo = job.cinfo;
  if (setjmp(job.errors.jump)) return false;
  const size_t width = cinfo.image_width;
  JSAMPROW rows[kRowsPerCall];
  for (int done = 0; done < count;) {
    const int n = std::min(kRowsPerCall, count - done);
    for (int k = 0; k < n; ++k) {
      rows[k] = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(first + (done + k) * width));
    }
    done += static_cast<int>(jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(n)));
  }
  if (cinfo.next_scanline == cinfo.image_height) jpeg_finish_compress(&cinfo);
  return true;
}

void CheckQuality(int quality) {
  if (quality < 1 || quality > 100) {
    throw Error("JPEG quality must be 1..100, not " + std::to_string(quality));
  }
}

[[noreturn]] void FailEncode(const JpegEncodeJob& job) {
  if (job.destination.failure) std::rethrow_exception(job.destination.failure);
  throw Error(std::string("JPEG: ") + job.errors.message);
}

}  // namespace

Bitmap32 ReadJpeg(ByteSource& source) {
  JpegDecodeJob job(source);
  return DecodeWhole(job);
}

Bitmap32 ReadJpegForBox(ByteSource& source, IntSize box, IntSize& full) {
  JpegDecodeJob job(source, box);
  Bitmap32 out = DecodeWhole(job);
  full = job.full;
  return out;
}

void WriteJpeg(const Bitmap32& picture, int quality, ByteSink& sink) {
  CheckQuality(quality);
  if (picture.empty()) throw Error("cannot save an empty picture");
  JpegEncodeJob job(sink);
  if (!StartEncode(job, picture.width(), picture.height(), quality) ||
      !EncodeRows(job, picture.Bits(), picture.height())) {
    FailEncode(job);
  }
}

JpegRowReader::JpegRowReader(ByteSource& source) : job_(std::make_unique<JpegDecodeJob>(source)) {
  if (!StartDecode(*job_)) FailPicture(job_->name, job_->errors.message);
}

JpegRowReader::~JpegRowReader() = default;

int JpegRowReader::width() const noexcept { return static_cast<int>(job_->cinfo.output_width); }

int JpegRowReader::height() const noexcept { return static_cast<int>(job_->cinfo.output_height); }

ExifOrientation JpegRowReader::orientation() const noexcept { return job_->orientation; }

void JpegRowReader::Read(Color32* rows, int count) {
  if (count > height() - static_cast<int>(job_->cinfo.output_scanline)) {
    throw Error(job_->name + ": no rows left to read");
  }
  if (!DecodeRows(*job_, rows, count)) FailPicture(job_->name, job_->errors.message);
}

JpegRowWriter::JpegRowWriter(int width, int height, int quality, ByteSink& sink)
    : job_(std::make_unique<JpegEncodeJob>(sink)) {
  CheckQuality(quality);
  if (width < 1 || height < 1) throw Error("cannot save an empty picture");
  if (!StartEncode(*job_, width, height, quality)) FailEncode(*job_);
}

JpegRowWriter::~JpegRowWriter() = default;

void JpegRowWriter::Write(const Color32* rows, int count) {
  if (count > static_cast<int>(job_->cinfo.image_height - job_->cinfo.next_scanline)) {
    throw Error("JPEG: more rows than the picture has");
  }
  if (!EncodeRows(*job_, rows, count)) FailEncode(*job_);
}

bool JpegRowWriter::complete() const noexcept {
  return job_->cinfo.next_scanline == job_->cinfo.image_height;
}

}  // namespace velmora
