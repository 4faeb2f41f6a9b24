#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "TestFiles.h"
#include "graphics/Error.h"
#include "imageio/AtomicFile.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', '!'};

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(target_, kOld); }
  // The old content is there and no temporary file is left beside it.
  void ExpectUntouched() {
    EXPECT_EQ(ReadBytes(target_), kOld);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"card.bmp"});
  }
  TempFolder folder_;
  std::string target_ = folder_.File("card.bmp");
};

TEST_F(AtomicWrite, CommitReplacesTheContentAndKeepsThePermissions) {
  ::chmod(target_.c_str(), 0640);
  WriteFileAtomically(target_, kNew);
  EXPECT_EQ(ReadBytes(target_), kNew);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"card.bmp"});
  struct stat st {};
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicWrite, AbandonedWriteLeavesTheOldFile) {
  {
    AtomicFile file(target_);
    file.Write(kNew);
  }  // no Commit: as when an encoder throws half-way
  ExpectUntouched();
}

TEST_F(AtomicWrite, FailedSaveLeavesTheOldFile) {
  EXPECT_THROW(SavePicture(target_, Bitmap32(2, 2),
                           [] {
                             SaveOptions o;
                             o.format = PictureFormat::kJpeg;
                             o.jpeg_quality = 0;
                             return o;
                           }()),
               Error);
  ExpectUntouched();
}

TEST_F(AtomicWrite, MissingFolderFailsNamingTheFile) {
  const std::string path = folder_.File("no-such-folder/card.bmp");
  try {
    SavePicture(path, Bitmap32(2, 2));
    ADD_FAILURE() << "saved";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write", 0), 0u) << e.what();
  }
  ExpectUntouched();
}

TEST_F(AtomicWrite, TargetThatIsAFolderIsLeftAlone) {
  const std::string path = folder_.File("sub");
  std::filesystem::create_directory(path);
  EXPECT_THROW(WriteFileAtomically(path, kNew), Error);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(folder_.Entries().size(), 2u);  // card.bmp and sub, no temporary file
}

TEST_F(AtomicWrite, ReadOnlyFolderFailsAndLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ::chmod(folder_.path().c_str(), 0500);
  EXPECT_THROW(WriteFileAtomically(target_, kNew), Error);
  ::chmod(folder_.path().c_str(), 0700);
  ExpectUntouched();
}

TEST_F(AtomicWrite, SymbolicLinkIsWrittenThrough) {
  const std::string link = folder_.File("link.bmp");
  std::filesystem::create_symlink(target_, link);
  WriteFileAtomically(link, kNew);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target_), kNew);
}

TEST_F(AtomicWrite, LongestFileNamesStillWork) {
  const std::string path = folder_.File(std::string(251, 'n') + ".bmp");  // 255 bytes
  WriteFileAtomically(path, kNew);
  EXPECT_EQ(ReadBytes(path), kNew);
}

TEST_F(AtomicWrite, ManyPiecesArriveInOrder) {
  // More pieces than one system call takes, of uneven sizes.
  std::vector<std::vector<uint8_t>> parts;
  std::vector<uint8_t> expected;
  for (int i = 0; i < 3000; ++i) {
    parts.emplace_back(size_t(i % 7), uint8_t(i));
    expected.insert(expected.end(), parts.back().begin(), parts.back().end());
  }
  std::vector<std::span<const uint8_t>> pieces(parts.begin(), parts.end());
  AtomicFile file(target_);
  file.WritePieces(pieces);
  file.Commit();
  EXPECT_EQ(ReadBytes(target_), expected);
}

// Saving with nameless temporary files (true) and, as on file systems without them, named ones.
class SaveInterrupted : public AtomicWrite, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AtomicWrite::SetUp();
    SetNamelessTemporaryFilesForTesting(GetParam());
  }
  void TearDown() override { SetNamelessTemporaryFilesForTesting(true); }
  std::vector<std::string> SortedEntries() {
    std::vector<std::string> names = folder_.Entries();
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A save killed half-way (SIGKILL, so no destructor runs) keeps the old file; whatever it left
// beside it is gone after the next save, and a nameless one leaves nothing at all.
TEST_P(SaveInterrupted, KilledSaveLeavesTheOldFileAndTheNextSaveClearsUp) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file(target_);
    file.Write(std::vector<uint8_t>(1 << 20, 7));
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadBytes(target_), kOld);
  if (GetParam()) EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"card.bmp"});
  WriteFileAtomically(target_, kNew);
  EXPECT_EQ(ReadBytes(target_), kNew);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"card.bmp"});
}

// The clearing-up takes only what no live writer holds, and only the target's own temporary
// files: one a writer still holds and finishes later, and other names, stay.
TEST_P(SaveInterrupted, NextSaveRemovesOnlyAbandonedTemporaryFilesOfTheSameTarget) {
  const std::vector<std::string> others = {".card.bmp.tmp", ".card.bmp.0123456789ab.tmp.x",
                                           ".other.bmp.0123456789ab.tmp",
                                           "card.bmp.0123456789ab.tmp"};
  for (const std::string& name : others) WriteBytes(folder_.File(name), kOld);
  WriteBytes(folder_.File(".card.bmp.0123456789ab.tmp"), kOld);  // left by a killed save
  AtomicFile live(target_);
  live.Write(kNew);
  WriteFileAtomically(target_, std::vector<uint8_t>{'m', 'i', 'd'});
  live.Commit();
  EXPECT_EQ(ReadBytes(target_), kNew);
  std::vector<std::string> expected = others;
  expected.push_back("card.bmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedEntries(), expected);
}

INSTANTIATE_TEST_SUITE_P(TemporaryFiles, SaveInterrupted, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "Nameless" : "Named"; });

}  // namespace
}  // namespace velmora
