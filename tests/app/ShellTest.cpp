// The window's shell: the error boundary around every command, side-panel pages handed in from
// outside, the start-up timer, the status bar while a frame's handle moves, the crop section,
// the window's place on the screen and the Start panel's links.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <new>
#include <optional>
#include <vector>

#include "WindowTest.h"
#include "app/KeepOnScreen.h"
#include "app/SettingsFiles.h"
#include "app/SidePanel.h"
#include "graphics/Error.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ColorButton.h"
#include "widgets/LayerView.h"
#include "widgets/LinkLabel.h"

namespace velmora {
namespace {

class ShellTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
  }
  void Mouse(QEvent::Type type, QPoint p) {
    QWidget* viewport = window->view()->viewport();
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  }
  static void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  QStringList messages;
};

// A command that fails, whatever the failure, becomes one message and the window goes on; the
// real Add New Photo of a damaged file among them.
TEST_F(ShellTest, EveryKindOfFailureBecomesOneMessage) {
  doc().NewCanvas(10, 10, 0xFFFFFFFF);
  // The items then do only these commands, whatever a module had bound to them.
  const auto rebind = [this](const char* name, const std::function<void()>& command) {
    QObject::disconnect(window->action(name), &QAction::triggered, nullptr, nullptr);
    window->Bind({name}, command);
  };
  rebind("N33", [] { throw Error("the caption could not be drawn"); });
  rebind("N121", [] { throw std::bad_alloc(); });
  rebind("N61", [] { throw std::length_error("vector"); });
  window->services().ask_picture_name = [this] { return QString::fromStdString(folder / "x.jpg"); };
  const struct {
    const char* item;
    const char* says;
  } cases[] = {{"N33", "the caption could not be drawn"},
               {"N121", "not enough memory"},
               {"N61", "could not be finished"},
               {"N96", "x.jpg"}};
  for (const auto& c : cases) {
    messages.clear();
    ASSERT_TRUE(Enabled(c.item)) << c.item;
    window->action(c.item)->trigger();
    ASSERT_EQ(messages.size(), 1) << c.item;
    EXPECT_TRUE(messages[0].contains(c.says)) << messages[0].toStdString();
  }
  EXPECT_EQ(doc().LayerCount(), 0);
  window->action("N1002")->trigger();  // the window still takes commands
  EXPECT_EQ(window->view()->scale(), 1.0);
}

// Every user of AllColor is offered the colour chosen last by any of them.
TEST_F(ShellTest, ColourButtonsShareTheOneColourDialog) {
  WindowServices& services = window->services();
  std::vector<Color32> offered;
  Color32 answer = 0xFF102030;
  services.ask_colour = [&](Color32 c) -> std::optional<Color32> {
    offered.push_back(c);
    return answer;
  };
  ColorButton first(0xFFFFFFFF), second(0xFF000000);
  services.ShareColourDialog(&first);
  services.ShareColourDialog(&second);
  first.Choose();
  EXPECT_EQ(first.color(), 0xFF102030u);
  answer = 0xFF405060;
  second.Choose();
  EXPECT_EQ(second.color(), 0xFF405060u);
  EXPECT_EQ(services.AskColour(), std::optional<Color32>(0xFF405060u));
  EXPECT_EQ(offered,
            (std::vector<Color32>{WindowServices::kInitialColour, 0xFF102030u, 0xFF405060u}));
}

TEST_F(ShellTest, CardPagesKeepTheirTabOrderAndShowTheSection) {
  SidePanel* panel = window->side_panel();
  // The command modules' pages (the Selector page) are there from the start; pages given
  // again replace them.
  EXPECT_TRUE(panel->HasCardPages());
  doc().NewCanvas(10, 10, 0xFFFFFFFF);
  panel->SetCardPage(CardPage::kGreetings, new QWidget);
  panel->SetCardPage(CardPage::kBackground, new QWidget);
  panel->SetCardPage(CardPage::kClipArt, new QWidget);
  auto* selector = new QWidget;
  panel->SetCardPage(CardPage::kSelector, selector);
  QStringList tabs;
  for (int i = 0; i < panel->card_pages->count(); ++i) tabs << panel->card_pages->tabText(i);
  EXPECT_EQ(tabs, QStringList({"Background", "Selector", "Clip Art", "Greetings"}));
  EXPECT_EQ(panel->card_page(CardPage::kSelector), selector);
  doc().Changed();
  EXPECT_TRUE(panel->card_section->isVisibleTo(window.get()));
  doc().ResetDocument();
  doc().MutableBaseImage() = Bitmap32();
  doc().Changed();
  EXPECT_FALSE(panel->card_section->isVisibleTo(window.get())) << "no card";
}

TEST_F(ShellTest, StartupTimerRunsEachLoaderOnceAfterTheWindowIsMade) {
  QStringList ran;
  window->AddStartupLoader([&] { ran << "clip art"; });
  window->AddStartupLoader([&] { ran << "greetings"; });
  window->AddStartupLoader([] { throw Error("the folder is missing"); });
  EXPECT_TRUE(ran.isEmpty()) << "not while the window is being made";
  Wait(300);
  EXPECT_EQ(ran, QStringList({"clip art", "greetings"}));
  EXPECT_EQ(messages, QStringList({"the folder is missing"}));
  Wait(150);
  EXPECT_EQ(ran.size(), 2) << "one shot";
}

// The crop frame's size stays in the status bar while its handle moves, though every step
// changes the card; afterwards the card's size comes back with the next change.
TEST_F(ShellTest, StatusShowsTheFrameSizeWhileAHandleMoves) {
  window->show();
  doc().NewCanvas(400, 300, 0xFFFFFFFF);
  window->view()->SetScale(1.0);
  window->action("N114")->trigger();
  ASSERT_NE(doc().selected_layer(), nullptr);
  const QRect band = window->view()->BandRect();
  const QPoint corner(band.right() + 1, band.bottom() + 1);
  ASSERT_EQ(window->view()->BandHitTest(corner), DragHandle::kBottomRight);
  Mouse(QEvent::MouseButtonPress, corner);
  Mouse(QEvent::MouseMove, corner + QPoint(20, 10));
  Mouse(QEvent::MouseMove, corner + QPoint(30, 20));
  EXPECT_EQ(window->status_text(1), "84x74") << "the size before this step";
  doc().Changed();
  EXPECT_EQ(window->status_text(1), "84x74");
  Mouse(QEvent::MouseButtonRelease, corner + QPoint(30, 20));
  doc().Changed();
  EXPECT_EQ(window->status_text(1), "400x300");
}

TEST_F(ShellTest, CropSectionCarriesItsLabelHintAndFormNames) {
  SidePanel* panel = window->side_panel();
  auto* portrait = panel->findChild<QCheckBox*>("Obrat");
  ASSERT_EQ(portrait, panel->portrait);
  EXPECT_EQ(portrait->text(), "Portrait");
  EXPECT_EQ(portrait->toolTip(), QString::fromUtf8("Портретное соотношение"));
  EXPECT_EQ(panel->findChild<QPushButton*>("Button1"), panel->crop_ok);
  EXPECT_EQ(panel->crop_ok->text(), QString::fromUtf8("ОК"));
  EXPECT_EQ(panel->findChild<QPushButton*>("Button2"), panel->crop_cancel);
  QStringList labels;
  for (auto* l : panel->crop_section->content()->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("Proportions"));
}

// The list's own drop-down closing is not an activation from another window.
TEST_F(ShellTest, CropProportionsSurviveTheirOwnDropDown) {
  window->show();
  window->activateWindow();
  QApplication::processEvents();
  doc().NewCanvas(400, 300, 0xFFFFFFFF);
  window->action("N114")->trigger();
  QComboBox* list = window->side_panel()->crop_ratios;
  list->setCurrentIndex(3);
  list->showPopup();
  Wait(50);
  list->hidePopup();
  Wait(50);
  EXPECT_EQ(list->currentIndex(), 3);
}

// A dialog made for one question and deleted when it closes (as the file dialogs are) sends the
// window back to "Free" like any other; the window it leaves behind is gone by then.
TEST_F(ShellTest, CropProportionsGoBackAfterADeletedDialog) {
  window->show();
  doc().NewCanvas(400, 300, 0xFFFFFFFF);
  window->action("N114")->trigger();
  QComboBox* list = window->side_panel()->crop_ratios;
  list->setCurrentIndex(2);
  auto* dialog = new QDialog(window.get());
  dialog->show();
  dialog->activateWindow();
  Wait(50);
  delete dialog;
  window->activateWindow();
  Wait(50);
  EXPECT_EQ(list->currentIndex(), 0);
}

// A placement stored on a larger screen opens on this one.
TEST_F(ShellTest, StoredPlacementIsKeptOnTheScreen) {
  WindowPlacement stored;
  stored.left = 3000;
  stored.top = 2400;
  stored.centred = false;
  WriteWindowPlacement(folder / "CForm.atp", stored);
  window = std::make_unique<MainWindow>(AppPaths(folder.path(), folder.path()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window->pos())) << window->pos().x() << ", " << window->pos().y();
  EXPECT_TRUE(screen.contains(window->geometry().center()));
}

TEST(KeepOnScreenTest, MovesAndShrinksOnlyWhatLiesOutside) {
  const QRect screen(0, 0, 1280, 1000);
  const struct {
    QRect stored, kept;
  } cases[] = {
      {{100, 100, 859, 650}, {100, 100, 859, 650}},    // fits: as stored
      {{2500, 1400, 859, 650}, {421, 350, 859, 650}},  // saved on a larger screen
      {{-900, -50, 859, 650}, {0, 0, 859, 650}},       // left of the screen
      {{0, 0, 2560, 1600}, {0, 0, 1280, 1000}},        // larger than the screen
      {{1000, 200, 1600, 700}, {0, 200, 1280, 700}},   // too wide and off to the right
  };
  for (const auto& c : cases) EXPECT_EQ(KeepOnScreen(c.stored, screen), c.kept) << c.stored.x();
  const QRect second(1280, 0, 1920, 1080);  // a screen to the right of the first
  EXPECT_EQ(KeepOnScreen({1100, 100, 859, 650}, second), QRect(1280, 100, 859, 650));
}

TEST_F(ShellTest, StartPanelLinksFollowTheirItemsAndLookDisabled) {
  SidePanel* panel = window->side_panel();
  EXPECT_TRUE(panel->templates_link->isEnabled());
  QAction unavailable;  // an item whose command is not built yet
  unavailable.setEnabled(false);
  LinkLabel disabled_link("Create Using Templates");
  disabled_link.SetAction(&unavailable);
  LinkLabel* templates = &disabled_link;
  LinkLabel* open = panel->open_other_link;
  EXPECT_FALSE(templates->isEnabled());
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(templates->font().underline());
  EXPECT_TRUE(open->font().underline());
  EXPECT_NE(templates->palette().color(QPalette::Disabled, QPalette::WindowText),
            open->palette().color(QPalette::Active, QPalette::WindowText));
  EXPECT_EQ(templates->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(open->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace velmora
