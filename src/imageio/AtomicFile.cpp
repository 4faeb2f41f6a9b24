#include "imageio/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "graphics/Error.h"

namespace velmora {

namespace {

constexpr int kNameAttempts = 100;
constexpr size_t kMaxBaseInTempName = 200;
constexpr size_t kPiecesPerCall = IOV_MAX;
constexpr size_t kSuffixDigits = 12;
constexpr std::string_view kTempEnd = ".tmp";

std::atomic<bool> nameless_allowed{true};

std::string SystemError() { return std::strerror(errno); }

// A name nobody else uses at the moment: a counter for this process plus a random part for the
// other processes that may write beside us.
std::string TempSuffix() {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = std::random_device{}();
  const uint64_t n = seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^ uint64_t(::getpid());
  char text[24];
  std::snprintf(text, sizeof text, "%012llx",
                static_cast<unsigned long long>(n & 0xFFFFFFFFFFFFull));
  return text;
}

// A name TempSuffix() could have made after the prefix.
bool IsTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kSuffixDigits + kTempEnd.size()) return false;
  if (name.substr(0, prefix.size()) != prefix || !name.ends_with(kTempEnd)) return false;
  const std::string_view digits = name.substr(prefix.size(), kSuffixDigits);
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporary files of one target whose writer is gone: a live writer holds a lock on
// its file, and the lock ends with the process.
void RemoveStaleTemporaries(const std::string& folder, std::string_view file_prefix) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name, file_prefix)) continue;
    const int dfd = ::dirfd(dir);
    const int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dfd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// True when `name` is the file open as fd (a scan by another writer may have removed it between
// its creation and our lock).
bool NameIsFile(const std::string& name, int fd) {
  struct stat by_name {
  }, by_fd{};
  return ::stat(name.c_str(), &by_name) == 0 && ::fstat(fd, &by_fd) == 0 &&
         by_name.st_dev == by_fd.st_dev && by_name.st_ino == by_fd.st_ino;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path), target_(path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::canonical(path, ec);
    if (!ec) target_ = resolved.string();
  }
  const std::filesystem::path target_path(target_);
  const std::string folder = target_path.parent_path().string();
  // The temporary name must stay within the file system's name limit (255 bytes).
  const std::string file_prefix =
      "." + target_path.filename().string().substr(0, kMaxBaseInTempName) + ".";
  temp_prefix_ = (folder.empty() ? std::string() : folder + "/") + file_prefix;
  RemoveStaleTemporaries(folder, file_prefix);
  if (!OpenNameless(folder)) OpenNamed();
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    (void)::fchmod(fd_, st.st_mode & 07777);
  }
}

bool AtomicFile::OpenNameless(const std::string& folder) {
  if (!nameless_allowed) return false;
  // Mode 0666 less the umask, as for any new file; an existing target's mode is copied later.
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    (void)::flock(fd_, LOCK_EX);  // nobody else can see the file yet
    return true;
  }
  // Only a file system (or kernel) without nameless files falls back to named ones.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
  throw Error(path_ + ": cannot write: " + SystemError());
}

void AtomicFile::OpenNamed() {
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temp_ = temp_prefix_ + TempSuffix() + std::string(kTempEnd);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
    if (fd_ >= 0 && (::flock(fd_, LOCK_EX) != 0 || !NameIsFile(temp_, fd_))) {
      ::close(fd_);  // removed by another writer's scan before we held the lock: try again
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    const std::string reason = errno == EEXIST || errno == 0 ? "no free name" : SystemError();
    temp_.clear();
    throw Error(path_ + ": cannot write: " + reason);
  }
}

// A nameless file gets a temporary name first: a link cannot replace the target, a rename can.
void AtomicFile::LinkForRename() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kNameAttempts && temp_.empty(); ++attempt) {
    const std::string name = temp_prefix_ + TempSuffix() + std::string(kTempEnd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      temp_ = name;
    } else if (errno != EEXIST) {
      Fail("cannot write: " + SystemError());
    }
  }
  if (temp_.empty()) Fail("cannot write: no free name");
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() noexcept {
  // Removed while still locked, so no scan opens it in between.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void AtomicFile::Fail(const std::string& what) {
  const std::string message = path_ + ": " + what;
  Discard();
  throw Error(message);
}

void AtomicFile::Write(std::span<const uint8_t> bytes) {
  const std::span<const uint8_t> one[] = {bytes};
  WritePieces(one);
}

void AtomicFile::WritePieces(std::span<const std::span<const uint8_t>> pieces) {
  if (fd_ < 0) Fail("cannot write: the file is closed");
  std::vector<iovec> batch;
  size_t next = 0;  // first piece not yet complete
  size_t done_in_piece = 0;
  while (next < pieces.size()) {
    const size_t count = std::min(kPiecesPerCall, pieces.size() - next);
    batch.resize(count);
    for (size_t i = 0; i < count; ++i) {
      batch[i] = {const_cast<uint8_t*>(pieces[next + i].data()), pieces[next + i].size()};
    }
    batch[0].iov_base = static_cast<uint8_t*>(batch[0].iov_base) + done_in_piece;
    batch[0].iov_len -= done_in_piece;
    size_t wanted = 0;
    for (const iovec& v : batch) wanted += v.iov_len;
    const ssize_t wrote = ::writev(fd_, batch.data(), static_cast<int>(count));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) Fail("cannot write: " + SystemError());
    if (wrote == 0 && wanted > 0) Fail("cannot write: the system accepted no bytes");
    // Step over the complete pieces, and into the one the system stopped in.
    size_t left = static_cast<size_t>(wrote) + done_in_piece;
    done_in_piece = 0;
    while (next < pieces.size() && left >= pieces[next].size()) {
      left -= pieces[next].size();
      ++next;
    }
    done_in_piece = left;
  }
}

void AtomicFile::Commit() {
  if (fd_ < 0) Fail("cannot write: the file is closed");
  if (::fsync(fd_) != 0) Fail("cannot write: " + SystemError());
  if (temp_.empty()) LinkForRename();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail("cannot write: " + SystemError());
  temp_.clear();
  // The lock is held until the rename is done, so no scan takes the file for a stale one. The
  // bytes are on the disk (fsync) and in place, so closing has nothing left to fail.
  ::close(fd_);
  fd_ = -1;
  // Make the rename itself durable; a folder that refuses fsync still holds the new file.
  const std::string folder = std::filesystem::path(target_).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

void SetNamelessTemporaryFilesForTesting(bool allowed) { nameless_allowed = allowed; }

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace velmora
