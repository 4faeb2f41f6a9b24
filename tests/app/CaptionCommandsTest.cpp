// Add Caption from the window: the editor's preview layer replaced on each Preview and removed by
// Cancel, OK keeping exactly one caption, a size that is not an integer, the greetings tab.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "WindowTest.h"
#include "app/CaptionCommands.h"
#include "cards/CaptionDialog.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF;

class CaptionCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    // Two greeting files: the subject box's first entry reads NewYear.txt and its second
    // Birthday.txt, while a third subject has no file, as the last test relies on.
    const std::string bdg = window->paths().DataFolder("BDG");
    std::filesystem::create_directories(bdg);
    std::ofstream(bdg + "/NewYear.txt") << "Happy New Year!\nAll the best.\n";
    std::ofstream(bdg + "/Birthday.txt") << "Many happy returns\n";
    doc().NewCanvas(400, 300, kWhite);
    // The photo's id lets tests check that the layer under the caption survives Cancel.
    photo = doc().AppendBitmapLayer(Bitmap32(10, 10, kWhite), {0, 0, 10, 10}).id();
  }

  // Buttons are found by their form names; the tests use Button1 as OK, Button2 as Cancel and
  // Button3 as Preview.
  void Click(CaptionDialog* d, const char* button) { d->findChild<QPushButton*>(button)->click(); }
  // Opens the editor, runs `steps` in it, and returns when it closed.
  void WithEditor(std::function<void(CaptionDialog*)> steps) {
    // The steps run once the editor shows; triggering N33 returns only after they have closed it.
    Answer<CaptionDialog>("TTexter", std::move(steps));
    window->action("N33")->trigger();
    ASSERT_TRUE(answered);
  }

  uint64_t photo = 0;
  QStringList messages;
};

TEST_F(CaptionCommandsTest, PreviewsReplaceEachOtherAndCancelRemovesTheLast) {
  WithEditor([this](CaptionDialog* d) {
    Click(d, "Button3");
    ASSERT_EQ(doc().LayerCount(), 2);
    // The first preview is layer 1, above the photo.
    const uint64_t first = doc().LayerAt(1).id();
    Click(d, "Button3");
    EXPECT_EQ(doc().LayerCount(), 2);
    // The second preview took the first one's place instead of stacking on it, so the count stays
    // 2.
    EXPECT_EQ(doc().FindLayer(first), nullptr);
    Click(d, "Button2");
  });
  ASSERT_EQ(doc().LayerCount(), 1);
  EXPECT_EQ(doc().LayerAt(0).id(), photo);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(CaptionCommandsTest, OkAfterPreviewKeepsExactlyOneCaption) {
  WithEditor([this](CaptionDialog* d) {
    Click(d, "Button3");
    Click(d, "Button1");
  });
  ASSERT_EQ(doc().LayerCount(), 2);
  const BitmapLayer* caption = doc().LayerAt(1).AsBitmap();
  ASSERT_NE(caption, nullptr);
  // The kept caption becomes the selected layer and is drawn with linear stretching.
  EXPECT_EQ(doc().selected_layer(), caption);
  EXPECT_EQ(caption->bitmap().stretch_filter(), StretchFilter::kLinear);
  // Cancel on the next opening leaves the kept caption alone.
  WithEditor([this](CaptionDialog* d) { Click(d, "Button2"); });
  EXPECT_EQ(doc().LayerCount(), 2);
}

TEST_F(CaptionCommandsTest, SizeThatIsNotAnIntegerIsReportedAndTheOldSizeStays) {
  CaptionDialog& d = CaptionDialogOf(*window);
  d.size_box()->setCurrentText("48");
  // The size only reaches the caption when committed; typing into the box alone does not change
  // it.
  d.CommitSize();
  ASSERT_EQ(d.CurrentCaption().point_size, 48);
  d.size_box()->setCurrentText("12.5");
  d.CommitSize();
  ASSERT_EQ(messages.size(), 1);
  // A size of 12.5 is rejected with this exact message, and the 48 committed before stays.
  EXPECT_EQ(messages[0], "'12.5' is not a valid integer value");
  EXPECT_EQ(d.CurrentCaption().point_size, 48);
}

// "Arial" when the list has it; otherwise the sixth font is shown while the editor keeps its
// initial font until a font, size or colour setting changes.
TEST_F(CaptionCommandsTest, FontIsArialOrTheSixthEntryAndTheControlsReachTheCaption) {
  CaptionDialog& d = CaptionDialogOf(*window);
  const int arial = d.font_box()->findText("Arial", Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (arial >= 0) {
    EXPECT_EQ(d.font_box()->currentIndex(), arial);
    EXPECT_EQ(d.CurrentCaption().font_family, "Arial");
  } else {
    // Without Arial the list shows entry 5, while the caption keeps Times New Roman until the size
    // commit below makes it follow the shown font.
    EXPECT_EQ(d.font_box()->currentIndex(), 5);
    EXPECT_EQ(d.CurrentCaption().font_family, "Times New Roman");
  }
  d.size_box()->setCurrentText("20");
  d.CommitSize();
  EXPECT_EQ(d.CurrentCaption().font_family, d.font_box()->currentText().toStdString());

  for (const char* name : {"BoldButton", "ItBut", "Under"}) {
    d.findChild<QToolButton*>(name)->click();
  }
  // Clicking ItBut a second time turns italic back off; bold and underline stay on.
  d.findChild<QToolButton*>("ItBut")->click();  // off again, the others stay on
  // Clearing Alpha turns off the transparent background, and TexOp feeds the caption's
  // transparency.
  d.findChild<QCheckBox*>("Alpha")->setChecked(false);
  d.findChild<QSpinBox*>("TexOp")->setValue(80);
  const Caption c = d.CurrentCaption();
  EXPECT_TRUE(c.bold);
  EXPECT_FALSE(c.italic);
  EXPECT_TRUE(c.underline);
  EXPECT_FALSE(c.transparent_background);
  EXPECT_EQ(c.transparency, 80);
  EXPECT_TRUE(d.editor()->currentCharFormat().font().bold());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CaptionCommandsTest, EditorLinesCarryTheirParagraphAlignment) {
  CaptionDialog& d = CaptionDialogOf(*window);
  d.editor()->setPlainText("one\ntwo\nthree");
  QTextCursor cursor(d.editor()->document()->findBlockByNumber(1));
  d.editor()->setTextCursor(cursor);
  // ToolButton13 centres the paragraph holding the cursor and ToolButton14 right-aligns it; the
  // first line keeps its default left alignment.
  d.findChild<QToolButton*>("ToolButton13")->click();
  d.editor()->setTextCursor(QTextCursor(d.editor()->document()->findBlockByNumber(2)));
  d.findChild<QToolButton*>("ToolButton14")->click();
  const Caption c = d.CurrentCaption();
  ASSERT_EQ(c.paragraphs.size(), 3u);
  EXPECT_EQ(c.paragraphs[0].align, CaptionAlign::kLeft);
  EXPECT_EQ(c.paragraphs[1].align, CaptionAlign::kCenter);
  EXPECT_EQ(c.paragraphs[2].align, CaptionAlign::kRight);
  d.editor()->clear();
  // An empty editor gives no paragraphs at all, not one empty paragraph.
  EXPECT_TRUE(d.CurrentCaption().paragraphs.empty());
}

TEST_F(CaptionCommandsTest, CopyPutsTheSelectedGreetingInTheEditor) {
  CaptionDialog& d = CaptionDialogOf(*window);
  ASSERT_EQ(d.choice()->toPlainText(), "Happy New Year!\nAll the best.\n");
  d.subject_box()->setCurrentIndex(1);
  EXPECT_EQ(d.choice()->toPlainText(), "Many happy returns\n");
  // A subject whose file is missing is reported and the shown greetings stay.
  d.subject_box()->setCurrentIndex(2);
  // The missing file is reported once, and the greetings shown before stay in the box.
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(d.choice()->toPlainText(), "Many happy returns\n");

  d.subject_box()->setCurrentIndex(0);
  d.choice()->selectAll();
  d.tabs()->setCurrentIndex(1);
  // Button5 copies the selected greeting into the editor and switches back to the first tab.
  d.findChild<QPushButton*>("Button5")->click();
  EXPECT_EQ(d.tabs()->currentIndex(), 0);
  const Caption c = d.CurrentCaption();
  // The trailing newline in NewYear.txt makes a third paragraph, which is empty.
  ASSERT_EQ(c.paragraphs.size(), 3u);
  EXPECT_EQ(c.paragraphs[0].text, "Happy New Year!");
  EXPECT_EQ(c.paragraphs[1].text, "All the best.");
}

}  // namespace
}  // namespace velmora
