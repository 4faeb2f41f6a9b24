#include "files/ProjectFile.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "graphics/Error.h"
#include "imageio/AtomicFile.h"
#include "imageio/BmpCodec.h"
#include "imageio/ByteSource.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr char kBitmapType[] = "bitmap";
constexpr size_t kTypeLength = 6;
// Far beyond what a card holds, and small enough to read whole: the size list (a number a line)
// and the layer records.
constexpr uint64_t kMaxSizeListBytes = uint64_t{1} << 20;
constexpr uint64_t kMaxLayerRecords = 65536;
// The share of the machine's memory a project's pictures may take when decoded: the card needs
// room besides them for its composed picture and its undo copies.
constexpr uint64_t kBudgetDivisor = 2;

std::optional<uint64_t> budget_for_testing;

// Record layout.
constexpr size_t kOffType = 0;
constexpr size_t kOffOpacity = 72;
constexpr size_t kOffLocation = 76;
constexpr size_t kOffScaled = 92;
constexpr size_t kOffCropped = 93;
constexpr size_t kOffInterpolate = 104;

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutFloat(uint8_t* p, float f) { PutU32(p, std::bit_cast<uint32_t>(f)); }
float GetFloat(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }

std::array<uint8_t, kLayerRecordSize> RecordOf(const Layer& layer) {
  std::array<uint8_t, kLayerRecordSize> r{};
  const BitmapLayer* b = layer.AsBitmap();
  if (!b) return r;  // frames: all zero
  r[kOffType] = kTypeLength;
  std::memcpy(&r[kOffType + 1], kBitmapType, kTypeLength);
  PutU32(&r[kOffOpacity], b->opacity());
  const Location& l = b->location();
  PutFloat(&r[kOffLocation + 0], l.left);
  PutFloat(&r[kOffLocation + 4], l.top);
  PutFloat(&r[kOffLocation + 8], l.right);
  PutFloat(&r[kOffLocation + 12], l.bottom);
  r[kOffScaled] = b->scaled() ? 1 : 0;
  r[kOffCropped] = b->cropped() ? 1 : 0;
  r[kOffInterpolate] = b->bitmap().stretch_filter() != StretchFilter::kNearest ? 1 : 0;
  return r;
}

size_t BmpSize(const Bitmap32& b) { return 54 + 4 * b.PixelCount(); }

// Writes the whole project to the sink; the layout is the same for a file and for memory.
void WriteProject(const CardDocument& doc, ByteSink& sink) {
  const Bitmap32& base = doc.base_image();
  if (base.empty()) throw Error("there is no card to save");
  std::string sizes;
  const int layers = doc.LayerCount();
  for (int i = 0; i < layers; ++i) {
    if (const BitmapLayer* b = doc.LayerAt(i).AsBitmap()) {
      WriteBmp32(b->bitmap(), sink);
      sizes += std::to_string(BmpSize(b->bitmap())) + "\r\n";
    }
  }
  WriteBmp32(base, sink);
  sizes += std::to_string(BmpSize(base)) + "\r\n";
  if (layers > 0) {
    std::vector<uint8_t> records;
    records.reserve(kLayerRecordSize * layers);
    for (int i = 0; i < layers; ++i) {
      const auto r = RecordOf(doc.LayerAt(i));
      records.insert(records.end(), r.begin(), r.end());
    }
    sink.Write(records);
    sizes += std::to_string(records.size()) + "\r\n";
  }
  sink.Write(std::span(reinterpret_cast<const uint8_t*>(sizes.data()), sizes.size()));
  uint8_t trailer[4];
  PutU32(trailer, static_cast<uint32_t>(sizes.size() + 4));
  sink.Write(trailer);
}

[[noreturn]] void Damaged(const std::string& name, const std::string& what) {
  throw Error(name + ": damaged project file: " + what);
}

// The size list: one non-negative decimal number a line, each line ended by CR LF (LF alone is
// accepted too). Each number must fit the file.
std::vector<uint64_t> ParseSizeList(std::span<const uint8_t> text, uint64_t file_size,
                                    const std::string& name) {
  std::vector<uint64_t> sizes;
  size_t i = 0;
  while (i < text.size()) {
    uint64_t v = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + (text[i] - '0');
      if (v > file_size) Damaged(name, "a size in the size list is larger than the file");
      ++i;
      ++digits;
    }
    if (digits == 0) Damaged(name, "the size list is not a list of numbers");
    if (i < text.size() && text[i] == '\r') ++i;
    if (i >= text.size() || text[i] != '\n') {
      Damaged(name, "the size list is not a list of numbers");
    }
    ++i;
    sizes.push_back(v);
  }
  if (sizes.empty()) Damaged(name, "the size list is empty");
  return sizes;
}

bool IsBitmapRecord(const uint8_t* r) {
  return r[kOffType] == kTypeLength && std::memcmp(r + kOffType + 1, kBitmapType, kTypeLength) == 0;
}

// The memory limit this process works under: the machine's memory, less where an address-space
// or data limit, or the control group's limit, is lower.
uint64_t MemoryLimit() {
  uint64_t limit = uint64_t(sysconf(_SC_PHYS_PAGES)) * uint64_t(sysconf(_SC_PAGESIZE));
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r{};
    if (getrlimit(resource, &r) == 0 && r.rlim_cur != RLIM_INFINITY) {
      limit = std::min<uint64_t>(limit, r.rlim_cur);
    }
  }
  std::ifstream cgroup("/proc/self/cgroup");
  std::string line;
  while (std::getline(cgroup, line)) {
    if (line.rfind("0::", 0) != 0) continue;
    std::ifstream max("/sys/fs/cgroup" + line.substr(3) + "/memory.max");
    uint64_t bytes = 0;
    if (max >> bytes) limit = std::min(limit, bytes);  // "max" reads as no number
  }
  return limit;
}

uint64_t DecodedBytesBudget() {
  return budget_for_testing ? *budget_for_testing : MemoryLimit() / kBudgetDivisor;
}

Bitmap32 DecodeStoredPicture(ByteSource& whole, uint64_t offset, uint64_t size,
                             const std::string& name, const std::string& which) {
  try {
    PartSource part(whole, offset, size, which);
    return ReadBmp(part);
  } catch (const Error& e) {
    Damaged(name, e.what());
  } catch (const std::bad_alloc&) {
    Damaged(name, which + ": not enough memory for the picture");
  }
}

// What the stored pictures take decoded, from their headers, checked against the budget before
// any is allocated, so a project too large for the machine fails at once rather than after
// taking all of its memory.
void CheckDecodedTotal(ByteSource& whole, const std::vector<uint64_t>& sizes, size_t pictures,
                       const std::string& name) {
  uint64_t total = 0;
  uint64_t offset = 0;
  for (size_t i = 0; i < pictures; ++i) {
    const std::string which =
        i + 1 < pictures ? "layer picture " + std::to_string(i + 1) : "the base image";
    try {
      PartSource part(whole, offset, sizes[i], which);
      const IntSize size = ReadBmpSize(part);
      total += 4 * uint64_t(size.width) * uint64_t(size.height);
    } catch (const Error& e) {
      Damaged(name, e.what());
    }
    offset += sizes[i];
  }
  const uint64_t budget = DecodedBytesBudget();
  if (total > budget) {
    throw Error(name + ": the project's pictures need " + std::to_string(total >> 20) +
                " MB, more than this machine can hold (" + std::to_string(budget >> 20) + " MB)");
  }
}

}  // namespace

std::vector<uint8_t> EncodeProject(const CardDocument& doc) {
  std::vector<uint8_t> out;
  VectorSink sink(out);
  WriteProject(doc, sink);
  return out;
}

void SaveProject(const CardDocument& doc, const std::string& path) {
  AtomicFile file(path);
  WriteProject(doc, file);
  file.Commit();
}

namespace {

// Where a stored picture lies in the file.
struct StoredPart {
  uint64_t offset = 0, size = 0;
};

// The whole project from the source: first the size list and the records from the end, then the
// pictures, each checked by the BMP reader within its own part. With `base_left`, the base image
// is not decoded (everything else is checked as always) and its place is put there instead.
ProjectContents DecodeFrom(ByteSource& source, const std::string& name,
                           StoredPart* base_left = nullptr) {
  const uint64_t n = source.size();
  std::vector<uint8_t> scratch;
  if (n < 4) Damaged(name, "the file is too short");
  const int32_t trailer = static_cast<int32_t>(GetU32(source.View(n - 4, 4, scratch).data()));
  if (trailer <= 4 || uint64_t(trailer) > n) {
    Damaged(name, "the size list's length does not match the file");
  }
  if (uint64_t(trailer) - 4 > kMaxSizeListBytes) Damaged(name, "the size list is too long");
  const uint64_t list_start = n - uint64_t(trailer);
  const auto sizes = ParseSizeList(source.View(list_start, trailer - 4, scratch), n, name);

  // Every part must lie in the file, and together they must fill it up to the size list.
  uint64_t total = 0;
  for (uint64_t s : sizes) {
    total += s;
    if (total > list_start) Damaged(name, "the size list does not match the file");
  }
  if (total != list_start) Damaged(name, "the size list does not match the file");

  ProjectContents contents;
  const size_t c = sizes.size();
  if (c == 1) {
    CheckDecodedTotal(source, sizes, 1, name);
    if (base_left) {
      *base_left = {0, sizes[0]};
    } else {
      contents.base = DecodeStoredPicture(source, 0, sizes[0], name, "the base image");
    }
    return contents;
  }
  const uint64_t record_bytes = sizes[c - 1];
  if (record_bytes == 0 || record_bytes % kLayerRecordSize != 0) {
    Damaged(name, "the layer records have a wrong size");
  }
  const size_t records = record_bytes / kLayerRecordSize;
  if (records > kMaxLayerRecords) Damaged(name, "too many layers");
  const size_t images = c - 2;
  const auto record_view = source.View(list_start - record_bytes, record_bytes, scratch);
  const std::vector<uint8_t> record_copy(record_view.begin(), record_view.end());
  const uint8_t* rec = record_copy.data();
  size_t bitmap_records = 0;
  for (size_t i = 0; i < records; ++i) bitmap_records += IsBitmapRecord(rec + i * kLayerRecordSize);
  if (bitmap_records != images) {
    Damaged(name, "the number of layer pictures does not match the layer records");
  }

  CheckDecodedTotal(source, sizes, images + 1, name);
  uint64_t offset = 0;
  std::vector<Bitmap32> pictures;
  pictures.reserve(images);
  for (size_t i = 0; i < images; ++i) {
    pictures.push_back(DecodeStoredPicture(source, offset, sizes[i], name,
                                           "layer picture " + std::to_string(i + 1)));
    offset += sizes[i];
  }
  if (base_left) {
    *base_left = {offset, sizes[c - 2]};
  } else {
    contents.base = DecodeStoredPicture(source, offset, sizes[c - 2], name, "the base image");
  }

  size_t next_picture = 0;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* r = rec + i * kLayerRecordSize;
    if (!IsBitmapRecord(r)) continue;
    StoredLayer layer;
    layer.pixels = std::move(pictures[next_picture++]);
    layer.opacity = static_cast<uint8_t>(std::min<uint32_t>(GetU32(r + kOffOpacity), 255));
    float v[4];
    for (int k = 0; k < 4; ++k) {
      v[k] = GetFloat(r + kOffLocation + 4 * k);
      // Positions far beyond any picture size cannot come from the program.
      if (!std::isfinite(v[k]) || std::fabs(v[k]) > 1e7f) {
        Damaged(name, "layer " + std::to_string(i + 1) + " has an invalid position");
      }
    }
    layer.location = {v[0], v[1], v[2], v[3]};
    layer.scaled = r[kOffScaled] != 0;
    layer.cropped = r[kOffCropped] != 0;
    layer.interpolate = r[kOffInterpolate] != 0;
    contents.layers.push_back(std::move(layer));
  }
  return contents;
}

}  // namespace

ProjectContents DecodeProject(std::span<const uint8_t> bytes, const std::string& name) {
  MemorySource source(bytes, name);
  return DecodeFrom(source, name);
}

ProjectContents ReadProject(const std::string& path) {
  FileSource file(path);  // refuses folders, pipes and devices
  return DecodeFrom(file, path);
}

struct ProjectRows::Parts {
  FileSource file;
  ProjectContents contents;
  StoredPart base_part;
  std::unique_ptr<PartSource> base_source;
  std::unique_ptr<BmpRowReader> base;

  explicit Parts(const std::string& path) : file(path) {}
};

ProjectRows::ProjectRows(const std::string& path) : parts_(std::make_unique<Parts>(path)) {
  Parts& p = *parts_;
  p.contents = DecodeFrom(p.file, path, &p.base_part);
  try {
    p.base_source = std::make_unique<PartSource>(p.file, p.base_part.offset, p.base_part.size,
                                                 "the base image");
    p.base = std::make_unique<BmpRowReader>(*p.base_source);
  } catch (const Error& e) {
    Damaged(path, e.what());
  }
}

ProjectRows::~ProjectRows() = default;

ProjectContents& ProjectRows::contents() noexcept { return parts_->contents; }

IntSize ProjectRows::base_size() const noexcept {
  return {parts_->base->width(), parts_->base->height()};
}

bool ProjectRows::rows_apart() const noexcept { return parts_->base->rows_apart(); }

void ProjectRows::ReadBaseRows(int first, int last, Bitmap32& into) {
  try {
    parts_->base->ReadRows(first, last, into);
  } catch (const Error& e) {
    Damaged(parts_->file.name(), e.what());
  }
}

void SetDecodedBytesBudgetForTesting(std::optional<uint64_t> bytes) { budget_for_testing = bytes; }

void ApplyProject(CardDocument& doc, ProjectContents contents) {
  doc.ResetDocument();
  doc.MutableBaseImage() = std::move(contents.base);
  doc.MutableBaseImage().set_outer_color(0x7FFFFFFF);
  for (StoredLayer& s : contents.layers) {
    s.pixels.set_master_alpha(s.opacity);
    s.pixels.set_stretch_filter(s.interpolate ? StretchFilter::kLinear : StretchFilter::kNearest);
    BitmapLayer& layer = doc.AppendBitmapLayer(std::move(s.pixels), s.location);
    layer.set_scaled(s.scaled);
    layer.set_cropped(s.cropped);
  }
  doc.Changed();
  doc.SelectLayer(nullptr);
  if (doc.LayerCount() > 0) doc.SelectLayer(&doc.LayerAt(doc.LayerCount() - 1));
}

void LoadProject(CardDocument& doc, const std::string& path) {
  ApplyProject(doc, ReadProject(path));
}

}  // namespace velmora
