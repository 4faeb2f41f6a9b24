#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "imageio/PictureIO.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

using CellState = ThumbnailGrid::CellState;

constexpr int kWaitMs = 30000;  // only a guard against a hang, never a measure

void WriteFile(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::string Std(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A JPEG whose frame header states 40000 x 40000, beyond the picture limits.
std::vector<uint8_t> TooLargeJpeg() {
  std::vector<uint8_t> bytes = EncodePicture(Bitmap32(8, 8, 0xFF808080), PictureFormat::kJpeg);
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      for (size_t at : {i + 5, i + 7}) {
        bytes[at] = 40000 >> 8;
        bytes[at + 1] = 40000 & 0xFF;
      }
      break;
    }
  }
  return bytes;
}

// Holds loader calls on the thumbnail threads until opened; opens itself when the test ends, so
// no pool thread stays blocked whatever the test did.
struct Gate {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::atomic<int> entered = 0;
  std::atomic<bool> on_gui_thread = false;

  void Pass() {
    on_gui_thread = on_gui_thread || QThread::currentThread() == qApp->thread();
    ++entered;
    std::unique_lock lock(mutex);
    cv.wait(lock, [this] { return open; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    cv.notify_all();
  }
};

class GatedLoader {
 public:
  GatedLoader() : gate_(std::make_shared<Gate>()) {}
  ~GatedLoader() { gate_->Open(); }
  ThumbnailLoader loader() const {
    return [gate = gate_](const std::string&, int, int) {
      gate->Pass();
      return Bitmap32(4, 4, 0xFF00FF00);
    };
  }
  Gate& gate() { return *gate_; }

 private:
  std::shared_ptr<Gate> gate_;
};

class ThumbnailGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    grid_.resize(400, 300);
  }
  void TearDown() override { ThumbnailPool().waitForDone(); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  void Save(const QString& name, int w, int h, Color32 color) {
    SavePicture(Std(Path(name)), Bitmap32(w, h, color));
  }

  // Several formats, a damaged, an empty and a too large file, and names the grid must skip.
  void MakeMixedFolder() {
    Save("A.bmp", 80, 40, 0xFF3366CC);
    Save("b9.png", 130, 260, 0xFF00FF00);
    Save("b10.gif", 20, 10, 0xFFFF0000);
    Save("c.jpg", 400, 300, 0xFF808080);
    Save("d.TIF", 100, 100, 0xFF000000);
    std::vector<uint8_t> jpeg = EncodePicture(Bitmap32(64, 64, 0xFF123456), PictureFormat::kJpeg);
    jpeg.resize(jpeg.size() / 2);
    WriteFile(Path("damaged.jpg"), jpeg);
    WriteFile(Path("empty.png"), {});
    WriteFile(Path("huge.jpg"), TooLargeJpeg());
    WriteFile(Path("notes.txt"), {'h', 'i'});
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
  }

  bool WaitLoaded() {
    return QTest::qWaitFor([this] { return grid_.IsLoaded(); }, kWaitMs);
  }

  QTemporaryDir dir_;
  ThumbnailGrid grid_;
};

TEST_F(ThumbnailGridTest, ListsPicturesByNameWithTitlesAndPlaceholders) {
  MakeMixedFolder();
  grid_.SetThumbnailSize(65);
  QSignalSpy loaded(&grid_, &ThumbnailGrid::loaded);
  grid_.SetFolder(dir_.path());
  ASSERT_TRUE(WaitLoaded());
  EXPECT_EQ(loaded.count(), 1);

  // Fitted into 65 x 65, never enlarged; halves round to even (80 x 40 -> 65 x 32.5,
  // 130 x 260 -> 32.5 x 65). A
  // placeholder has no thumbnail (0 x 0).
  struct Expected {
    const char* title;
    CellState state;
    QSize size;
  };
  const Expected expected[] = {
      {"A.bmp", CellState::kShown, {65, 32}},
      {"b9.png", CellState::kShown, {32, 65}},
      {"b10.gif", CellState::kShown, {20, 10}},
      {"c.jpg", CellState::kShown, {65, 49}},
      {"d.TIF", CellState::kShown, {65, 65}},
      {"damaged.jpg", CellState::kUnreadable, {0, 0}},
      {"empty.png", CellState::kUnreadable, {0, 0}},
      {"huge.jpg", CellState::kUnreadable, {0, 0}},
  };
  ASSERT_EQ(grid_.count(), int(std::size(expected)));
  for (int i = 0; i < grid_.count(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(grid_.TitleAt(i), e.title) << i;
    EXPECT_EQ(grid_.PathAt(i), Path(e.title)) << i;
    EXPECT_EQ(grid_.StateAt(i), e.state) << e.title;
    EXPECT_EQ(grid_.ThumbnailAt(i).size(), e.size) << e.title;
  }
  EXPECT_EQ(grid_.ThumbnailAt(0).pixel(10, 10), 0xFF3366CCu);

  grid_.SetTitlesWithExtension(false);
  EXPECT_EQ(grid_.TitleAt(0), "A");
  EXPECT_EQ(grid_.TitleAt(2), "b10");

  // An unreadable file can still be chosen.
  grid_.ChooseIndex(5);
  EXPECT_EQ(grid_.ChosenPath(), Path("damaged.jpg"));
}

TEST_F(ThumbnailGridTest, MasksMatchWholeNamesInAnyLetterCase) {
  MakeMixedFolder();
  WriteFile(Path("rose.jpg.jpeg"), {});
  grid_.SetFolder(dir_.path(), "*.BMP; *.jpg");
  QStringList titles;
  for (int i = 0; i < grid_.count(); ++i) titles.push_back(grid_.TitleAt(i));
  EXPECT_EQ(titles, QStringList({"A.bmp", "c.jpg", "damaged.jpg", "huge.jpg"}));
  ASSERT_TRUE(WaitLoaded());
}

TEST_F(ThumbnailGridTest, EmptyOrMissingFolderReportsLoadedAfterReturning) {
  for (const QString& folder : {dir_.path(), dir_.filePath("missing")}) {
    QSignalSpy loaded(&grid_, &ThumbnailGrid::loaded);
    grid_.SetFolder(folder);
    EXPECT_EQ(grid_.count(), 0);
    EXPECT_EQ(loaded.count(), 0);  // a caller connecting after SetFolder still hears it
    EXPECT_TRUE(loaded.wait(kWaitMs));
    EXPECT_TRUE(grid_.ChosenPath().isEmpty());
  }
}

TEST_F(ThumbnailGridTest, ClickDoubleClickAndKeysChooseAndActivate) {
  for (const char* name : {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png"}) {
    Save(name, 8, 8, 0xFF0000FF);
  }
  grid_.SetThumbnailSize(65);
  grid_.resize(190, 400);  // room for two columns of 73-pixel cells
  grid_.show();
  grid_.SetFolder(dir_.path());
  EXPECT_EQ(grid_.chosen_index(), -1);
  EXPECT_TRUE(grid_.ChosenPath().isEmpty());
  QSignalSpy chosen(&grid_, &ThumbnailGrid::chosenChanged);
  QSignalSpy activated(&grid_, &ThumbnailGrid::activated);

  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, grid_.CellRect(2).center());
  EXPECT_EQ(grid_.ChosenPath(), Path("3.png"));
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);

  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, grid_.CellRect(4).center());
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.at(0).at(0).toString(), Path("5.png"));
  EXPECT_EQ(grid_.chosen_index(), 4);

  // Vertical flow, two columns: Down is +2, Right +1; a step past the end stays put.
  const int columns = grid_.CellRect(1).top() == grid_.CellRect(0).top() &&
                              grid_.CellRect(2).top() > grid_.CellRect(0).top()
                          ? 2
                          : 0;
  ASSERT_EQ(columns, 2);
  const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 6}, {Qt::Key_Down, 6}, {Qt::Key_Left, 5},
                                           {Qt::Key_Up, 3},   {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
                                           {Qt::Key_End, 6},  {Qt::Key_Right, 6}};
  for (const auto& [key, index] : steps) {
    QTest::keyClick(&grid_, key);
    EXPECT_EQ(grid_.chosen_index(), index) << key;
  }
  QTest::keyClick(&grid_, Qt::Key_Return);
  ASSERT_EQ(activated.count(), 2);
  EXPECT_EQ(activated.at(1).at(0).toString(), Path("7.png"));

  // From code, by path or index; outside the cells nothing is chosen.
  EXPECT_TRUE(grid_.ChoosePath(Path("2.png")));
  EXPECT_EQ(grid_.chosen_index(), 1);
  EXPECT_FALSE(grid_.ChoosePath(Path("8.png")));
  EXPECT_EQ(grid_.chosen_index(), 1);
  grid_.ChooseIndex(99);
  EXPECT_TRUE(grid_.ChosenPath().isEmpty());
  ASSERT_TRUE(WaitLoaded());
}

TEST_F(ThumbnailGridTest, FlowsLayOutCellsAndScrollTheChoiceIntoView) {
  for (int i = 0; i < 12; ++i) Save(QString("p%1.png").arg(i, 2, 10, QChar('0')), 4, 4, 0xFF000000);
  grid_.SetThumbnailSize(40);
  for (ThumbnailGrid::Flow flow :
       {ThumbnailGrid::Flow::kHorizontal, ThumbnailGrid::Flow::kVertical}) {
    grid_.SetFlow(flow);
    grid_.resize(200, 90);  // one row of cells, or two columns
    grid_.show();
    grid_.SetFolder(dir_.path());
    const bool horizontal = flow == ThumbnailGrid::Flow::kHorizontal;
    for (int i = 0; i < grid_.count(); ++i) {
      const QRect cell = grid_.CellRect(i);
      EXPECT_EQ(grid_.CellAt(cell.center()), i);
      if (horizontal && i > 0) {
        EXPECT_EQ(cell.top(), grid_.CellRect(0).top());
        EXPECT_GT(cell.left(), grid_.CellRect(i - 1).left());
      }
    }
    EXPECT_GT((horizontal ? grid_.horizontalScrollBar() : grid_.verticalScrollBar())->maximum(), 0);
    grid_.ChooseIndex(11);
    EXPECT_TRUE(grid_.viewport()->rect().contains(grid_.CellRect(11))) << horizontal;
    grid_.ChooseIndex(0);
    EXPECT_TRUE(grid_.viewport()->rect().contains(grid_.CellRect(0))) << horizontal;
    ASSERT_TRUE(WaitLoaded());
  }
}

// SizeFor(columns, rows) holds exactly that many whole cells: the last one fits in the viewport,
// and the next cell across the flow starts a new line.
TEST_F(ThumbnailGridTest, SizeForHoldsTheCellsAsked) {
  for (int i = 0; i < 12; ++i) Save(QString("p%1.png").arg(i, 2, 10, QChar('0')), 4, 4, 0xFF000000);
  grid_.SetThumbnailSize(50);
  for (ThumbnailGrid::Flow flow :
       {ThumbnailGrid::Flow::kHorizontal, ThumbnailGrid::Flow::kVertical}) {
    grid_.SetFlow(flow);
    grid_.resize(grid_.SizeFor(3, 2));
    grid_.show();
    grid_.SetFolder(dir_.path());
    const bool horizontal = flow == ThumbnailGrid::Flow::kHorizontal;
    const int lines = horizontal ? 2 : 3;  // cells across the flow
    const QRect last = grid_.CellRect(horizontal ? 2 * lines + 1 : lines + 2);  // column 2, row 1
    EXPECT_TRUE(grid_.viewport()->rect().contains(last)) << horizontal;
    const QRect next = grid_.CellRect(lines);
    EXPECT_EQ(horizontal ? next.top() : next.left(),
              horizontal ? grid_.CellRect(0).top() : grid_.CellRect(0).left())
        << horizontal;
    ASSERT_TRUE(WaitLoaded());
  }
}

// A choice made before the grid shows (a side-panel page filled while hidden) is scrolled into
// view at the size the grid shows at, not at the size it happened to have while hidden.
TEST_F(ThumbnailGridTest, ChoiceMadeWhileHiddenIsInViewOnceShown) {
  for (int i = 0; i < 12; ++i) Save(QString("p%1.png").arg(i, 2, 10, QChar('0')), 4, 4, 0xFF000000);
  grid_.SetThumbnailSize(40);
  for (const int chosen : {0, 11}) {
    grid_.resize(60, 30);  // the size of a page laid out once and then hidden
    grid_.show();
    QApplication::processEvents();
    grid_.hide();
    grid_.SetFolder(dir_.path());
    grid_.ChooseIndex(chosen);
    grid_.resize(200, 150);
    grid_.show();
    QApplication::processEvents();
    EXPECT_TRUE(grid_.viewport()->rect().contains(grid_.CellRect(chosen))) << chosen;
    if (chosen == 0) {
      EXPECT_EQ(grid_.verticalScrollBar()->value(), 0);
    }
    ASSERT_TRUE(WaitLoaded());
  }
}

// The folder is listed at once and decoding happens on other threads: while every decode is held
// up, the grid shows placeholders and a zero-interval timer keeps firing.
TEST_F(ThumbnailGridTest, EventLoopRunsWhileThumbnailsDecode) {
  for (const char* name : {"a.png", "b.png", "c.png"}) Save(name, 8, 8, 0xFF0000FF);
  GatedLoader gated;
  grid_.SetLoader(gated.loader());
  grid_.SetFolder(dir_.path());
  ASSERT_EQ(grid_.count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid_.StateAt(i), CellState::kLoading);

  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 5 && gated.gate().entered > 0; }, kWaitMs));
  EXPECT_FALSE(grid_.IsLoaded());
  EXPECT_FALSE(gated.gate().on_gui_thread);

  gated.gate().Open();
  ASSERT_TRUE(WaitLoaded());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid_.ThumbnailAt(i).size(), QSize(4, 4));
}

TEST_F(ThumbnailGridTest, AnotherFolderCancelsTheOneStillLoading) {
  QDir(dir_.path()).mkdir("first");
  QDir(dir_.path()).mkdir("second");
  for (const char* name : {"first/1.png", "first/2.png", "first/3.png", "first/4.png"}) {
    Save(name, 8, 8, 0xFFFF0000);
  }
  Save("second/x.png", 6, 3, 0xFF00FF00);
  GatedLoader gated;
  grid_.SetLoader(gated.loader());
  grid_.SetFolder(dir_.filePath("first"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated.gate().entered > 0; }, kWaitMs));

  QSignalSpy loaded(&grid_, &ThumbnailGrid::loaded);
  grid_.SetLoader([](const std::string& path, int w, int h) { return LoadThumbnail(path, w, h); });
  grid_.SetFolder(dir_.filePath("second"));
  gated.gate().Open();
  ASSERT_TRUE(WaitLoaded());
  // Let the first folder's tasks end and anything they could have posted arrive.
  ThumbnailPool().waitForDone();
  QCoreApplication::processEvents();

  ASSERT_EQ(grid_.count(), 1);
  EXPECT_EQ(grid_.PathAt(0), dir_.filePath("second/x.png"));
  EXPECT_EQ(grid_.StateAt(0), CellState::kShown);
  EXPECT_EQ(grid_.ThumbnailAt(0).size(), QSize(6, 3));
  EXPECT_EQ(loaded.count(), 1);
}

TEST_F(ThumbnailGridTest, DestroyingTheGridWhileLoadingIsSafe) {
  for (const char* name : {"a.png", "b.png", "c.png"}) Save(name, 8, 8, 0xFF0000FF);
  GatedLoader gated;
  auto grid = std::make_unique<ThumbnailGrid>();
  grid->SetLoader(gated.loader());
  grid->SetFolder(dir_.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated.gate().entered > 0; }, kWaitMs));
  grid.reset();
  gated.gate().Open();
  ThumbnailPool().waitForDone();
  QCoreApplication::processEvents();  // nothing may reach the destroyed grid
}

}  // namespace
}  // namespace velmora
