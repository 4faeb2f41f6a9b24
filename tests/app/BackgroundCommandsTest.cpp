// The Background page from the window: the enabling rule, each button once with the undo step it
// takes, the shared colour dialog, the texture dialog (shown, cancelled, applied again by the
// "Texture" option), "Load from fle" and the ready-card album with its status bar and fit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "WindowTest.h"
#include "app/SidePanel.h"
#include "cards/AlbumDialog.h"
#include "composition/BackgroundPage.h"
#include "composition/TextureDialog.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ColorButton.h"
#include "widgets/LayerView.h"
#include "widgets/ThumbnailGrid.h"

namespace velmora {
namespace {

using Option = BackgroundPage::Option;

constexpr Color32 kGrey = 0xFF808080;

Bitmap32 Numbered(int w, int h, int seed) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor32(255, x, y, seed));
  }
  return b;
}

class BackgroundCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directories(folder / "Textures");
    std::filesystem::create_directories(folder / "Cards");
    doc().NewCanvas(4, 2, kGrey);
    doc().Changed();
    page = window->findChild<BackgroundPage*>("TabSheet4");
    window->services().show_message = [this](const QString& text, bool) {
      messages.push_back(text);
    };
  }

  std::string Save(const std::string& name, const Bitmap32& picture) {
    SavePicture(folder / name, picture);
    return folder / name;
  }
  void Choose(Option o) { page->option(o)->click(); }
  // The base image is `tile` repeated from the top-left corner.
  void ExpectTiled(const Bitmap32& tile) {
    const Bitmap32& base = doc().base_image();
    for (int y = 0; y < base.height(); ++y) {
      for (int x = 0; x < base.width(); ++x) {
        ASSERT_EQ(base.Pixel(x, y), tile.Pixel(x % tile.width(), y % tile.height()))
            << x << "," << y;
      }
    }
  }
  void ExpectGrey() { EXPECT_TRUE(SamePixels(doc().base_image(), Bitmap32(4, 2, kGrey))); }

  BackgroundPage* page = nullptr;
  std::vector<QString> messages;
};

TEST_F(BackgroundCommandsTest, EveryControlIsEnabledUntilAnOptionIsChosenThenOnlyItsOwn) {
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(window->side_panel()->card_page(CardPage::kBackground), page);
  EXPECT_TRUE(window->side_panel()->card_section->isVisibleTo(window.get()));
  EXPECT_EQ(page->file_button->text(), "Load from fle");
  EXPECT_EQ(page->texture_button->text(), "Select texture ");
  EXPECT_TRUE(page->option(Option::kCard)->isChecked());

  const std::vector<QWidget*> controls = {
      page->card_button,  page->file_button,        page->texture_button, page->solid_colour,
      page->solid_button, page->gradient_direction, page->left_colour,    page->left_button,
      page->right_colour, page->right_button};
  for (QWidget* w : controls) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

  const struct {
    Option option;
    std::vector<QWidget*> enabled;
  } cases[] = {
      {Option::kFile, {page->file_button}},
      {Option::kTexture, {page->texture_button}},
      {Option::kSolid, {page->solid_colour, page->solid_button}},
      {Option::kGradient,
       {page->gradient_direction, page->left_colour, page->left_button, page->right_colour,
        page->right_button}},
      {Option::kCard, {page->card_button}},
  };
  for (const auto& c : cases) {
    Choose(c.option);
    for (QWidget* w : controls) {
      const bool expected = std::find(c.enabled.begin(), c.enabled.end(), w) != c.enabled.end();
      EXPECT_EQ(w->isEnabled(), expected) << int(c.option) << " " << w->objectName().toStdString();
    }
  }
}

// The colour buttons ask the window's one colour dialog (its remembered colour first) and fill
// with the colour shown whether or not the dialog was confirmed; each fill is one undo step.
TEST_F(BackgroundCommandsTest, ColourButtonsFillEvenWhenTheDialogIsCancelled) {
  std::vector<Color32> offered;
  std::optional<Color32> answer;
  window->services().ask_colour = [&](Color32 c) {
    offered.push_back(c);
    return answer;
  };

  Choose(Option::kSolid);
  EXPECT_TRUE(SamePixels(doc().base_image(), Bitmap32(4, 2, 0xFFFFFFFF))) << "white at first";
  Undo(doc());
  ExpectGrey();

  answer = 0xFF112233;
  page->solid_button->click();
  EXPECT_EQ(page->solid_colour->color(), 0xFF112233u);
  EXPECT_EQ(doc().base_image().Pixel(3, 1), 0xFF112233u);

  answer.reset();
  doc().MutableBaseImage().SetPixel(0, 0, kGrey);
  page->solid_button->click();
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFF112233u) << "refilled after a cancel";
  Undo(doc());
  EXPECT_EQ(doc().base_image().Pixel(0, 0), kGrey) << "and a step was taken for it";
  EXPECT_EQ(offered, (std::vector<Color32>{WindowServices::kInitialColour, 0xFF112233}));

  // The gradient: GC2 at the left, GC1 at the right of a horizontal one and at the top of a
  // vertical one.
  Choose(Option::kGradient);
  EXPECT_EQ(doc().base_image().Pixel(0, 0), BackgroundPage::kInitialLeft);
  page->gradient_direction->setCurrentIndex(1);
  EXPECT_EQ(doc().base_image().Pixel(3, 0), BackgroundPage::kInitialRight);
  answer = 0xFF00FF00;
  page->right_button->click();
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFF00FF00u);
  answer.reset();
  doc().MutableBaseImage().SetPixel(0, 0, kGrey);
  page->left_button->click();
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFF00FF00u) << "redrawn after a cancel";
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kCanvas);
}

// "Texture" does nothing before the dialog was first shown; the dialog then reads its folder and
// chooses the first texture; OK tiles the chosen one at the chosen size, Cancel changes nothing,
// and "Texture" chosen again applies it without showing the dialog.
TEST_F(BackgroundCommandsTest, TextureDialogAppliesOnOkAndTheOptionAppliesItAgain) {
  const Bitmap32 a = Numbered(2, 2, 1), b = Numbered(3, 1, 2);
  Save("Textures/a.png", a);
  Save("Textures/b.png", b);
  Choose(Option::kTexture);
  ExpectGrey();
  EXPECT_FALSE(doc().CanUndo());

  Answer<QDialog>("TTextur", [](QDialog* d) { d->reject(); });
  page->texture_button->click();
  EXPECT_TRUE(answered);
  ExpectGrey();
  EXPECT_FALSE(doc().CanUndo());

  Answer<TextureDialog>("TTextur", [](TextureDialog* d) {
    EXPECT_TRUE(d->ChosenPath().endsWith("a.png")) << "the first is chosen";
    EXPECT_EQ(d->size_index(), 2);
    d->view()->ChooseIndex(1);
    d->size_list()->setCurrentIndex(0);  // "Actual size"
    d->accept();
  });
  page->texture_button->click();
  EXPECT_TRUE(answered);
  ExpectTiled(b);
  EXPECT_EQ(doc().undo_slot().kind, UndoKind::kCanvas);

  Choose(Option::kSolid);
  answered = false;
  QTimer::singleShot(0, [this] {
    if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      answered = true;
      shown->accept();
    }
  });
  Choose(Option::kTexture);
  QApplication::processEvents();
  EXPECT_FALSE(answered) << "no dialog shown";
  ExpectTiled(b);
}

// An empty "Textures" folder: OK says so and changes nothing.
TEST_F(BackgroundCommandsTest, EmptyTextureFolderGivesAMessage) {
  Answer<TextureDialog>("TTextur", [](TextureDialog* d) {
    EXPECT_FALSE(d->HasChoice());
    d->accept();
  });
  page->texture_button->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("Textures"));
  ExpectGrey();
  EXPECT_FALSE(doc().CanUndo());
}

// "Load from fle": the card takes the picture and its size; a cancelled dialog or a file that
// cannot be read changes nothing and keeps the undo step there was.
TEST_F(BackgroundCommandsTest, LoadFromFileTakesThePictureAndItsSize) {
  const Bitmap32 picture = Numbered(6, 5, 3);
  QString name = QString::fromStdString(Save("photo.png", picture));
  window->services().ask_picture_name = [&name] { return name; };
  page->file_button->click();
  EXPECT_TRUE(SamePixels(doc().base_image(), picture));
  EXPECT_EQ(window->status_text(1), "6x5");

  for (const QString& other : {QString(), QString::fromStdString(folder / "missing.png")}) {
    name = other;
    messages.clear();
    page->file_button->click();
    EXPECT_TRUE(SamePixels(doc().base_image(), picture));
    EXPECT_EQ(messages.size(), other.isEmpty() ? 0u : 1u);
    Undo(doc());
    ExpectGrey();  // the step of the first load, not one of the failed tries
    Redo(doc());
  }
}

// The album: the card takes the ready card's size (status bar and fit follow) or, with "Fit
// card's ratio to project", keeps its own; nothing chosen or an unreadable file changes nothing.
TEST_F(BackgroundCommandsTest, AlbumAppliesTheChosenCard) {
  const Bitmap32 card = Numbered(60, 30, 4);
  const QString card_path = QString::fromStdString(Save("Cards/card.png", card));
  testing::WriteBytes(folder / "Cards/damaged.jpg", "\xFF\xD8\xFF broken");
  const auto album = [this](const QString& path, bool fit) {
    Answer<AlbumDialog>("TAlbum", [path, fit](AlbumDialog* d) {
      EXPECT_EQ(d->view()->count(), 2);
      if (!path.isEmpty()) {
        EXPECT_TRUE(d->view()->ChoosePath(path));
      }
      d->fit_box()->setChecked(fit);
      d->accept();
    });
    page->card_button->click();
    EXPECT_TRUE(answered);
  };

  album({}, false);
  ASSERT_EQ(messages.size(), 1u) << "nothing chosen";
  ExpectGrey();
  album(QString::fromStdString(folder / "Cards/damaged.jpg"), false);
  EXPECT_EQ(messages.size(), 2u);
  ExpectGrey();
  EXPECT_FALSE(doc().CanUndo());

  album(card_path, true);
  EXPECT_EQ(doc().base_image().width(), 4);
  EXPECT_EQ(doc().base_image().height(), 2);
  Undo(doc());
  ExpectGrey();

  window->view()->SetScale(1);
  ASSERT_NE(window->view()->FitScale(), 1);
  album(card_path, false);
  EXPECT_TRUE(SamePixels(doc().base_image(), card));
  EXPECT_EQ(window->status_text(1), "60x30");
  EXPECT_NEAR(window->view()->scale(), window->view()->FitScale(), 1e-6);
  Undo(doc());
  ExpectGrey();
}

}  // namespace
}  // namespace velmora
