// The "Clip Art" and "Greetings" pages in the window: filled by the start-up timer from the data
// folders, "Add This Image" and "Add This Caption" through their buttons, a damaged file and
// empty folders.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>

#include "WindowTest.h"
#include "app/SidePanel.h"
#include "imageio/PictureIO.h"
#include "widgets/ThumbnailGrid.h"
#include "widgets/ThumbnailPage.h"

namespace velmora {
namespace {

// kKey is the clip art's background colour. Once the clip art is added,
// ButtonsAddTheChosenPictures expects it with its alpha cleared and its colour kept.
constexpr Color32 kKey = 0xFFFEFEFE, kRed = 0xFFC81E1E, kWhite = 0xFFFFFFFF;

// The window made after the data folders: the start-up timer reads them 100 ms later.
class ClipArtGreetingsTest : public testing::WindowTest {
 protected:
  // The material must exist before the window is built, because its start-up timer reads the
  // folders. MakeMaterial is virtual so EmptyFoldersTest can supply emptier folders.
  void SetUp() override {
    MakeMaterial();
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
  }
  virtual void MakeMaterial() {
    std::filesystem::create_directories(folder / "Decor");
    std::filesystem::create_directories(folder / "Captions");
    // The file has a valid PNG signature followed by junk. The leading digits match the order the
    // grid is expected to show: broken at 0, small at 1, heart at 2.
    testing::WriteBytes(folder / "Decor/0 broken.png", "\x89PNG\r\n\x1a\n damaged");
    Bitmap32 small(40, 30, kKey);
    SavePicture(folder / "Decor/1 small.png", small);
    Bitmap32 clip_art(120, 80, kKey);
    // The red block covers 30..90 x 20..60, so the pixel (60, 40) checked after adding lies inside
    // it.
    clip_art.FillRect({30, 20, 90, 60}, kRed);
    SavePicture(folder / "Decor/2 heart.png", clip_art);
    // A text file in the folder must be left out: the grid is expected to hold only the three
    // pictures.
    testing::WriteBytes(folder / "Decor/notes.txt", "not a clip art by its name");
    SavePicture(folder / "Captions/Hello.jpg", Bitmap32(200, 60, 0xFF3060A0));
    // This caption is translucent, with alpha 0x40. After adding it, the test expects it opaque.
    SavePicture(folder / "Captions/Welcome.bmp", Bitmap32(400, 120, 0x40C81E1E));
  }

  // Returns null when the page is not a ThumbnailPage, which StartupTimerFillsBothPages asserts
  // against.
  ThumbnailPage* Page(CardPage which) {
    return qobject_cast<ThumbnailPage*>(window->side_panel()->card_page(which));
  }
  ThumbnailGrid* Grid(CardPage which) { return Page(which)->grid(); }
  // Waits for the start-up timer and for every thumbnail of both grids.
  void WaitForThumbnails() {
    QElapsedTimer clock;
    clock.start();
    const auto filled = [this](CardPage which) {
      return !Grid(which)->folder().isEmpty() && Grid(which)->IsLoaded();
    };
    while (!(filled(CardPage::kClipArt) && filled(CardPage::kGreetings)) &&
           clock.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(filled(CardPage::kClipArt) && filled(CardPage::kGreetings));
  }

  QStringList messages;
};

// Names, object names and button labels exist before the timer runs, but no thumbnails do. After
// loading, the damaged file is marked unreadable rather than dropped, and each page starts with a
// different cell chosen.
TEST_F(ClipArtGreetingsTest, StartupTimerFillsBothPages) {
  ASSERT_NE(Page(CardPage::kClipArt), nullptr);
  ASSERT_NE(Page(CardPage::kGreetings), nullptr);
  EXPECT_EQ(Page(CardPage::kClipArt)->objectName(), "TabSheet5");
  EXPECT_EQ(Grid(CardPage::kClipArt)->objectName(), "DAVIS");
  EXPECT_EQ(Grid(CardPage::kGreetings)->objectName(), "CPVIS");
  EXPECT_EQ(Page(CardPage::kClipArt)->button()->text(), "Add This Image");
  EXPECT_EQ(Page(CardPage::kGreetings)->button()->text(), "Add This Caption");
  EXPECT_EQ(Grid(CardPage::kClipArt)->count(), 0) << "not before the timer";

  WaitForThumbnails();
  const ThumbnailGrid* clip_art = Grid(CardPage::kClipArt);
  ASSERT_EQ(clip_art->count(), 3);
  EXPECT_EQ(clip_art->StateAt(0), ThumbnailGrid::CellState::kUnreadable);
  EXPECT_EQ(clip_art->StateAt(1), ThumbnailGrid::CellState::kShown);
  EXPECT_EQ(clip_art->StateAt(2), ThumbnailGrid::CellState::kShown);
  EXPECT_EQ(clip_art->chosen_index(), 2) << "the last clip art";
  const ThumbnailGrid* greetings = Grid(CardPage::kGreetings);
  ASSERT_EQ(greetings->count(), 2);
  EXPECT_EQ(greetings->chosen_index(), 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// Each picture is added at (10, 10) at its own size: 120 x 80 ends at (130, 90) and 400 x 120 ends
// at (410, 130). The newest layer is selected.
TEST_F(ClipArtGreetingsTest, ButtonsAddTheChosenPictures) {
  WaitForThumbnails();
  doc().NewCanvas(1000, 700, kWhite);

  Page(CardPage::kClipArt)->button()->click();
  ASSERT_EQ(doc().LayerCount(), 1);
  const BitmapLayer* clip_art = doc().LayerAt(0).AsBitmap();
  ASSERT_NE(clip_art, nullptr);
  EXPECT_EQ(clip_art->location(), (Location{10, 10, 130, 90}));
  EXPECT_EQ(clip_art->bitmap().Pixel(0, 0), kKey & 0x00FFFFFFu);
  EXPECT_EQ(clip_art->bitmap().Pixel(60, 40), kRed);
  EXPECT_TRUE(Enabled("N17")) << "Undo makes it opaque again";

  Grid(CardPage::kGreetings)->ChooseIndex(1);
  Page(CardPage::kGreetings)->button()->click();
  ASSERT_EQ(doc().LayerCount(), 2);
  const BitmapLayer* greeting = doc().LayerAt(1).AsBitmap();
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->location(), (Location{10, 10, 410, 130}));
  EXPECT_EQ(greeting->bitmap().Pixel(0, 0), kRed) << "opaque";
  EXPECT_EQ(doc().selected_layer(), greeting);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

// A damaged file gives one message naming it, adds no layer and leaves no undo step.
TEST_F(ClipArtGreetingsTest, DamagedClipArtIsReportedAndAddsNothing) {
  WaitForThumbnails();
  doc().NewCanvas(1000, 700, kWhite);
  Grid(CardPage::kClipArt)->ChooseIndex(0);
  Page(CardPage::kClipArt)->button()->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("0 broken.png")) << messages[0].toStdString();
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_FALSE(doc().CanUndo());
}

class EmptyFoldersTest : public ClipArtGreetingsTest {
 protected:
  // "Decor" is there but empty; "Captions" is missing.
  void MakeMaterial() override { std::filesystem::create_directories(folder / "Decor"); }
};

// Both buttons report, clip art first and then greeting. The wait still succeeds, so a grid counts
// as filled even for an empty or missing folder.
TEST_F(EmptyFoldersTest, ButtonsSayThereIsNothingToAdd) {
  WaitForThumbnails();
  doc().NewCanvas(1000, 700, kWhite);
  Page(CardPage::kClipArt)->button()->click();
  Page(CardPage::kGreetings)->button()->click();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains("no clip art")) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains("no greeting")) << messages[1].toStdString();
  EXPECT_EQ(doc().LayerCount(), 0);
}

}  // namespace
}  // namespace velmora
