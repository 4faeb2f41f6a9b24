/*
 * Checks the one-step undo and redo slot. Each Remember function records a step of its kind
 * (effect, size, crop, holst for canvas, geometry) before the command changes the document. Undo
 * moves the step into the redo slot and Redo moves it back, so only the latest step can be undone.
 * Layer steps follow their layer by identity through reordering, and size and crop steps rescale
 * or shift layer locations. A step is dropped when its layer is freed, and a redo step is dropped
 * once the pixels it would overwrite change after the undo, while moves, opacity, filters and
 * base-image edits keep it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocumentFixture.h"
#include "document/LayerOperations.h"
#include "document/UndoRedo.h"

namespace velmora {
namespace {

using testing::AddLayer;

// After Undo the step sits only in the redo slot, and after Redo only in the undo slot. The last
// Undo shows that a redone step can be undone again.
TEST(UndoRedo, EffectOnLayerUndoRedoUndo) {
  CardDocument doc;
  doc.NewCanvas(10, 10, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 2, 2, {0, 0, 2, 2}, 0xFF111111);
  doc.SelectLayer(&l);
  RememberEffect(doc);
  l.MutableBitmap().Clear(0xFF222222);
  EXPECT_EQ(UndoKindName(doc.undo_slot().kind), "effect");
  Undo(doc);
  EXPECT_EQ(l.bitmap().Pixel(0, 0), 0xFF111111u);
  EXPECT_FALSE(doc.CanUndo());
  ASSERT_TRUE(doc.CanRedo());
  Redo(doc);
  EXPECT_EQ(l.bitmap().Pixel(0, 0), 0xFF222222u);
  EXPECT_FALSE(doc.CanRedo());
  Undo(doc);
  EXPECT_EQ(l.bitmap().Pixel(0, 0), 0xFF111111u);
}

// The second RememberEffect replaces the first step, so only the change from 2 to 3 can be undone.
// The second Undo finds nothing and the pixel stays at 2.
TEST(UndoRedo, OnlyTheLastStepIsKept) {
  CardDocument doc;
  doc.NewCanvas(2, 2, 0xFF000001);
  RememberEffect(doc);
  doc.MutableBaseImage().Clear(0xFF000002);
  RememberEffect(doc);
  doc.MutableBaseImage().Clear(0xFF000003);
  Undo(doc);
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF000002u);
  Undo(doc);  // nothing left
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF000002u);
}

// After MoveLayer(1, 0) the two layers have swapped places. Undo still restores b, the layer that
// was selected when the step was taken, and not whichever layer now holds b's old index.
TEST(UndoRedo, EffectStepFollowsItsLayerThroughReordering) {
  CardDocument doc;
  doc.NewCanvas(10, 10, 0xFFFFFFFF);
  BitmapLayer& a = AddLayer(doc, 1, 1, {0, 0, 1, 1}, 0xFF0000AA);
  BitmapLayer& b = AddLayer(doc, 1, 1, {0, 0, 1, 1}, 0xFF0000BB);
  doc.SelectLayer(&b);
  RememberEffect(doc);
  b.MutableBitmap().Clear(0xFF0000CC);
  doc.MoveLayer(1, 0);
  Undo(doc);
  EXPECT_EQ(b.bitmap().Pixel(0, 0), 0xFF0000BBu);
  EXPECT_EQ(a.bitmap().Pixel(0, 0), 0xFF0000AAu);
}

// The test makes the resize by hand: the image goes from 800 to 400 wide and the layer's location
// is halved. Undo scales the location by 800 / 400 = 2, back to 100, 100, 300, 200, and Redo
// halves it again.
TEST(UndoRedo, ImageSizeStepScalesLocationsBackAndForth) {
  CardDocument doc;
  doc.NewCanvas(800, 600, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 10, 10, {100, 100, 300, 200});
  RememberSize(doc);
  // What Image Size to 400 x 300 does.
  doc.MutableBaseImage().SetSize(400, 300);
  l.set_location({50, 50, 150, 100});
  Undo(doc);
  EXPECT_EQ(doc.base_image().width(), 800);
  EXPECT_EQ(l.location(), (Location{100, 100, 300, 200}));
  Redo(doc);
  EXPECT_EQ(doc.base_image().width(), 400);
  EXPECT_EQ(l.location(), (Location{50, 50, 150, 100}));
  EXPECT_EQ(UndoKindName(doc.undo_slot().kind), "size");
}

TEST(UndoRedo, SizeScalingRoundsHalvesToEven) {
  CardDocument doc;
  doc.NewCanvas(300, 300, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 1, 1, {0, 0, 1, 1});
  RememberSize(doc);
  doc.MutableBaseImage().SetSize(200, 200);  // undo divides by 2/3
  l.set_location({1, 3, 5, 7});              // 1.5, 4.5, 7.5, 10.5
  Undo(doc);
  // 1.5 rounds to 2 and 4.5 to 4, so halves round to the even neighbour rather than always up.
  EXPECT_EQ(l.location(), (Location{2, 4, 8, 10}));
}

// RememberCrop stores the crop origin (50, 20). Undo adds it back to the location the test set by
// hand, so 10 + 50 = 60 and 10 + 20 = 30, and Redo takes it off again.
TEST(UndoRedo, CropStepShiftsLayersByTheOrigin) {
  CardDocument doc;
  doc.NewCanvas(640, 480, 0xFF0000FF);
  BitmapLayer& l = AddLayer(doc, 10, 10, {60, 30, 70, 40});
  doc.SelectLayer(&l);
  RememberCrop(doc, 50, 20);
  doc.MutableBaseImage().SetSize(100, 100);
  l.set_location({10, 10, 20, 20});
  Undo(doc);
  EXPECT_EQ(doc.base_image().width(), 640);
  EXPECT_EQ(l.location(), (Location{60, 30, 70, 40}));
  Redo(doc);
  EXPECT_EQ(doc.base_image().width(), 100);
  EXPECT_EQ(l.location(), (Location{10, 10, 20, 20}));
  EXPECT_EQ(UndoKindName(doc.undo_slot().kind), "crop");
}

// A canvas step restores the whole base image. A geometry step restores the selected layer's
// bitmap size and location, and after Undo the same layer is still selected.
TEST(UndoRedo, CanvasAndGeometrySteps) {
  CardDocument doc;
  doc.NewCanvas(4, 4, 0xFF000001);
  RememberCanvas(doc);
  doc.MutableBaseImage().Clear(0xFF000002);
  Undo(doc);
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF000001u);
  EXPECT_EQ(UndoKindName(doc.redo_slot().kind), "holst");

  BitmapLayer& l = AddLayer(doc, 4, 2, {10, 20, 14, 22});
  doc.SelectLayer(&l);
  RememberGeometry(doc);
  l.MutableBitmap().SetSize(2, 4);
  doc.SetLayerLocation(l, {10, 20, 12, 24});
  Undo(doc);
  EXPECT_EQ(l.bitmap().width(), 4);
  EXPECT_EQ(l.location(), (Location{10, 20, 14, 22}));
  EXPECT_EQ(doc.selected_layer(), &l);
  Redo(doc);
  EXPECT_EQ(l.bitmap().width(), 2);
  EXPECT_EQ(l.location(), (Location{10, 20, 12, 24}));
}

// FreeAllLayers discards a step that belongs to a layer, so CanUndo is false and Undo has nothing
// to act on.
TEST(UndoRedo, StepOfAFreedLayerRestoresNothing) {
  CardDocument doc;
  doc.NewCanvas(4, 4, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 2, 2, {0, 0, 2, 2});
  doc.SelectLayer(&l);
  RememberGeometry(doc);
  doc.FreeAllLayers();  // as Flatten Layers does
  EXPECT_FALSE(doc.CanUndo());
  Undo(doc);
  EXPECT_EQ(doc.LayerCount(), 0);
}

// An effect as the commands apply it: the step, then the pixels of the target.
void PaintTarget(CardDocument& doc, Color32 colour) {
  // The step is recorded before the pixels change, so it holds the old pixels of the selected
  // layer, or of the base image when no layer is selected.
  RememberEffect(doc);
  BitmapLayer* layer = doc.SelectedBitmap();
  (layer ? layer->MutableBitmap() : doc.MutableBaseImage()).Clear(colour);
  doc.Changed();
}

// Invert, Undo, Flatten Layers, Redo used to put back the base image from before the flatten,
// and the photo flattened into it was gone.
TEST(UndoRedo, RedoAfterFlattenIsDroppedAndKeepsThePhoto) {
  // After Undo the redo step holds the black base image, which predates the flatten. Flattening
  // must drop that step: a Redo afterwards leaves the red photo at (0, 0) and white at (5, 5).
  CardDocument doc;
  doc.NewCanvas(8, 8, 0xFFFFFFFF);
  AddLayer(doc, 2, 2, {0, 0, 2, 2}, 0xFFFF0000);  // the photo
  PaintTarget(doc, 0xFF000000);                   // the base image, nothing selected
  Undo(doc);
  ASSERT_TRUE(doc.CanRedo());
  FlattenLayers(doc);
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_TRUE(doc.redo_slot().empty());
  Redo(doc);
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(doc.base_image().Pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_FALSE(doc.CanUndo());
}

// An effect on a layer, Undo, then another command: the redo step lives on only while the
// layer's pixels are as the undo left them.
TEST(UndoRedo, RedoOfALayerStepLivesWhileItsPixelsStay) {
  // Each case runs a command between Undo and Redo and states whether the redo step survives. It
  // survives only for commands that leave the layer's pixels as the undo left them.
  const struct {
    const char* command;
    std::function<void(CardDocument&, BitmapLayer&)> run;
    bool redo_stays;
  } cases[] = {
      {"another effect on it", [](CardDocument& d, BitmapLayer&) { PaintTarget(d, 0xFF0000CC); },
       false},
      {"a resize of its pixels",
       [](CardDocument& d, BitmapLayer& l) {
         d.SetLayerLocation(l, {0, 0, 4, 4});
         LayerRescaleClick(d);
       },
       false},
      {"pixels changed without a step",
       [](CardDocument& d, BitmapLayer& l) {
         l.MutableBitmap().Clear(0xFF0000DD);
         d.Changed();
       },
       false},
      {"an image resize (a new step)",
       [](CardDocument& d, BitmapLayer&) {
         // A new step replaces the slot, so the old redo step is gone as well.
         RememberSize(d);
         d.MutableBaseImage().SetSize(4, 4);
         d.Changed();
       },
       false},
      {"its opacity and filter",
       [](CardDocument& d, BitmapLayer&) {
         SetSelectedOpacity(d, 90);
         SetSelectedInterpolation(d, false);
         SetPictureInterpolation(d, true);
       },
       true},
      {"a move",
       [](CardDocument& d, BitmapLayer& l) {
         d.SetLayerLocation(l, {3, 3, 5, 5});
       },
       true},
      {"an effect on the base image",
       [](CardDocument& d, BitmapLayer&) {
         d.SelectLayer(nullptr);
         d.MutableBaseImage().Clear(0xFF00FF00);
         d.Changed();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    CardDocument doc;
    doc.NewCanvas(8, 8, 0xFFFFFFFF);
    BitmapLayer& l = AddLayer(doc, 2, 2, {0, 0, 2, 2}, 0xFF0000AA);
    doc.SelectLayer(&l);
    PaintTarget(doc, 0xFF0000BB);
    Undo(doc);
    c.run(doc, l);
    // Taken after the command, so a dropped redo can be shown to change nothing.
    const Bitmap32 before_redo = l.bitmap();
    EXPECT_EQ(doc.CanRedo(), c.redo_stays);
    Redo(doc);
    if (c.redo_stays) {
      EXPECT_EQ(l.bitmap().Pixel(0, 0), 0xFF0000BBu);
    } else {
      EXPECT_TRUE(SamePixels(l.bitmap(), before_redo));
    }
  }
}

// Undo reselects the layer, and that reselection, like a later deselect and reselect, keeps the
// redo step. A pixel edit reported through Changed() drops it, so Redo then keeps the 4 x 2 size
// and the 0xFF0000EE pixels.
TEST(UndoRedo, StaleGeometryRedoIsDroppedAndAFreshOneSurvivesReselection) {
  CardDocument doc;
  doc.NewCanvas(8, 8, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 4, 2, {0, 0, 4, 2}, 0xFF0000AA);
  doc.SelectLayer(&l);
  RememberGeometry(doc);
  l.MutableBitmap().SetSize(2, 4);
  Undo(doc);  // re-selects the layer, which reports changes
  ASSERT_TRUE(doc.CanRedo());
  doc.SelectLayer(nullptr);
  doc.SelectLayer(&l);
  EXPECT_TRUE(doc.CanRedo());
  l.MutableBitmap().Clear(0xFF0000EE);
  doc.Changed();
  EXPECT_FALSE(doc.CanRedo());
  Redo(doc);
  EXPECT_EQ(l.bitmap().width(), 4);
  EXPECT_EQ(l.bitmap().Pixel(0, 0), 0xFF0000EEu);
}

}  // namespace
}  // namespace velmora
