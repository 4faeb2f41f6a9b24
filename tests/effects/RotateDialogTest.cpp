/*
 * Tests the rotate dialog and its angle reader. AngleFromText takes an optionally signed decimal
 * int after leading spaces and otherwise throws Error with a fixed message. The fixture opens a
 * RotateDialog on a 100 x 50 noise layer and catches errors and messages through its callbacks.
 * Each Preview turns the original again from a backup, Cancel puts it back, and OK leaves one
 * geometry undo step that undoes to the original.
 */
#include <gtest/gtest.h>

#include "DialogTestFixture.h"
#include "EffectTestSupport.h"
#include "document/UndoRedo.h"
#include "effects/RotateDialog.h"
#include "graphics/Error.h"

namespace velmora {
namespace {

TEST(AngleText, ReadsSignedIntegersAndNamesAnythingElse) {
  const struct {
    const char* text;
    int value;
  } good[] = {{"0", 0}, {"45", 45}, {"-180", -180}, {"+7", 7}, {"  12", 12}, {"200", 200}};
  for (const auto& g : good) EXPECT_EQ(AngleFromText(g.text), g.value) << g.text;
  // Trailing spaces, fractions, doubled signs and values too big for an int are all refused with
  // the same message.
  for (const char* bad : {"", "-", "+", "1.5", "12 ", "abc", "++5", "+-5", "99999999999"}) {
    try {
      AngleFromText(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

class RotateDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    doc.NewCanvas(300, 200, 0xFFFFFFFF);
    original = testing::NoiseBitmap(100, 50, 9);
    layer = &doc.AppendBitmapLayer(original, {10, 20, 110, 70});
    doc.SelectLayer(layer);
    dialog = std::make_unique<RotateDialog>(doc);
    // The callbacks collect texts in place of message boxes so that tests can read them.
    dialog->show_error = [this](const QString& m) { errors.push_back(m.toStdString()); };
    dialog->show_message = [this](const QString& m) { messages.push_back(m.toStdString()); };
    dialog->Activate();
  }

  CardDocument doc;
  Bitmap32 original;
  BitmapLayer* layer = nullptr;
  std::unique_ptr<RotateDialog> dialog;
  std::vector<std::string> errors, messages;
};

TEST_F(RotateDialogTest, CancelAfterTwoPreviewsPutsTheLayerBackExactly) {
  dialog->SetAngleText("30");
  dialog->Preview();
  EXPECT_EQ(layer->bitmap().width(), 112);  // 100 cos 30 + 50 sin 30 = 111.6
  dialog->MoveGauge(-45);
  dialog->Preview();
  // 106 comes from turning the original by -45, not the 112-wide preview, so each preview starts
  // from the backup.
  EXPECT_EQ(layer->bitmap().width(), 106);
  dialog->Cancel();
  EXPECT_TRUE(SamePixels(layer->bitmap(), original));
  EXPECT_EQ(layer->location(), (Location{10, 20, 110, 70}));
  EXPECT_EQ(doc.selected_layer(), layer);
  EXPECT_TRUE(doc.undo_slot().empty());
  // Cancel drops the backup as well as restoring the layer.
  EXPECT_FALSE(dialog->has_backup());
}

TEST_F(RotateDialogTest, GaugeAndFieldFollowEachOther) {
  dialog->MoveGauge(-45);
  EXPECT_EQ(dialog->angle_text(), "-45");
  dialog->SetAngleText("120");
  EXPECT_EQ(dialog->gauge_position(), 120);
  dialog->SetAngleText("");  // nothing happens
  // 200 is a number but outside the gauge's range, so a message is shown and the gauge keeps 120.
  dialog->SetAngleText("200");
  EXPECT_EQ(messages,
            std::vector<std::string>{"Значения могут лежать в диапазоне от -180 до 180 градусов."});
  EXPECT_EQ(dialog->gauge_position(), 120) << "the gauge stays";
  EXPECT_EQ(dialog->angle_text(), "200") << "the text stays";
  // Unreadable text is an error rather than a message, and the gauge does not move.
  dialog->SetAngleText("1x");
  EXPECT_EQ(errors, std::vector<std::string>{"'1x' is not a valid integer value"});
  EXPECT_EQ(dialog->gauge_position(), 120);
}

TEST_F(RotateDialogTest, AnUnfinishedNumberRaisesNothingWhileTyping) {
  for (const char* text : {"-", "-4", "-45"}) dialog->SetAngleText(text);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(dialog->gauge_position(), -45);
  const struct {
    const char* text;
    bool error;
  } cases[] = {{"+", false}, {" -", false}, {"  ", false}, {"--", true},
               {"-x", true}, {"- 4", true}, {"4-", true}};
  // A lone sign or blanks may still become a number, so they pass quietly. A doubled sign, a
  // letter, an inner space or a trailing sign cannot become a number, so each raises an error.
  for (const auto& c : cases) {
    errors.clear();
    dialog->SetAngleText(c.text);
    EXPECT_EQ(errors.size(), c.error ? 1u : 0u) << "'" << c.text << "'";
  }
  EXPECT_EQ(dialog->gauge_position(), -45);
  // Preview and OK still need a whole number.
  errors.clear();
  dialog->SetAngleText("-");
  dialog->Preview();
  EXPECT_EQ(errors, std::vector<std::string>{"'-' is not a valid integer value"});
}

TEST_F(RotateDialogTest, AnOutOfRangeAngleIsStillUsedAsTyped) {
  // 270 is beyond the gauge, but the preview turns by it anyway, giving a quarter-turned 50 x 100.
  dialog->SetAngleText("270");
  dialog->Preview();
  EXPECT_EQ(layer->bitmap().width(), 50);
  EXPECT_EQ(layer->bitmap().height(), 100);
}

TEST_F(RotateDialogTest, OkRecordsOneGeomStepFromTheOriginal) {
  dialog->SetAngleText("90");
  // Without interpolation, the result uses nearest sampling.
  dialog->set_interpolate(false);
  dialog->Preview();
  dialog->Ok();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(layer->bitmap().width(), 50);
  EXPECT_EQ(layer->bitmap().stretch_filter(), StretchFilter::kNearest);
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kGeometry);
  Undo(doc);
  EXPECT_TRUE(SamePixels(layer->bitmap(), original));
  EXPECT_EQ(layer->location(), (Location{10, 20, 110, 70}));
}

TEST_F(RotateDialogTest, ScaledLayerIsResampledToItsOnCardSizeFirst) {
  layer->set_location({10, 20, 210, 120});  // shown at twice its size
  // Activate runs again so the dialog sees the doubled location. At zero degrees the bitmap is
  // resampled to 200 x 100.
  dialog->Activate();
  dialog->SetAngleText("0");
  dialog->Preview();
  EXPECT_EQ(layer->bitmap().width(), 200);
  EXPECT_EQ(layer->bitmap().height(), 100);
  EXPECT_EQ(layer->location(), (Location{10, 20, 210, 120}));
}

TEST_F(RotateDialogTest, AnUnreadableAngleStopsBeforeTheTurn) {
  layer->set_location({10, 20, 210, 120});
  dialog->Activate();
  dialog->SetAngleText("");
  dialog->Preview();
  EXPECT_EQ(errors, std::vector<std::string>{"'' is not a valid integer value"});
  // The failed preview still restores and rescales the layer. OK then reports a second error,
  // closes, and records the rescale as a geometry step.
  EXPECT_EQ(layer->bitmap().width(), 200) << "restored and rescaled, not turned";
  dialog->Ok();
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(dialog->result(), QDialog::Accepted) << "OK closes all the same";
  EXPECT_EQ(doc.undo_slot().kind, UndoKind::kGeometry);
  Undo(doc);
  EXPECT_TRUE(SamePixels(layer->bitmap(), original));
}

}  // namespace
}  // namespace velmora
