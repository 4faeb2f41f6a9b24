#pragma once

// Where a reader takes its bytes from: memory (a stream inside a project file, a buffer), an
// open file, or a part of another source. Every reader takes a ByteSource and reads what it needs
// when it needs it (BMP rows go straight into the bitmap, the codec libraries get chunks), so a
// file is never held in memory whole.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The name that error messages carry (the file name, or what the caller passed).
  const std::string& name() const noexcept { return name_; }
  virtual uint64_t size() const noexcept = 0;

  // The n bytes at offset. Memory is viewed in place; a file is read into scratch. The view is
  // valid until scratch or the source changes. Throws Error "truncated" past the end.
  virtual std::span<const uint8_t> View(uint64_t offset, uint64_t n,
                                        std::vector<uint8_t>& scratch) = 0;

  // Reads rows.size() consecutive runs of row_bytes each, starting at offset, into rows[0],
  // rows[1], ... Throws Error "truncated" past the end.
  virtual void ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) = 0;

  // Copies the bytes at offset into `into`, as many as there are up to its size, and returns
  // how many that was (0 at or past the end).
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> into) = 0;

 protected:
  explicit ByteSource(std::string name) : name_(std::move(name)) {}
  // Throws Error "truncated" unless [offset, offset + n) lies inside the source.
  void CheckRange(uint64_t offset, uint64_t n) const;

 private:
  std::string name_;
};

class MemorySource final : public ByteSource {
 public:
  MemorySource(std::span<const uint8_t> bytes, std::string name)
      : ByteSource(std::move(name)), bytes_(bytes) {}

  uint64_t size() const noexcept override { return bytes_.size(); }
  std::span<const uint8_t> View(uint64_t offset, uint64_t n,
                                std::vector<uint8_t>& scratch) override;
  void ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) override;
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;

 private:
  std::span<const uint8_t> bytes_;
};

// A regular file opened for reading. Anything else (a folder, a pipe, a device) is refused, so a
// reader never blocks on it.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t size() const noexcept override { return size_; }
  std::span<const uint8_t> View(uint64_t offset, uint64_t n,
                                std::vector<uint8_t>& scratch) override;
  void ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) override;
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The bytes [offset, offset + size) of another source (an icon's picture, a project's layer),
// with offsets counted from the start of the part. The whole source must outlive it.
class PartSource final : public ByteSource {
 public:
  PartSource(ByteSource& whole, uint64_t offset, uint64_t size, std::string name);

  uint64_t size() const noexcept override { return size_; }
  std::span<const uint8_t> View(uint64_t offset, uint64_t n,
                                std::vector<uint8_t>& scratch) override;
  void ReadRows(uint64_t offset, size_t row_bytes, std::span<uint8_t* const> rows) override;
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;

 private:
  template <typename Read>
  auto FromWhole(Read read);

  ByteSource& whole_;
  uint64_t offset_;
  uint64_t size_;
};

// Reads a source front to back in chunks, for decoders that take their input a piece at a time.
class SourceReader {
 public:
  // Bytes a chunk holds; Take() asks for at most this many at once.
  static constexpr size_t kChunkBytes = size_t{1} << 16;

  SourceReader(ByteSource& source, uint64_t offset = 0);

  // The next n bytes (n <= kChunkBytes), consumed; valid until the next call. Throws Error
  // "truncated" when fewer are left.
  const uint8_t* Take(size_t n);
  // The next bytes, at most max_bytes of them and at least one unless the source is used up
  // (then none); consumed, valid until the next call.
  std::span<const uint8_t> TakeSome(size_t max_bytes = kChunkBytes);
  // Copies up to into.size() next bytes into `into`; returns how many there were.
  size_t Read(std::span<uint8_t> into);
  // Steps over n bytes (past the end: to the end).
  void Skip(uint64_t n);
  // Bytes not yet consumed.
  uint64_t left() const noexcept { return source_.size() - position(); }
  uint64_t position() const noexcept { return next_ - (end_ - begin_); }

 private:
  void Refill(size_t wanted);

  ByteSource& source_;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0;   // first unconsumed byte in buffer_
  size_t end_ = 0;     // end of the valid bytes in buffer_
  uint64_t next_ = 0;  // source offset of buffer_[end_]
};

}  // namespace velmora
