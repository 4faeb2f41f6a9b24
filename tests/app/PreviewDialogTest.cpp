// The preview pattern shared by the layer dialogs, on a dialog that grows the effect target by
// one column of a colour each time it draws: previews never pile up, OK leaves one step, Cancel,
// Esc and the window frame do what the dialog says, and a failed draw on OK still closes with the
// picture restored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "composition/PreviewDialog.h"
#include "document/UndoRedo.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

constexpr Color32 kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// Each Draw widens the base image by one red column, so the width counts how many draws stand on
// the card: 4 means none, 5 means one.
class WidenDialog : public PreviewDialog {
 public:
  using PreviewDialog::PreviewDialog;
  // These fields steer the overrides below: fail makes Draw throw, keep_on_frame_close answers
  // FrameCloseKeepsPreview, and after_ok counts AfterOk calls.
  bool fail = false;
  bool keep_on_frame_close = true;
  int after_ok = 0;
  QStringList errors;

 protected:
  void Draw() override {
    if (fail) throw Error("cannot draw");
    const Bitmap32& old = document().base_image();
    Bitmap32 wider(old.width() + 1, old.height(), kRed);
    for (int y = 0; y < old.height(); ++y)
      for (int x = 0; x < old.width(); ++x) wider.SetPixel(x, y, old.Pixel(x, y));
    document().MutableBaseImage() = std::move(wider);
    document().Changed();
  }
  // The step recorded here is what Undo takes back in the OK test.
  void RememberStep() override { RememberEffect(document()); }
  void AfterOk() override { ++after_ok; }
  bool FrameCloseKeepsPreview() const override { return keep_on_frame_close; }
};

class PreviewDialogTest : public ::testing::Test {
 protected:
  // Makes one QApplication for the whole process if none exists; argc and argv are static because
  // QApplication keeps referring to them while it lives.
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "app_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    doc.NewCanvas(4, 2, kWhite);
    // Errors from a step are caught and kept in the dialog's list rather than thrown, so a failed
    // OK can still be checked.
    dialog.run_command = [this](const std::function<void()>& step) {
      try {
        step();
      } catch (const Error& e) {
        dialog.errors << e.what();
      }
    };
    dialog.Activate();
  }
  int Width() const { return doc.base_image().width(); }

  CardDocument doc;
  // Declared after doc, so the dialog is built after the document it works on and destroyed before
  // it.
  WidenDialog dialog{doc};
};

TEST_F(PreviewDialogTest, PreviewsStartAgainAndCancelRestores) {
  dialog.Preview();
  dialog.Preview();
  // Two previews leave width 5, not 6, because each one starts from the snapshot.
  EXPECT_EQ(Width(), 5) << "each preview starts from the snapshot";
  dialog.Cancel();
  EXPECT_EQ(Width(), 4);
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(dialog.after_ok, 0);
}

TEST_F(PreviewDialogTest, OkLeavesOneDrawingAndOneUndoStep) {
  dialog.Preview();
  dialog.Ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Width(), 5);
  EXPECT_EQ(dialog.after_ok, 1);
  Undo(doc);
  EXPECT_EQ(Width(), 4);
}

TEST_F(PreviewDialogTest, EscAndTheWindowFrame) {
  // Esc drops the preview even when the frame would keep it (width 4); closing by the frame keeps
  // it (5) only when keep_on_frame_close is true. Neither way leaves an undo step.
  const struct {
    const char* how;
    bool keep_on_frame_close;
    int width_after;
  } cases[] = {{"esc", true, 4}, {"frame", true, 5}, {"frame", false, 4}};
  for (const auto& c : cases) {
    // The canvas is rebuilt for each case, because a kept preview leaves width 5 behind.
    doc.NewCanvas(4, 2, kWhite);
    dialog.keep_on_frame_close = c.keep_on_frame_close;
    dialog.show();
    dialog.Activate();
    dialog.Preview();
    if (std::string(c.how) == "esc") {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&dialog, &esc);
    } else {
      dialog.close();
    }
    EXPECT_FALSE(dialog.isVisible()) << c.how;
    EXPECT_EQ(Width(), c.width_after) << c.how << " " << c.keep_on_frame_close;
    EXPECT_FALSE(doc.CanUndo());
  }
}

TEST_F(PreviewDialogTest, FailedDrawOnOkClosesRestoredWithTheErrorShown) {
  dialog.Preview();
  dialog.fail = true;
  dialog.Ok();
  // The dialog is accepted even though the draw failed; the picture goes back to width 4, and
  // AfterOk is not run.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Width(), 4);
  ASSERT_EQ(dialog.errors.size(), 1);
  EXPECT_EQ(dialog.after_ok, 0);
}

}  // namespace
}  // namespace velmora
