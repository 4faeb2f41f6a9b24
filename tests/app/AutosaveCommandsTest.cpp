// The autosaved card from the window: written after the interval only while the card has
// unsaved changes, removed by a save, by Open and by a clean exit, and offered at the next start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>

#include "WindowTest.h"
#include "app/AutosaveCommands.h"
#include "files/ProjectFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Turns encoded project bytes into a string so they compare directly with what testing::ReadBytes
// returns from the slot's files.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Pumps the event loop in slices of up to 5 ms, so the autosave timer and finished writes get
// delivered, until `done` holds or `ms` pass. It then asks `done` once more, so a condition met
// right at the deadline still counts.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// Gives the card two parts, the base image and a bitmap layer with its own opacity, so later
// changes to either one show up in the encoded bytes.
void MakeCard(CardDocument& doc, Color32 colour) {
  doc.NewCanvas(40, 30, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(6, 4, colour), {2, 3, 8, 7}).set_opacity(90);
}

class AutosaveTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Messages and questions are recorded instead of shown, so no box blocks the test; each
    // question is answered with whatever `answer` holds at that moment.
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    window->services().answer_question = [this](const QString& text) {
      questions << text;
      return answer;
    };
  }
  Autosaver& autosaver() { return AutosaverOf(*window); }
  // A changed card, autosaved.
  void Autosaved() {
    MakeCard(doc(), 0xFF00FF00);
    // Only a card with unsaved changes is autosaved, so without this mark the wait below would
    // time out.
    ASSERT_EQ(doc().modified_mark(), kMarkChanged);
    autosaver().set_interval(5);
    ASSERT_TRUE(WaitUntil([this] { return autosaver().slot().HasCard(); }));
    // HasCard can turn true before the file is finished; waiting for the write lets callers read
    // or remove complete files.
    autosaver().WaitForWrite();
  }
  // Counts any "autosave-" file in the folder, which includes the lock as well as the slot's
  // files.
  bool AnyAutosaveFiles() const {
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("autosave-")) return true;
    }
    return false;
  }

  QStringList messages, questions;
  QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST_F(AutosaveTest, WritesTheChangedCardAfterTheIntervalAndNothingForAnUnchangedOne) {
  MakeCard(doc(), 0xFF0000FF);
  doc().set_modified_mark(kMarkUnchanged);  // as just opened
  autosaver().set_interval(5);
  // The condition never holds, so this just runs the loop for 150 ms, long enough for many
  // intervals of 5 to pass with the card unchanged.
  WaitUntil([] { return false; }, 150);
  EXPECT_FALSE(autosaver().slot().HasCard());

  doc().LayerAt(0).AsBitmap()->set_opacity(200);
  doc().Changed();
  ASSERT_TRUE(WaitUntil([this] { return autosaver().slot().HasCard(); }));
  autosaver().WaitForWrite();
  EXPECT_EQ(testing::ReadBytes(autosaver().slot().ProjectPath()), Bytes(EncodeProject(doc())));
  // The card has never been given a file name, so the name file is written empty.
  EXPECT_EQ(testing::ReadBytes(autosaver().slot().NamePath()), "") << "never saved";
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(AutosaveTest, SaveOpenAndACleanExitRemoveIt) {
  // A saved card elsewhere gives Open something to load in the "open" case.
  const std::string other = folder / "other.vlm";
  {
    CardDocument card;
    MakeCard(card, 0xFF123456);
    SaveProject(card, other);
  }
  const struct {
    const char* how;
    std::function<void()> settle;
  } cases[] = {
      {"save",
       [this] {
         files().ask_save_name = [this](int& filter) {
           filter = 1;
           return QString::fromStdString(folder / "card.vlm");
         };
         ASSERT_TRUE(files().Save());
       }},
      {"open",
       [this, other] {
         // No to the question about unsaved changes drops them, so Open goes ahead.
         answer = QMessageBox::No;  // the changes are thrown away
         files().ask_open_name = [other] { return QString::fromStdString(other); };
         files().Open();
         ASSERT_EQ(files().CurrentFileName().toStdString(), other);
       }},
      {"clean exit",
       [this] {
         answer = QMessageBox::No;
         window->close();
         // Destroying the window is the clean exit; from here only the files on disk can be
         // checked.
         window.reset();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The clean-exit case leaves no window, so a new one is set up first.
    if (!window) SetUp();
    Autosaved();
    ASSERT_TRUE(AnyAutosaveFiles());
    c.settle();
    if (window) {
      EXPECT_FALSE(autosaver().slot().HasCard());
    } else {
      EXPECT_FALSE(AnyAutosaveFiles()) << "the lock goes too";
    }
  }
  // Leaves the fixture with a window, as every other test ends.
  if (!window) SetUp();
}

TEST_F(AutosaveTest, ACopyTakenInStepsIsTheCardAsItIsWhenTheWriteStarts) {
  MakeCard(doc(), 0xFF445566);
  // Tick starts an autosave without waiting for the interval; each CopyStep then takes one more
  // part of the card.
  autosaver().Tick();
  autosaver().CopyStep();  // the base image
  ASSERT_TRUE(autosaver().copying());
  doc().MutableBaseImage().SetPixel(0, 0, 0xFF000001);  // changed after it was copied
  doc().LayerAt(0).AsBitmap()->set_opacity(3);
  doc().Changed();
  autosaver().WaitForWrite();
  EXPECT_EQ(testing::ReadBytes(autosaver().slot().ProjectPath()), Bytes(EncodeProject(doc())));
}

TEST_F(AutosaveTest, ASaveDuringTheWriteRemovesItOnceWritten) {
  MakeCard(doc(), 0xFF445566);
  autosaver().Tick();
  while (autosaver().copying()) autosaver().CopyStep();
  ASSERT_TRUE(autosaver().writing());  // until its end is reported here
  files().ask_save_name = [this](int& filter) {
    filter = 1;
    return QString::fromStdString(folder / "card.vlm");
  };
  ASSERT_TRUE(files().Save());
  autosaver().WaitForWrite();
  EXPECT_FALSE(autosaver().slot().HasCard());
  EXPECT_EQ(doc().modified_mark(), kMarkUnchanged);
}

TEST_F(AutosaveTest, ACardLeftBehindIsOfferedAtTheNextStart) {
  CardDocument lost_card;
  MakeCard(lost_card, 0xFF778899);
  const std::string lost_bytes = Bytes(EncodeProject(lost_card));
  const struct {
    QMessageBox::StandardButton answer;
    bool opened, still_offered;
  } cases[] = {
      {QMessageBox::Yes, true, false},     // Recover
      {QMessageBox::No, false, false},     // Discard
      {QMessageBox::Cancel, false, true},  // Later
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The window is closed before its autosave files are touched.
    window.reset();
    for (const auto& lost : FindLostAutosaves(folder.path())) DiscardAutosave(folder.path(), lost);
    { AutosaveSlot(folder.path()).Write(lost_card, "/x/Birthday \xc3\xa9.jpg"); }
    SetUp();  // the next start
    // The answer can still be set after SetUp because the question comes later, through the event
    // loop, which is why the next line waits for it.
    answer = c.answer;
    ASSERT_TRUE(WaitUntil([this] { return !questions.isEmpty(); }));
    EXPECT_TRUE(questions.front().contains(QString::fromUtf8("\"Birthday \xc3\xa9.jpg\"")))
        << questions.front().toStdString();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(doc().HasCard(), c.opened);
    // Only Cancel keeps the lost card, to be offered again at a later start.
    EXPECT_EQ(FindLostAutosaves(folder.path()).size(), c.still_offered ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(Bytes(EncodeProject(doc())), lost_bytes);
      EXPECT_EQ(doc().modified_mark(), kMarkChanged) << "recovered, not saved";
      EXPECT_EQ(files().CurrentFileName(), QString::fromUtf8("/x/Birthday \xc3\xa9.jpg"));
      EXPECT_TRUE(autosaver().slot().HasCard()) << "kept until it is saved";
    }
    questions.clear();
  }
}

}  // namespace
}  // namespace velmora
