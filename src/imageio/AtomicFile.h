#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imageio/ByteSink.h"

namespace velmora {

// Writes a file so that a failure never damages the file already there: the bytes go to a new
// temporary file in the same folder, and Commit() flushes it to the disk and renames it over the
// target. Destroying the object without Commit() removes the temporary file. A target that is a
// symbolic link is written through the link. Errors throw velmora::Error naming the target.
//
// The temporary file has no name while it is written (O_TMPFILE), so a process killed in the
// middle leaves nothing behind; it is linked under a temporary name only for the rename. Where
// the file system cannot make nameless files, it is named from the start. Either way the writer
// holds a lock on it, and every new AtomicFile removes the temporary files of the same target
// whose writer is gone (no lock held), so what a killed save left is cleared by the next one.
class AtomicFile final : public ByteSink {
 public:
  explicit AtomicFile(const std::string& path);
  ~AtomicFile() override;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::span<const uint8_t> bytes) override;
  void WritePieces(std::span<const std::span<const uint8_t>> pieces) override;
  // Makes the written bytes the content of the target. Nothing may be written afterwards.
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& what);
  void Discard() noexcept;
  bool OpenNameless(const std::string& folder);
  void OpenNamed();
  void LinkForRename();

  std::string path_;         // as the caller named it, for messages
  std::string target_;       // the file that is replaced (links resolved)
  std::string temp_prefix_;  // folder + "/." + file name + "."
  std::string temp_;         // the temporary file's name while it has one
  int fd_ = -1;
};

// For tests: false makes new AtomicFiles use named temporary files, as on file systems without
// nameless ones.
void SetNamelessTemporaryFilesForTesting(bool allowed);

// The whole content at once, through an AtomicFile.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace velmora
