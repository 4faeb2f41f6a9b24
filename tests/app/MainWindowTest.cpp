/*
 * Drives a shown MainWindow through its actions, side panel and file commands, checking menu
 * enabling, panel visibility, zoom, saving, opening and settings. Modal dialogs and message boxes
 * are answered by callbacks queued on a timer before the command that opens them, and file name
 * prompts are replaced by ask_save_name and ask_open_name lambdas. The filter index those lambdas
 * set picks the format: 1 gives a .vlm project, 3 a .jpg and 5 a .png, as the files checked below
 * show. Each test starts from WindowTest's fresh window and folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WindowTest.h"
#include "app/MainWindow.h"
#include "app/SidePanel.h"
#include "document/LayerOperations.h"
#include "files/JpegCompressionDialog.h"
#include "imageio/PictureIO.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/GaugeBar.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Answers the next modal dialog or message box as soon as it shows.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
  // A zero-delay timer runs only once the event loop spins, which is inside the modal dialog's own
  // loop, so the dialog is then the active modal widget. If nothing modal is showing, the answer
  // is skipped.
  QTimer::singleShot(0, [answer] {
    if (QWidget* w = QApplication::activeModalWidget()) answer(w);
  });
}

void ClickButton(QWidget* box, QMessageBox::StandardButton which) {
  // Widgets that are not message boxes are left alone.
  if (auto* mb = qobject_cast<QMessageBox*>(box)) mb->button(which)->click();
}

class MainWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->show();
  }

  // Builds the name inside the test's folder, so every file a test writes is kept apart from other
  // runs.
  QString Path(const char* name) { return QString::fromStdString(folder / name); }
  std::string dir_path() const { return folder.path(); }
};

TEST_F(MainWindowTest, MenuEnablingFollowsTheCardAndTheSelection) {
  CardDocument& doc = window->document();
  // Called directly because nothing has changed yet to update the menus; after NewCanvas the
  // enabling follows the document without this call.
  window->UpdateMenus();
  for (const char* name : {"N96", "N33", "N88", "N17", "mnFlatten", "UPL"}) {
    EXPECT_FALSE(Enabled(name)) << "no card: " << name;
  }
  EXPECT_FALSE(Enabled("Save1"));

  doc.NewCanvas(200, 100, 0xFFFFFFFF);
  EXPECT_TRUE(Enabled("N96"));
  EXPECT_TRUE(Enabled("mnFlatten"));
  EXPECT_TRUE(Enabled("N33"));

  // A selected bitmap layer enables the ordering, delete and layer items.
  BitmapLayer& photo = doc.AppendBitmapLayer(Bitmap32(10, 10), {0, 0, 10, 10});
  doc.SelectLayer(&photo);
  for (const char* name : {"mnBringToFront", "mnLevelDown", "N88", "mnDelete", "UPL", "DNL"}) {
    EXPECT_TRUE(Enabled(name)) << "bitmap layer: " << name;
  }
  // A selection frame, unlike a bitmap layer, cannot be brought to the front, and it disables
  // Process while it is the selection.
  FrameLayer& frame = doc.CreateFrameLayer({50, 50}, FrameTag::kSelection);
  doc.SelectLayer(&frame);
  EXPECT_FALSE(Enabled("mnBringToFront"));
  EXPECT_FALSE(Enabled("mnFlatten")) << "Process needs a bitmap layer when something is selected";
  EXPECT_TRUE(Enabled("N88"));
  EXPECT_TRUE(Enabled("UPL"));
}

TEST_F(MainWindowTest, PanelsFollowNewAndTheSelection) {
  SidePanel* p = window->side_panel();
  p->SetCardPage(CardPage::kGreetings, new QWidget);  // "Card Properties" shows with a page
  // NewProject opens a dialog; accepting it keeps its defaults, which the checks show are 800 x
  // 600.
  AnswerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  files().NewProject();
  CardDocument& doc = window->document();
  EXPECT_EQ(doc.base_image().width(), 800);
  EXPECT_TRUE(p->image_section->isVisibleTo(window.get()));
  EXPECT_TRUE(p->card_section->isVisibleTo(window.get()));
  EXPECT_FALSE(p->start_section->isVisibleTo(window.get()));
  EXPECT_EQ(window->status_text(0), "New project");
  EXPECT_EQ(window->status_text(1), "800x600");
  // A new project starts with an empty undo history.
  EXPECT_FALSE(doc.CanUndo());

  BitmapLayer& l = doc.AppendBitmapLayer(Bitmap32(10, 10), {0, 0, 10, 10});
  // The layer's master alpha of 77 must appear in the opacity control once the layer is selected.
  l.MutableBitmap().set_master_alpha(77);
  doc.SelectLayer(&l);
  EXPECT_TRUE(p->layer_section->isVisibleTo(window.get()));
  EXPECT_EQ(p->layer_opacity->value(), 77);
  // Selecting a crop frame swaps the layer section for the crop section.
  FrameLayer& crop = doc.CreateFrameLayer({10, 10}, FrameTag::kCrop);
  doc.SelectLayer(&crop);
  EXPECT_FALSE(p->layer_section->isVisibleTo(window.get()));
  EXPECT_TRUE(p->crop_section->isVisibleTo(window.get()));
}

TEST_F(MainWindowTest, ScaleComboAcceptsOneToTwoThousandPercent) {
  window->document().NewCanvas(400, 300, 0xFFFFFFFF);
  // The mark is reset so the end of the test can show that zooming changes nothing.
  window->document().set_modified_mark(kMarkUnchanged);
  QComboBox* combo = window->side_panel()->scale_combo;
  // The cases run in order, each starting from the state the last one left. Zero, negative,
  // non-numeric and over-2000 text keep the last good 150% and scale 1.5; "25 %" is taken with its
  // space and shown as 25%; 2000 is accepted as scale 20; empty text is shown as typed but leaves
  // the scale at 20.
  const struct {
    const char* typed;
    const char* shown;
    double scale;
  } cases[] = {{"150", "150%", 1.5},  {"0", "150%", 1.5},    {"-5", "150%", 1.5},
               {"abc", "150%", 1.5},  {"3000", "150%", 1.5}, {"25 %", "25%", 0.25},
               {"2000", "2000%", 20}, {"", "", 20}};
  for (const auto& c : cases) {
    combo->setEditText(c.typed);
    EXPECT_EQ(combo->currentText(), c.shown) << c.typed;
    EXPECT_FLOAT_EQ(float(window->view()->scale()), float(c.scale)) << c.typed;
  }
  // N1002 puts the combo back to 100%.
  window->action("N1002")->trigger();
  EXPECT_EQ(combo->currentText(), "100%");
  window->action("N35")->trigger();
  // Whatever N35 does to the view, the mark check shows it leaves the card unchanged.
  EXPECT_EQ(window->document().modified_mark(), kMarkUnchanged) << "zooming is not a change";
}

TEST_F(MainWindowTest, SaveAsProjectThenSaveAndOpenAgain) {
  CardDocument& doc = window->document();
  doc.NewCanvas(30, 20, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(4, 4, 0xFF00FF00), {1, 1, 5, 5});
  const QString typed = Path("card");
  // Filter 1 picks the project format; the name has no extension, so SaveAs appends .vlm.
  files().ask_save_name = [&](int& filter) {
    filter = 1;
    return typed;
  };
  ASSERT_TRUE(files().SaveAs());
  EXPECT_TRUE(QFile::exists(typed + ".vlm"));
  EXPECT_EQ(window->status_text(0), typed + ".vlm");
  EXPECT_EQ(doc.modified_mark(), kMarkUnchanged);
  // A saved card goes to the front of the recent list.
  EXPECT_EQ(files().recent_cards().items().front(), (typed + ".vlm").toStdString());

  // Typing the extension writes no second one.
  files().ask_save_name = [&](int& filter) {
    filter = 1;
    return Path("other.vlm");
  };
  ASSERT_TRUE(files().SaveAs());
  EXPECT_TRUE(QFile::exists(Path("other.vlm")));
  EXPECT_FALSE(QFile::exists(Path("other.vlm.vlm")));

  // Save writes to other.vlm, the name from the last SaveAs; opening it again shows the blue pixel
  // and the one layer, with the undo history cleared.
  doc.MutableBaseImage().Clear(0xFF0000FF);
  doc.Changed();
  ASSERT_TRUE(files().Save());
  ASSERT_NO_THROW(files().OpenCard(Path("other.vlm")));
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(doc.LayerCount(), 1);
  EXPECT_FALSE(doc.CanUndo());
}

TEST_F(MainWindowTest, SaveIsOfferedByTheExactExtension) {
  CardDocument& doc = window->document();
  doc.NewCanvas(8, 8, 0xFFFFFFFF);
  files().ask_save_name = [&](int& filter) {
    filter = 5;  // PNG
    return Path("photo");
  };
  ASSERT_TRUE(files().SaveAs());
  // Both copies hold the same PNG bytes, so only the spelling of the extension decides whether
  // Save is offered; N3 stays enabled either way.
  for (const char* name : {"photo.JPG", "photo.Jpg"}) {
    QFile::copy(Path("photo.png"), Path(name));
  }
  ASSERT_NO_THROW(files().OpenCard(Path("photo.JPG")));
  EXPECT_TRUE(Enabled("Save1"));
  ASSERT_NO_THROW(files().OpenCard(Path("photo.Jpg")));
  EXPECT_FALSE(Enabled("Save1"));
  EXPECT_TRUE(Enabled("N3"));
}

TEST_F(MainWindowTest, JpegExportUsesTheDialogQualityAndCancelWritesNothing) {
  window->document().NewCanvas(16, 16, 0xFF808080);
  files().ask_save_name = [&](int& filter) {
    filter = 3;
    return Path("out");
  };
  // Rejecting the JPEG quality dialog cancels SaveAs: no file is written, the mark stays changed,
  // and the dialog keeps its default quality of 70.
  AnswerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  window->document().set_modified_mark(kMarkChanged);
  EXPECT_FALSE(files().SaveAs());
  EXPECT_FALSE(QFile::exists(Path("out.jpg")));
  EXPECT_EQ(window->document().modified_mark(), kMarkChanged);
  EXPECT_EQ(files().jpeg_dialog()->quality(), 70);
  AnswerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  EXPECT_TRUE(files().SaveAs());
  EXPECT_TRUE(QFile::exists(Path("out.jpg")));
}

TEST_F(MainWindowTest, ConfirmSaveAnswersNoWhenSaveAsIsCancelled) {
  window->document().NewCanvas(8, 8, 0xFFFFFFFF);
  window->document().set_modified_mark(kMarkChanged);
  // An empty name stands for a cancelled save prompt.
  files().ask_save_name = [](int&) { return QString(); };
  // Yes starts SaveAs; when that is cancelled, ConfirmSave returns false so the caller stops. No
  // returns true and goes on without saving.
  AnswerNextModal([](QWidget* w) { ClickButton(w, QMessageBox::Yes); });
  EXPECT_FALSE(files().ConfirmSave());
  AnswerNextModal([](QWidget* w) { ClickButton(w, QMessageBox::No); });
  EXPECT_TRUE(files().ConfirmSave());
  window->document().set_modified_mark(kMarkUnchanged);
  EXPECT_TRUE(files().ConfirmSave());  // nothing to ask
}

TEST_F(MainWindowTest, FailedOpenKeepsTheCardAndItsMark) {
  window->document().NewCanvas(8, 8, 0xFF123456);
  window->document().set_modified_mark(kMarkChanged);
  files().ask_open_name = [&] { return Path("missing.png"); };
  AnswerNextModal([](QWidget* w) { ClickButton(w, QMessageBox::No); });  // the save prompt
  // Two boxes show in turn: the zero-delay timer answers the save prompt, and this later timer
  // accepts the error box for the missing file.
  QTimer::singleShot(50, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  window->action("mnFileOpen")->trigger();
  EXPECT_EQ(window->document().base_image().Pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(window->document().modified_mark(), kMarkChanged);
}

TEST_F(MainWindowTest, SettingsAreWrittenAtCloseAndReadAtStart) {
  // N103 turns the checkerboard background on; WriteSettings then stores it as the text CHESS in
  // View.atp.
  window->action("N103")->trigger();
  window->WriteSettings();
  QFile view(Path("View.atp"));
  ASSERT_TRUE(view.open(QIODevice::ReadOnly));
  EXPECT_EQ(view.readAll(), "CHESS");
  // A new window on the same folder reads View.atp back, so both the background and the item's
  // check mark come back.
  window = std::make_unique<MainWindow>(AppPaths(dir_path(), dir_path()));
  EXPECT_TRUE(window->view()->background().chess);
  EXPECT_TRUE(window->action("N103")->isChecked());
}

// Save of a card opened from photo.JPG writes the card, its layers flattened, over the file as a
// JPEG of quality 100 (every step of libjpeg's quantisation tables 1, where the dialog's 70 gives
// 10 for the first).
TEST_F(MainWindowTest, SaveOfAnOpenedJpegWritesTheFlattenedCardAtQuality100) {
  const std::string photo = Path("photo.JPG").toStdString();
  // A grey 16 x 16 JPEG becomes the opened card, so Save has a JPEG file name to write to.
  SavePicture(photo, Bitmap32(16, 16, 0xFF808080));
  ASSERT_NO_THROW(files().OpenCard(Path("photo.JPG")));
  CardDocument& doc = window->document();
  doc.AppendBitmapLayer(Bitmap32(8, 16, 0xFFFF0000), {0, 0, 8, 16});  // the left half red
  doc.Changed();
  ASSERT_TRUE(files().Save());
  // The file gets the flattened picture, but the document still holds the layer, so the mark stays
  // changed.
  EXPECT_EQ(doc.modified_mark(), kMarkChanged) << "the layer is not in the file: quitting asks";

  std::ifstream in(photo, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A DQT segment is the FF DB marker, a two-byte length and one precision and table byte, so the
  // table's first step is at offset 5.
  const size_t dqt = bytes.find("\xFF\xDB");
  ASSERT_NE(dqt, std::string::npos);
  EXPECT_EQ(bytes[dqt + 5], 1);
  const Bitmap32 back = LoadPicture(photo);
  // (2,8) lies in the red left half and (13,8) in the grey right half; the tolerances allow for
  // JPEG loss.
  const Color32 red = back.Pixel(2, 8), grey = back.Pixel(13, 8);
  EXPECT_GT(RedOf(red), 240u);
  EXPECT_LT(GreenOf(red), 16u);
  EXPECT_NEAR(int(GreenOf(grey)), 128, 4);
}
}  // namespace
}  // namespace velmora
