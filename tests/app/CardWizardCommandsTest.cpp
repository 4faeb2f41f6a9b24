// The card wizard from the window: both entry points, the messages of "Next", the card built
// and placed, "OK" and the fold button of "Card Settings", the view's clicks while the photo is
// placed, and a mask that cannot be read.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "WindowTest.h"
#include "app/CardWizardCommands.h"
#include "app/SidePanel.h"
#include "cards/CardSettingsPage.h"
#include "cards/CardWizard.h"
#include "cards/CardWizardDialog.h"
#include "imageio/PictureIO.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/LayerView.h"
#include "widgets/LinkLabel.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class CardWizardCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Every message the window would show is collected here in order, so the tests can compare the
    // exact list and its sequence.
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    // The designs folder is created even when it stays empty. WriteDesign renames files into it,
    // and the first test expects a count of zero from it.
    designs = window->paths().DataFolder("AC");
    fs::create_directories(designs);
    photo = (fs::path(folder.path()) / "photo.png").string();
    // The photo is 160 x 120, a 4:3 ratio. The expected placement in
    // BothEntryPointsBuildTheCardAndOkFlattensIt is worked out from that ratio.
    SavePicture(photo, Bitmap32(160, 120, 0xFF0000FF));
  }

  // A 100 x 70 design "rose.jpg" with a mask (PNG bytes under the JPEG names: read by their
  // signature, exactly).
  void WriteDesign(bool with_mask = true) {
    // The design is first saved under a ".png" name in the test folder and then renamed. The
    // result is PNG data sitting under the ".jpg" name the wizard lists.
    const fs::path rose = fs::path(designs) / "rose.jpg";
    SavePicture(photo + ".tmp.png", Bitmap32(100, 70, 0xFFFF0000));
    fs::rename(photo + ".tmp.png", rose);
    // Leaving out the mask gives AMaskThatCannotBeReadLeavesTheCardAndTheWizardOpen its case.
    if (!with_mask) return;
    SavePicture(photo + ".tmp.png", Bitmap32(4, 4, 0xFF000000));
    fs::rename(photo + ".tmp.png", DesignMaskPath(rose.string()));
  }

  // Runs the wizard's item with `answer` acting on the open dialog.
  void RunWizard(std::function<void(CardWizardDialog*)> answer, QAction* action = nullptr) {
    // The answer is registered before the trigger. `answered` is checked afterwards to prove the
    // dialog really showed.
    Answer<CardWizardDialog>("TCFast", answer);
    if (action) {
      action->trigger();
    } else {
      // With no action given, the Start panel's templates link is the entry point.
      emit window->side_panel()->templates_link->clicked();
    }
    EXPECT_TRUE(answered);
  }
  // Chooses the design, sets the photo through "Load New Photo" and presses "Next".
  void ChooseAndNext(CardWizardDialog* d) {
    d->designs()->ChooseIndex(0);
    // "Load New Photo" asks through this service, so it gets the photo path without a file dialog.
    window->services().ask_picture_name = [this] { return QString::fromStdString(photo); };
    d->findChild<QPushButton*>("Button3")->click();
    d->findChild<QPushButton*>("Button1")->click();
    // Rejecting closes the dialog whatever "Next" did, so the trigger in RunWizard can return.
    if (d->isVisible()) d->reject();  // a failed "Next" leaves it open
  }

  SidePanel* panel() { return window->side_panel(); }

  std::string designs, photo;
  QStringList messages;
};

// "Next" names every missing choice, the card before the photo, and keeps the dialog open.
// "Button2" then closes it and leaves the 30 x 20 canvas untouched.
TEST_F(CardWizardCommandsTest, NextSaysWhatIsMissingInOrderAndStaysOpen) {
  doc().NewCanvas(30, 20, 0xFFFFFFFF);
  // An unchanged mark keeps the save prompt out of the way. CancelledSavePromptShowsNoWizard shows
  // that a changed card asks first.
  doc().set_modified_mark(kMarkUnchanged);
  RunWizard(
      [this](CardWizardDialog* d) {
        EXPECT_EQ(d->designs()->count(), 0);  // an empty design folder
        d->findChild<QPushButton*>("Button1")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages, QStringList({"Please select a card.", "Please load a photo."}));
        d->SetPhoto(QString::fromStdString(photo));
        messages.clear();
        d->findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(messages, QStringList({"Please select a card."}));
        d->findChild<QPushButton*>("Button2")->click();
      },
      window->action("N123"));
  EXPECT_EQ(doc().base_image().width(), 30);
  EXPECT_TRUE(panel()->card_settings_section->isHidden());
}

// The same pass runs once from the menu item and once from the Start panel link. Each pass places
// the photo under the design, then presses OK, which flattens both into a 100-wide picture.
TEST_F(CardWizardCommandsTest, BothEntryPointsBuildTheCardAndOkFlattensIt) {
  WriteDesign();
  for (QAction* entry : {window->action("N123"), static_cast<QAction*>(nullptr)}) {
    SCOPED_TRACE(entry ? "menu" : "Start panel link");
    // The mark is reset because the first pass leaves a changed card behind, and that would make
    // the second entry ask to save.
    doc().set_modified_mark(kMarkUnchanged);
    RunWizard([this](CardWizardDialog* d) { ChooseAndNext(d); }, entry);
    ASSERT_EQ(doc().LayerCount(), 2);
    const BitmapLayer* photo_layer = doc().LayerAt(0).AsBitmap();
    ASSERT_NE(photo_layer, nullptr);
    EXPECT_EQ(doc().selected_layer(), photo_layer);
    // The photo is fitted to 84 x 63, which keeps its 4:3 ratio. That box is centred on the
    // design's middle (50, 35), and 63 is nine tenths of the design's 70.
    EXPECT_EQ(photo_layer->location(), (Location{8, 3.5f, 92, 66.5f}));  // height-bound
    EXPECT_TRUE(panel()->start_section->isHidden());
    EXPECT_FALSE(panel()->card_settings_section->isHidden());
    EXPECT_TRUE(panel()->card_section->collapsed());
    EXPECT_TRUE(panel()->layer_section->collapsed());

    // While the photo is placed a click beside the layers keeps it selected.
    window->view()->on_click(nullptr, Qt::LeftButton);
    EXPECT_EQ(doc().selected_layer(), photo_layer);

    CardSettingsPageOf(*window)->ok->click();
    EXPECT_EQ(doc().LayerCount(), 0);
    EXPECT_EQ(doc().base_image().width(), 100);
    // ORing in full alpha compares only the colour. At the design's centre, the photo's colour is
    // what shows after flattening.
    EXPECT_EQ(doc().base_image().Pixel(50, 35) | 0xFF000000, 0xFF0000FFu);  // the black mask
    EXPECT_TRUE(panel()->card_settings_section->isHidden());
  }
}

// The card built over an opened photo drops that file's name, so a later save cannot overwrite the
// photo.
TEST_F(CardWizardCommandsTest, TheNewCardIsNotSavedOverTheFileItReplaced) {
  WriteDesign();
  files().OpenCard(QString::fromStdString(photo));
  ASSERT_EQ(files().CurrentFileName().toStdString(), photo);
  doc().set_modified_mark(kMarkUnchanged);
  RunWizard([this](CardWizardDialog* d) { ChooseAndNext(d); }, window->action("N123"));
  ASSERT_EQ(doc().LayerCount(), 2);
  EXPECT_TRUE(files().CurrentFileName().isEmpty());
}

// Folding ends the placement but keeps both layers, photo below and design above. Afterwards a
// click off the layers clears the selection, as it normally does.
TEST_F(CardWizardCommandsTest, FoldKeepsTheLayersAndGivesTheViewItsClicksBack) {
  WriteDesign();
  RunWizard([this](CardWizardDialog* d) { ChooseAndNext(d); }, window->action("N123"));
  ASSERT_EQ(doc().LayerCount(), 2);
  CardSettingsPageOf(*window)->fold->click();
  EXPECT_TRUE(panel()->card_settings_section->isHidden());
  ASSERT_EQ(doc().LayerCount(), 2);
  // The bitmap keeps its 160 pixels: placing the photo only set its location.
  EXPECT_EQ(doc().LayerAt(0).AsBitmap()->bitmap().width(), 160);  // the photo at the bottom
  EXPECT_EQ(doc().LayerAt(1).AsBitmap()->bitmap().width(), 100);  // the design above it
  window->view()->on_click(nullptr, Qt::LeftButton);
  EXPECT_EQ(doc().selected_layer(), nullptr);
}

// Clearing to a new canvas hides "Card Settings" and restores the view's normal click handling.
TEST_F(CardWizardCommandsTest, AnotherCardEndsThePlacement) {
  WriteDesign();
  RunWizard([this](CardWizardDialog* d) { ChooseAndNext(d); }, window->action("N123"));
  ASSERT_FALSE(panel()->card_settings_section->isHidden());
  doc().NewCanvas(30, 20, 0xFFFFFFFF);  // what New and Open do first
  EXPECT_TRUE(panel()->card_settings_section->isHidden());
  doc().AppendBitmapLayer(Bitmap32(2, 2, 0xFF000000), {1, 1, 3, 3});
  doc().SelectLayer(&doc().LayerAt(0));
  window->view()->on_click(nullptr, Qt::LeftButton);
  EXPECT_EQ(doc().selected_layer(), nullptr);
}

TEST_F(CardWizardCommandsTest, ACancelledSecondWizardKeepsThePlacement) {
  WriteDesign();
  RunWizard([this](CardWizardDialog* d) { ChooseAndNext(d); }, window->action("N123"));
  // The first card left the document changed. Confirming the save prompt lets the second wizard
  // show so that it can be cancelled.
  window->services().confirm_save = [] { return true; };
  RunWizard([](CardWizardDialog* d) { d->reject(); }, window->action("N123"));
  EXPECT_FALSE(panel()->card_settings_section->isHidden());
  EXPECT_EQ(doc().LayerCount(), 2);
  doc().SelectLayer(&doc().LayerAt(0));
  window->view()->on_click(nullptr, Qt::LeftButton);
  EXPECT_EQ(doc().selected_layer(), &doc().LayerAt(0));  // still placing: the photo stays
}

// Without a mask file, "Next" reports it and stays open. The 30 x 20 canvas and its single layer
// survive unchanged.
TEST_F(CardWizardCommandsTest, AMaskThatCannotBeReadLeavesTheCardAndTheWizardOpen) {
  WriteDesign(/*with_mask=*/false);
  doc().NewCanvas(30, 20, 0xFFFFFFFF);
  doc().AppendBitmapLayer(Bitmap32(2, 2, 0xFF000000), {1, 1, 3, 3});
  doc().set_modified_mark(kMarkUnchanged);
  bool stayed_open = false;
  RunWizard(
      [&](CardWizardDialog* d) {
        d->designs()->ChooseIndex(0);
        d->SetPhoto(QString::fromStdString(photo));
        d->findChild<QPushButton*>("Button1")->click();
        stayed_open = d->isVisible();
        d->reject();
      },
      window->action("N123"));
  EXPECT_TRUE(stayed_open);
  ASSERT_EQ(messages.size(), 1);
  // The message names the file looked for: the design's name with ".jpeg" appended.
  EXPECT_TRUE(messages[0].contains("rose.jpg.jpeg")) << messages[0].toStdString();
  EXPECT_EQ(doc().base_image().width(), 30);
  EXPECT_EQ(doc().LayerCount(), 1);
  EXPECT_TRUE(panel()->card_settings_section->isHidden());
}

// Refusing the save prompt must stop before the wizard. The zero timer rejects any modal dialog
// that does appear, so the test cannot hang.
TEST_F(CardWizardCommandsTest, CancelledSavePromptShowsNoWizard) {
  doc().NewCanvas(30, 20, 0xFFFFFFFF);
  // Marks the canvas changed so that the save prompt is asked.
  doc().Changed();
  window->services().confirm_save = [] { return false; };
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      d->reject();
    }
  });
  window->action("N123")->trigger();
  // Runs the timer here when no modal event loop ran it first.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(doc().base_image().width(), 30);
}

}  // namespace
}  // namespace velmora
