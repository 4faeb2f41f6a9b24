// The Edit menu's clipboard and selection commands and the full-screen preview from the window:
// the picture handed to the system clipboard and taken back, the Cut message, the save prompt of
// Paste As New, Paste's enabling as the clipboard changes, and the preview's keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>

#include "WindowTest.h"
#include "app/ClipboardCommands.h"
#include "app/FullScreenPreview.h"
#include "document/Clipboard.h"

namespace velmora {
namespace {

// Both colours are compared directly with QImage pixels, so they are in that ARGB form.
constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class ClipboardCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->services().show_message = [this](const QString& text, bool) { messages << text; };
    // A cleared clipboard is why Paste starts disabled in SelectAllCopyThenPasteRoundTrips.
    QApplication::clipboard()->clear();
    doc().NewCanvas(40, 30, kRed);
    // The right half, columns 20 to 39, is blue. Pixel (5, 5) is red and (35, 5) is blue.
    doc().MutableBaseImage().FillRect({20, 0, 40, 30}, kBlue);
    doc().Changed();
  }
  void Trigger(const char* name) { window->action(name)->trigger(); }
  QImage ClipboardImage() { return QApplication::clipboard()->image(); }

  QStringList messages;
};

// Select All, then Copy, puts the whole 40 x 30 canvas on the system clipboard. Paste then adds it
// back as one new selected layer.
TEST_F(ClipboardCommandsTest, SelectAllCopyThenPasteRoundTrips) {
  EXPECT_FALSE(Enabled("N22"));
  Trigger("N98");
  Trigger("N21");
  const QImage copied = ClipboardImage();
  ASSERT_EQ(copied.size(), QSize(40, 30));
  EXPECT_EQ(copied.pixel(5, 5), kRed);
  EXPECT_EQ(copied.pixel(35, 5), kBlue);
  EXPECT_TRUE(Enabled("N22"));  // kept current by the clipboard's change signal
  EXPECT_TRUE(Enabled("N47"));

  const int layers = doc().LayerCount();
  Trigger("N22");
  ASSERT_EQ(doc().LayerCount(), layers + 1);
  const BitmapLayer* pasted = doc().SelectedBitmap();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->bitmap().width(), 40);
  EXPECT_EQ(pasted->bitmap().Pixel(35, 5), kBlue);
}

TEST_F(ClipboardCommandsTest, PasteKeepsTheAlphaOfAnImageThatHasIt) {
  QImage half(4, 2, QImage::Format_ARGB32);
  half.fill(QColor(10, 20, 30, 128));
  QApplication::clipboard()->setImage(half);
  Trigger("N22");
  ASSERT_NE(doc().SelectedBitmap(), nullptr);
  // Shifting by 24 keeps only the alpha byte, which is expected to stay at 128.
  EXPECT_EQ(doc().SelectedBitmap()->bitmap().Pixel(0, 0) >> 24, 128u);
}

// With a layer on the card, Cut only shows its message. The clipboard, cleared in SetUp, stays
// empty.
TEST_F(ClipboardCommandsTest, CutBesideAPhotoShowsTheMessage) {
  doc().AppendBitmapLayer(Bitmap32(5, 5, kBlue), {0, 0, 5, 5});
  Trigger("N71");
  Trigger("N20");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], kCutNeedsFlattenMessage);
  EXPECT_TRUE(ClipboardImage().isNull());
}

// The prompt is asked once per pass. Cancel keeps the 40-wide canvas, while No opens the 6 x 4
// green picture as a new card that has no undo step.
TEST_F(ClipboardCommandsTest, PasteAsNewAsksToSaveFirst) {
  QImage small(6, 4, QImage::Format_RGB32);
  small.fill(Qt::green);
  QApplication::clipboard()->setImage(small);
  struct Case {
    QMessageBox::StandardButton answer;
    int width_after;
  } cases[] = {{QMessageBox::Cancel, 40}, {QMessageBox::No, 6}};
  for (const Case& c : cases) {
    int asked = 0;
    window->services().answer_question = [&](const QString&) {
      ++asked;
      return c.answer;
    };
    // The changed mark is set on every pass, so each pass reaches the question.
    doc().set_modified_mark(kMarkChanged);
    Trigger("N47");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc().base_image().width(), c.width_after);
  }
  EXPECT_EQ(doc().base_image().Pixel(0, 0), 0xFF00FF00u);
  EXPECT_FALSE(doc().CanUndo());
}

// Neither "A" nor Return closes the preview; only Esc or a mouse press does. Each way must leave
// no modal window behind.
TEST_F(ClipboardCommandsTest, FullScreenPreviewClosesOnEscOrClickOnly) {
  struct Case {
    std::function<void(FullScreenPreview*)> close;
  } cases[] = {
      {[](FullScreenPreview* d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
      }},
      {[](FullScreenPreview* d) {
        const QPointF at(d->width() / 2, d->height() / 2);
        QMouseEvent click(QEvent::MouseButtonPress, at, d->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &click);
      }},
  };
  for (const Case& c : cases) {
    bool open_after_other_key = false;
    Answer<FullScreenPreview>("TFull", [&](FullScreenPreview* d) {
      EXPECT_EQ(d->picture().size(), QSize(40, 30));
      EXPECT_EQ(d->picture().pixel(35, 5), kBlue);
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
      QApplication::sendEvent(d, &key);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(d, &enter);
      open_after_other_key = d->isVisible();
      c.close(d);
    });
    Trigger("N34");
    EXPECT_TRUE(answered);
    EXPECT_TRUE(open_after_other_key);
    // No modal window remaining shows that the chosen way actually closed the preview.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
}  // namespace velmora
