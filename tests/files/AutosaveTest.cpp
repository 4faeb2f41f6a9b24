#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "files/Autosave.h"
#include "files/ProjectFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A card with two bitmap layers of different settings and a crop frame, pixels from `seed`.
void MakeCard(CardDocument& doc, int width, int height, uint32_t seed) {
  doc.NewCanvas(width, height, 0xFF000000u | seed);
  Bitmap32 a(width / 2, height / 3, 0x80112233u + seed);
  a.SetPixel(0, 0, 0x00FFFFFFu);
  BitmapLayer& la = doc.AppendBitmapLayer(std::move(a), {1.5f, 2.25f, 30.0f, 40.0f});
  la.set_opacity(77);
  la.set_stretch_filter(StretchFilter::kNearest);
  la.set_cropped(true);
  BitmapLayer& lb = doc.AppendBitmapLayer(Bitmap32(3, 5, 0xFF445566u), {-4, -4, 8, 9});
  lb.set_scaled(false);
  doc.CreateFrameLayer({10, 10}, FrameTag::kCrop);
  doc.SelectLayer(&la);
}

TEST(CopyCardForSavingTest, SavesTheSameBytesAndOwnsItsPixels) {
  CardDocument card;
  MakeCard(card, 40, 30, 7);
  const auto copy = CopyCardForSaving(card);
  EXPECT_EQ(Bytes(EncodeProject(*copy)), Bytes(EncodeProject(card)));
  const std::string before = Bytes(EncodeProject(*copy));
  // The card goes on changing while the copy is written.
  card.MutableBaseImage().SetPixel(0, 0, 0xFF010203u);
  card.LayerAt(0).AsBitmap()->MutableBitmap().SetPixel(1, 1, 0xFF010203u);
  card.FreeLayer(&card.LayerAt(1));
  EXPECT_EQ(Bytes(EncodeProject(*copy)), before);
}

// Steps until the copy is complete; how many pictures were copied.
int StepsToCopy(CardCopy& copy, const CardDocument& card) {
  int copied = 0;
  while (!copy.Step(card)) ++copied;
  return copied;
}

// Kept between autosaves, the copy copies again only the pictures that changed, and still gives
// the card as it is now: its list, places and drawing settings included.
TEST(CardCopyTest, CopiesOnlyChangedPicturesAndFollowsEveryOtherChange) {
  CardDocument card;
  MakeCard(card, 40, 30, 8);
  CardCopy copy;
  const struct {
    const char* change;
    std::function<void()> make;
    int copied;
  } cases[] = {
      {"first copy", [] {}, 3},
      {"nothing", [] {}, 0},
      {"a layer's pixels", [&] { card.LayerAt(1).AsBitmap()->MutableBitmap().SetPixel(0, 0, 1); },
       1},
      {"the base image's pixels", [&] { card.MutableBaseImage().SetPixel(1, 1, 2); }, 1},
      {"opacity, filter and place",
       [&] {
         BitmapLayer& b = *card.LayerAt(0).AsBitmap();
         b.set_opacity(12);
         b.set_stretch_filter(StretchFilter::kLinear);
         card.SetLayerLocation(b, {5, 6, 7, 8});
         card.SetBaseStretchFilter(StretchFilter::kNearest);
       },
       0},
      {"order", [&] { card.MoveLayer(0, 2); }, 0},
      {"a layer freed and one added",
       [&] {
         card.FreeLayer(&card.LayerAt(0));
         card.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000FF), {0, 0, 2, 2});
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    EXPECT_EQ(StepsToCopy(copy, card), c.copied);
    std::unique_ptr<CardDocument> taken = copy.Take(card);
    EXPECT_EQ(Bytes(EncodeProject(*taken)), Bytes(EncodeProject(card)));
    copy.GiveBack(*taken);
  }
  // A copy that was not given back is made again.
  const std::unique_ptr<CardDocument> lost = copy.Take(card);
  EXPECT_EQ(StepsToCopy(copy, card), 3);
}

class AutosaveSlotTest : public ::testing::Test {
 protected:
  std::string Folder() const { return folder_ / "state/velmora"; }
  TempFolder folder_;
};

TEST_F(AutosaveSlotTest, ALiveSlotIsNotLostAndALeftOneIsFoundWithItsName) {
  CardDocument card;
  MakeCard(card, 20, 10, 1);
  std::string project;
  {
    AutosaveSlot slot(Folder());  // the folder does not exist yet
    EXPECT_FALSE(slot.HasCard());
    slot.Write(card, "/home/u/Cards/party \xff.jpg");
    project = slot.ProjectPath();
    EXPECT_TRUE(slot.HasCard());
    EXPECT_TRUE(FindLostAutosaves(Folder()).empty()) << "its program still runs";
  }  // the program ends without a clean exit: the files stay, the lock goes
  const auto lost = FindLostAutosaves(Folder());
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].project, project);
  EXPECT_EQ(lost[0].old_name, "/home/u/Cards/party \xff.jpg");
  EXPECT_EQ(ReadBytes(lost[0].project), Bytes(EncodeProject(card)));

  DiscardAutosave(Folder(), lost[0]);
  EXPECT_TRUE(FindLostAutosaves(Folder()).empty());
  EXPECT_TRUE(fs::is_empty(Folder())) << "the name and the lock go too";
}

TEST_F(AutosaveSlotTest, RemoveAndRemoveAllLeaveNothingToRecover) {
  CardDocument card;
  MakeCard(card, 8, 8, 2);
  AutosaveSlot slot(Folder());
  slot.Write(card, "");
  slot.Remove();
  EXPECT_FALSE(slot.HasCard());
  slot.Write(card, "");
  slot.RemoveAll();
  EXPECT_TRUE(fs::is_empty(Folder()));
  EXPECT_TRUE(FindLostAutosaves(Folder()).empty());
}

TEST_F(AutosaveSlotTest, AdoptedSlotBelongsToItsNewProgram) {
  CardDocument card;
  MakeCard(card, 8, 8, 3);
  { AutosaveSlot(Folder()).Write(card, "old.vlm"); }
  AutosaveSlot own(Folder());
  own.Write(card, "own.vlm");  // a slot of its own before adopting: it goes
  const std::string own_project = own.ProjectPath();
  const auto lost = FindLostAutosaves(Folder());
  ASSERT_EQ(lost.size(), 1u);
  ASSERT_TRUE(own.Adopt(lost[0]));
  EXPECT_FALSE(fs::exists(own_project));
  EXPECT_EQ(own.ProjectPath(), lost[0].project);
  EXPECT_TRUE(FindLostAutosaves(Folder()).empty()) << "held again";
  DiscardAutosave(Folder(), lost[0]);  // another program's Discard leaves it alone
  EXPECT_TRUE(own.HasCard());
  AutosaveSlot other(Folder());
  EXPECT_FALSE(other.Adopt(lost[0]));
}

TEST_F(AutosaveSlotTest, LostSlotsComeNewestFirstAndForeignFilesAreIgnored) {
  fs::create_directories(Folder());
  testing::WriteBytes(Folder() + "/autosave-zz.vlm", "not an id");
  testing::WriteBytes(Folder() + "/notes.vlm", "");
  CardDocument card;
  MakeCard(card, 8, 8, 4);
  std::string older, newer;
  {
    AutosaveSlot a(Folder()), b(Folder());
    a.Write(card, "a");
    b.Write(card, "b");
    older = a.ProjectPath();
    newer = b.ProjectPath();
  }
  fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
  const auto lost = FindLostAutosaves(Folder());
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].project, newer);
  EXPECT_EQ(lost[1].project, older);
  EXPECT_TRUE(FindLostAutosaves(folder_ / "missing").empty());
}

// A program killed while it writes its autosave leaves the previous one whole: the file holds
// either the previous card or the new one, never a mixture, and nothing else is offered.
TEST_F(AutosaveSlotTest, WriteKilledHalfwayKeepsThePreviousCard) {
  CardDocument previous, next;
  MakeCard(previous, 64, 48, 5);
  MakeCard(next, 3000, 2400, 6);  // large enough to be killed while it is written
  const std::string previous_bytes = Bytes(EncodeProject(previous));
  const std::string next_bytes = Bytes(EncodeProject(next));
  bool killed_before_commit = false;
  for (const int delay_ms : {0, 1, 3, 8, 20}) {
    SCOPED_TRACE(delay_ms);
    AutosaveSlot slot(Folder());
    slot.Write(previous, "card.vlm");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      try {
        slot.Write(next, "card.vlm");
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string now = ReadBytes(slot.ProjectPath());
    EXPECT_TRUE(now == previous_bytes || now == next_bytes) << "a mixture of the two cards";
    EXPECT_EQ(ReadBytes(slot.NamePath()), "card.vlm");
    if (WIFSIGNALED(status) && now == previous_bytes) killed_before_commit = true;
    slot.RemoveAll();
  }
  EXPECT_TRUE(killed_before_commit) << "no write was killed before it was complete";
}

}  // namespace
}  // namespace velmora
