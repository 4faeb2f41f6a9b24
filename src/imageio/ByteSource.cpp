/*
 * Implements the three ByteSource kinds and the chunked SourceReader. MemorySource views and
 * copies straight from its span. FileSource reads with pread and preadv, retries on EINTR and
 * reports a file that ends early as "truncated". PartSource shifts each offset by its start,
 * passes the read to the whole source, and renames that source's errors after itself. SourceReader
 * keeps one buffer of kChunkBytes, refilled through ReadAt, so a decoder can take small pieces in
 * order while the source is read in large chunks.
 */
#include "imageio/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "graphics/Error.h"
#include "imageio/CodecSupport.h"

namespace velmora {

namespace {

// Whole files larger than this are not read into memory.
constexpr uint64_t kMaxViewBytes = uint64_t{1} << 32;
// Scatter reads go to the system in batches of this many rows.
constexpr size_t kRowsPerCall = 1024;

}  // namespace

// Written as n > size() - offset only after offset is known to be at most size(), so offset + n is
// never computed and cannot wrap around.
void ByteSource::CheckRange(uint64_t offset, uint64_t n) const {
  if (offset > size() || n > size() - offset) FailPicture(name_, "truncated");
}

std::span<const uint8_t> MemorySource::View(uint64_t offset, uint64_t n, std::vector<uint8_t>&) {
  CheckRange(offset, n);
  return bytes_.subspan(offset, n);
}

size_t MemorySource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  // Past the end is no error here: the caller gets 0, as ReadAt promises.
  if (offset >= bytes_.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(into.size(), bytes_.size() - offset));
  std::memcpy(into.data(), bytes_.data() + offset, n);
  return n;
}

void MemorySource::ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) {
  // One check covers all rows before any copying, so no row is copied when the last one would fall
  // outside.
  CheckRange(offset, uint64_t{row_bytes} * rows.size());
  const uint8_t* src = bytes_.data() + offset;
  for (uint8_t* row : rows) {
    std::memcpy(row, src, row_bytes);
    src += row_bytes;
  }
}

FileSource::FileSource(const std::string& path) : ByteSource(path) {
  // O_NONBLOCK keeps open() from waiting for a writer when the name is a pipe.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) FailPicture(path, std::string("cannot open: ") + std::strerror(errno));
  struct stat st {};
  // Only regular files pass. The descriptor is closed before throwing because a destructor does
  // not run when its constructor throws.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    FailPicture(path, "not a file");
  }
  size_ = static_cast<uint64_t>(st.st_size);
}

FileSource::~FileSource() { ::close(fd_); }

std::span<const uint8_t> FileSource::View(uint64_t offset, uint64_t n,
                                          std::vector<uint8_t>& scratch) {
  CheckRange(offset, n);
  // Even a range that passes CheckRange must fit in one scratch buffer of at most 2^32 bytes.
  if (n > kMaxViewBytes) FailPicture(name(), "file too large");
  scratch.resize(n);
  uint8_t* dst = scratch.data();
  uint64_t done = 0;
  // pread may return fewer bytes than asked, so the loop goes on from where it stopped until all n
  // are in.
  while (done < n) {
    const ssize_t got = ::pread(fd_, dst + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailPicture(name(), std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) FailPicture(name(), "truncated");  // the file shrank while we read it
    done += static_cast<uint64_t>(got);
  }
  return {scratch.data(), n};
}

size_t FileSource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  if (offset >= size_) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(into.size(), size_ - offset));
  size_t done = 0;
  while (done < n) {
    const ssize_t got =
        ::pread(fd_, into.data() + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailPicture(name(), std::string("cannot read: ") + std::strerror(errno));
    // Unlike View, a short file here ends the copy and the smaller count is returned.
    if (got == 0) break;  // the file shrank while we read it
    done += static_cast<size_t>(got);
  }
  return done;
}

void FileSource::ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) {
  CheckRange(offset, uint64_t{row_bytes} * rows.size());
  // Zero-length rows need no reading, and the divisions by row_bytes below need it nonzero.
  if (row_bytes == 0) return;
  iovec batch[kRowsPerCall];
  size_t next = 0;  // first row not yet complete
  size_t done_in_row = 0;
  while (next < rows.size()) {
    const size_t count = std::min(kRowsPerCall, rows.size() - next);
    for (size_t i = 0; i < count; ++i) batch[i] = {rows[next + i], row_bytes};
    // The first row of a batch may already be partly filled by the previous call, so its entry
    // starts after done_in_row bytes. With row_bytes 100 and a call returning 250, two rows are
    // complete and the next call starts at byte 50 of the third.
    batch[0].iov_base = rows[next] + done_in_row;
    batch[0].iov_len = row_bytes - done_in_row;
    // The file offset follows the same split: the whole rows done plus the bytes already in the
    // partial row.
    const uint64_t at = offset + uint64_t{row_bytes} * next + done_in_row;
    const ssize_t got = ::preadv(fd_, batch, static_cast<int>(count), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailPicture(name(), std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) FailPicture(name(), "truncated");
    const size_t total = done_in_row + static_cast<size_t>(got);
    next += total / row_bytes;
    done_in_row = total % row_bytes;
  }
}

PartSource::PartSource(ByteSource& whole, uint64_t offset, uint64_t size, std::string name)
    : ByteSource(std::move(name)), whole_(whole), offset_(offset), size_(size) {
  // Checked once here. Later reads are checked against the part's own size, so they stay inside
  // the part's range of the whole.
  if (offset > whole.size() || size > whole.size() - offset) FailPicture(this->name(), "truncated");
}

// The whole source fails only when its file changed after the part was made (it ends earlier,
// or cannot be read): that is said of the part, "<part>: truncated", not of the whole.
template <typename Read>
auto PartSource::FromWhole(Read read) {
  try {
    return read();
  } catch (const Error& e) {
    const std::string prefix = whole_.name() + ": ";
    const std::string what = e.what();
    // An error that does not start with the whole source's name is rethrown unchanged.
    if (what.rfind(prefix, 0) != 0) throw;
    FailPicture(name(), what.substr(prefix.size()));
  }
}

std::span<const uint8_t> PartSource::View(uint64_t offset, uint64_t n,
                                          std::vector<uint8_t>& scratch) {
  CheckRange(offset, n);
  return FromWhole([&] { return whole_.View(offset_ + offset, n, scratch); });
}

void PartSource::ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) {
  CheckRange(offset, uint64_t{row_bytes} * rows.size());
  FromWhole([&] { whole_.ReadRows(offset_ + offset, row_bytes, rows); });
}

size_t PartSource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  if (offset >= size_) return 0;
  // The span is trimmed to what the part has left, so a read near its end never copies bytes of
  // the whole that lie past the part.
  return FromWhole([&] {
    return whole_.ReadAt(
        offset_ + offset,
        into.first(static_cast<size_t>(std::min<uint64_t>(into.size(), size_ - offset))));
  });
}

SourceReader::SourceReader(ByteSource& source, uint64_t offset)
    : source_(source), next_(std::min(offset, source.size())) {}

void SourceReader::Refill(size_t wanted) {
  if (buffer_.empty()) buffer_.resize(kChunkBytes);
  // Unconsumed bytes move to the front first, which frees the rest of the buffer for new data.
  // Pointers handed out earlier no longer hold after this.
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  while (end_ < wanted) {
    const size_t got = source_.ReadAt(next_, std::span(buffer_).subspan(end_));
    if (got == 0) return;
    end_ += got;
    next_ += got;
  }
}

const uint8_t* SourceReader::Take(size_t n) {
  if (end_ - begin_ < n) Refill(n);
  // Checked again after Refill because the source may end before n bytes arrive.
  if (end_ - begin_ < n) FailPicture(source_.name(), "truncated");
  const uint8_t* p = buffer_.data() + begin_;
  begin_ += n;
  return p;
}

std::span<const uint8_t> SourceReader::TakeSome(size_t max_bytes) {
  // Refills only when nothing is buffered, so a call returns what is already there rather than
  // filling the chunk first.
  if (begin_ == end_) Refill(1);
  const size_t n = std::min(max_bytes, end_ - begin_);
  const std::span<const uint8_t> bytes(buffer_.data() + begin_, n);
  begin_ += n;
  return bytes;
}

size_t SourceReader::Read(std::span<uint8_t> into) {
  size_t done = 0;
  while (done < into.size()) {
    const auto piece = TakeSome(into.size() - done);
    // An empty piece means the source is used up, so Read returns a short count instead of
    // throwing.
    if (piece.empty()) break;
    std::memcpy(into.data() + done, piece.data(), piece.size());
    done += piece.size();
  }
  return done;
}

void SourceReader::Skip(uint64_t n) {
  const uint64_t buffered = end_ - begin_;
  if (n <= buffered) {
    begin_ += static_cast<size_t>(n);
    return;
  }
  begin_ = end_ = 0;
  // Past the buffer, the buffered bytes are dropped and next_ moves by the rest. With 10 buffered
  // and n = 25, next_ advances 15, clamped to the source size.
  next_ = std::min(source_.size(), next_ + (n - buffered));
}

}  // namespace velmora
