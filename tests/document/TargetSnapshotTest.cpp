/*
 * Checks TargetSnapshot, which records the pixels, size, drawing settings and location of the
 * selected bitmap layer, or the base image when nothing is selected, and RestoreTarget, which puts
 * them back. The fixture builds a card whose base image and target layer have all-different
 * pixels, with a second layer left untouched. ChangeLayer alters everything a dialog preview might
 * alter. A layer snapshot finds its layer again by id and reselects it. A base-image snapshot
 * touches no layer. A snapshot whose layer was freed, or whose card was closed, restores nothing
 * and returns false.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/TargetSnapshot.h"

namespace velmora {
namespace {

using testing::AddLayer;
using testing::RecordingObserver;

// A 4 x 2 picture whose pixels all differ, so a shifted or mirrored copy does not compare equal.
Bitmap32 Distinct(Color32 base) {
  // Pixel (x, y) is base + y * 4 + x, that is base + 0 to base + 7. For 0xFF102030 this changes
  // only the low byte, 0x30 to 0x37, so no channel carries into the next.
  Bitmap32 b(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) b.SetPixel(x, y, base + uint32_t(y * 4 + x));
  }
  return b;
}

class TargetSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.NewCanvas(100, 80, 0xFFFFFFFF);
    doc.MutableBaseImage() = Distinct(0xFF102030);
    // This layer sits beside the target so the tests can show that restoring one layer leaves the
    // others alone.
    below = &AddLayer(doc, 3, 3, {0, 0, 3, 3}, 0xFF00FF00);
    layer = &doc.AppendBitmapLayer(Distinct(0x80405060), {10, 20, 18, 24});
    layer->MutableBitmap().set_master_alpha(200);
    layer->MutableBitmap().set_stretch_filter(StretchFilter::kLinear);
    // A copy of the target's pixels, taken before any change, that every restore is compared
    // against.
    original = layer->bitmap();
  }

  // What a dialog's preview does to the layer: new pixels and size, a new place, other settings.
  void ChangeLayer() {
    Bitmap32& b = layer->MutableBitmap();
    b = Bitmap32(7, 5, 0xFF0000FF);
    b.set_master_alpha(255);
    b.set_stretch_filter(StretchFilter::kNearest);
    layer->set_location({10, 20, 24, 30});
    doc.Changed();
  }

  CardDocument doc;
  BitmapLayer* below = nullptr;
  BitmapLayer* layer = nullptr;
  Bitmap32 original;
};

// The same snapshot is restored in two rounds. Each time, the layer gets back its 8 x 4 pixels,
// master alpha 200, linear filter and location. The observer sees the layer deselected and then
// selected again, and at least one change report.
TEST_F(TargetSnapshotTest, LayerComesBackWithSizeLocationAndSettingsAndIsSelectedAfresh) {
  doc.SelectLayer(layer);
  TargetSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(doc));
  EXPECT_TRUE(snapshot.is_layer());
  EXPECT_EQ(snapshot.layer_id(), layer->id());

  // Restoring twice works: every preview starts again from the same snapshot.
  for (int round = 0; round < 2; ++round) {
    ChangeLayer();
    // A new observer each round, so the panel list holds only this restore's reports.
    RecordingObserver obs;
    doc.AddObserver(&obs);
    ASSERT_TRUE(RestoreTarget(doc, snapshot)) << round;
    doc.RemoveObserver(&obs);
    EXPECT_TRUE(SamePixels(layer->bitmap(), original)) << round;
    EXPECT_EQ(layer->bitmap().master_alpha(), 200);
    EXPECT_EQ(layer->bitmap().stretch_filter(), StretchFilter::kLinear);
    EXPECT_EQ(layer->bitmap().draw_mode(), DrawMode::kBlend);
    EXPECT_EQ(layer->location(), (Location{10, 20, 18, 24}));
    EXPECT_EQ(doc.selected_layer(), layer);
    // Let go and taken again, so the handles follow the restored rectangle.
    const std::vector<SelectionPanel> reselected = {SelectionPanel::kNone,
                                                    SelectionPanel::kLayerProperties};
    EXPECT_EQ(obs.panels, reselected) << round;
    EXPECT_GT(obs.changes, 0);
  }
  EXPECT_EQ(below->bitmap().width(), 3) << "other layers are left alone";
}

// The snapshot holds the layer's id, not its index or the current selection. The layer moved to
// index 0 with another layer selected is still found, stays at index 0 and becomes the selection.
TEST_F(TargetSnapshotTest, LayerIsFoundByIdAfterReorderingAndSelectionChange) {
  doc.SelectLayer(layer);
  TargetSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(doc));
  ChangeLayer();
  doc.MoveLayer(doc.IndexOf(layer), 0);
  doc.SelectLayer(below);
  ASSERT_TRUE(RestoreTarget(doc, snapshot));
  EXPECT_TRUE(SamePixels(layer->bitmap(), original));
  EXPECT_EQ(layer->location(), (Location{10, 20, 18, 24}));
  EXPECT_EQ(doc.IndexOf(layer), 0) << "its place in the list is not restored";
  EXPECT_EQ(doc.selected_layer(), layer);
  EXPECT_EQ(below->bitmap().width(), 3);
  EXPECT_EQ(below->bitmap().Pixel(0, 0), 0xFF00FF00u);
}

// With nothing selected, the snapshot is of the base image and carries layer id 0. Restoring
// brings back the 4 x 2 base over a 50 x 60 replacement, but the changed layer keeps its new size
// and location.
TEST_F(TargetSnapshotTest, BaseImageComesBackWithItsSizeWhenNothingIsSelected) {
  const Bitmap32 base = doc.base_image();
  TargetSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(doc));
  EXPECT_FALSE(snapshot.is_layer());
  EXPECT_EQ(snapshot.layer_id(), 0u);

  doc.MutableBaseImage() = Bitmap32(50, 60, 0xFF000000);
  ChangeLayer();
  ASSERT_TRUE(RestoreTarget(doc, snapshot));
  EXPECT_TRUE(SamePixels(doc.base_image(), base));
  EXPECT_EQ(doc.selected_layer(), nullptr) << "no layer gets selected";
  EXPECT_EQ(layer->bitmap().width(), 7) << "layers are not part of the base image's snapshot";
  EXPECT_EQ(layer->location(), (Location{10, 20, 24, 30}));
}

// After FreeLayer, restore returns false without any change report and without writing the saved
// pixels into the base image. After ResetDocument with an empty base image, a base-image snapshot
// does not bring the card back either.
TEST_F(TargetSnapshotTest, FreedLayerOrClosedCardIsNotRestored) {
  doc.SelectLayer(layer);
  TargetSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(doc));
  const Bitmap32 base = doc.base_image();
  doc.FreeLayer(layer);
  RecordingObserver obs;
  doc.AddObserver(&obs);
  EXPECT_FALSE(RestoreTarget(doc, snapshot));
  EXPECT_EQ(obs.changes, 0);
  EXPECT_TRUE(SamePixels(doc.base_image(), base)) << "nothing else takes the layer's pixels";
  EXPECT_EQ(doc.selected_layer(), nullptr);
  doc.RemoveObserver(&obs);

  // The base image's snapshot after the card has been closed.
  doc.SelectLayer(nullptr);
  ASSERT_TRUE(snapshot.Take(doc));
  doc.ResetDocument();
  doc.MutableBaseImage() = Bitmap32();
  EXPECT_FALSE(RestoreTarget(doc, snapshot));
  EXPECT_FALSE(doc.HasCard());
}

// Take returns false and leaves the snapshot empty when the selection is a frame or the document
// has no card. Clear empties a layer snapshot, after which RestoreTarget does nothing and the 7 x
// 5 changed layer stays.
TEST_F(TargetSnapshotTest, NoTargetLeavesItEmptyAndClearEmptiesIt) {
  FrameLayer& frame = doc.CreateFrameLayer({50, 40}, FrameTag::kSelection);
  doc.SelectLayer(&frame);
  TargetSnapshot snapshot;
  EXPECT_FALSE(snapshot.Take(doc)) << "a frame has no pixels";
  EXPECT_TRUE(snapshot.empty());
  EXPECT_FALSE(RestoreTarget(doc, snapshot));

  CardDocument no_card;
  EXPECT_FALSE(snapshot.Take(no_card));
  EXPECT_TRUE(snapshot.empty());

  doc.SelectLayer(layer);
  ASSERT_TRUE(snapshot.Take(doc));
  snapshot.Clear();
  EXPECT_TRUE(snapshot.empty());
  EXPECT_FALSE(snapshot.is_layer());
  ChangeLayer();
  EXPECT_FALSE(RestoreTarget(doc, snapshot));
  EXPECT_EQ(layer->bitmap().width(), 7);
}

}  // namespace
}  // namespace velmora
