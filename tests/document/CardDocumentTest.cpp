/*
 * Exercises CardDocument through its public calls: a fresh document holds no card until NewCanvas
 * makes one, the fixture's AddLayer stacks bitmap layers on it, and a RecordingObserver counts the
 * zoom resets, changes and panel requests that follow. Each test attaches the observer after its
 * setup, so only the calls under test are counted. The checks cover selecting layers, which panel
 * a selection asks for, dropping frames, and composing the card into one picture, by hand-worked
 * pixels or by comparison with FlatPixels.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/CardDocument.h"

namespace velmora {
namespace {

using testing::AddLayer;
using testing::RecordingObserver;

TEST(CardDocument, StartsWithoutCardAndNewCanvasMakesOne) {
  CardDocument doc;
  RecordingObserver obs;
  doc.AddObserver(&obs);
  EXPECT_EQ(doc.modified_mark(), kMarkNoCard);
  EXPECT_FALSE(doc.HasCard());
  // Making the canvas is itself a change and resets the zoom once; no layers or entries exist yet.
  doc.NewCanvas(600, 450, 0xFFFFFFFF);
  EXPECT_EQ(doc.base_image().width(), 600);
  EXPECT_EQ(doc.base_image().Pixel(599, 449), 0xFFFFFFFFu);
  EXPECT_EQ(doc.modified_mark(), kMarkChanged);
  EXPECT_EQ(obs.zoom_resets, 1);
  EXPECT_EQ(doc.EntryCount(), 0);
}

TEST(CardDocument, SelectingTwiceChangesNothingTheSecondTime) {
  CardDocument doc;
  doc.NewCanvas(100, 100, 0xFFFFFFFF);
  BitmapLayer& a = AddLayer(doc, 10, 10, {0, 0, 10, 10});
  RecordingObserver obs;
  doc.AddObserver(&obs);
  // The first selection reports one change and asks for the layer panel; the counts are kept to
  // show that the second selection adds nothing.
  doc.SelectLayer(&a);
  const int changes = obs.changes;
  ASSERT_EQ(obs.panels.size(), 1u);
  EXPECT_EQ(obs.panels[0], SelectionPanel::kLayerProperties);
  doc.SelectLayer(&a);
  EXPECT_EQ(obs.changes, changes);
  EXPECT_EQ(obs.panels.size(), 1u);
  // The rubber band now counts as the top entry.
  EXPECT_EQ(doc.EntryCount(), 2);
}

TEST(CardDocument, CropFrameAsksForCropPanelAndBitmapForLayerPanel) {
  CardDocument doc;
  doc.NewCanvas(100, 100, 0xFFFFFFFF);
  BitmapLayer& a = AddLayer(doc, 10, 10, {0, 0, 10, 10});
  FrameLayer& crop = doc.CreateFrameLayer({50, 40}, FrameTag::kCrop);
  // The expected location is a 64 x 64 square centred on (50, 40): 50 - 32 = 18, 50 + 32 = 82, 40
  // - 32 = 8, 40 + 32 = 72.
  EXPECT_EQ(crop.location(), (Location{18, 8, 82, 72}));
  RecordingObserver obs;
  doc.AddObserver(&obs);
  doc.SelectLayer(&crop);
  doc.SelectLayer(&a);
  // Moving from the crop frame to a bitmap layer first asks for no panel, then for the layer
  // panel.
  const std::vector<SelectionPanel> expected = {SelectionPanel::kCropCanvas, SelectionPanel::kNone,
                                                SelectionPanel::kLayerProperties};
  EXPECT_EQ(obs.panels, expected);
}

TEST(CardDocument, ResetForgetsRubberBandAndNextSelectionMakesANewOne) {
  CardDocument doc;
  doc.NewCanvas(100, 100, 0xFFFFFFFF);
  doc.SelectLayer(&AddLayer(doc, 10, 10, {0, 0, 10, 10}));
  EXPECT_TRUE(doc.rubber_band_exists());
  doc.ResetDocument();
  EXPECT_FALSE(doc.rubber_band_exists());
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_EQ(doc.selected_layer(), nullptr);
  doc.SelectLayer(&AddLayer(doc, 10, 10, {0, 0, 10, 10}));
  EXPECT_TRUE(doc.rubber_band_exists());
}

TEST(CardDocument, DropFrameLayerFreesOnlyTheLowerOfTwoFrames) {
  CardDocument doc;
  doc.NewCanvas(100, 100, 0xFFFFFFFF);
  AddLayer(doc, 10, 10, {0, 0, 10, 10});
  FrameLayer& lower = doc.CreateFrameLayer({50, 50}, FrameTag::kSelection);
  doc.CreateFrameLayer({50, 50}, FrameTag::kBlankMarker);
  FrameLayer& upper = doc.CreateFrameLayer({50, 50}, FrameTag::kCrop);
  doc.SelectLayer(&upper);
  const uint64_t lower_id = lower.id();
  // Three layers stay: the bitmap and two of the three frames, the lower frame alone being freed;
  // the selection is cleared too.
  doc.DropFrameLayer();
  EXPECT_EQ(doc.FindLayer(lower_id), nullptr);
  EXPECT_EQ(doc.LayerCount(), 3);
  EXPECT_EQ(doc.LayerAt(2).tag(), 4);
  EXPECT_EQ(doc.selected_layer(), nullptr);
}

TEST(CardDocument, ComposePictureKeepsOnlyTheInsidePartAndClearsSelection) {
  CardDocument doc;
  doc.NewCanvas(4, 3, 0xFFFFFFFF);
  // The 2 x 2 layer spans (3, 2) to (5, 4) on a 4 x 3 card, so only its pixel at (3, 2) falls on
  // the card.
  BitmapLayer& l = AddLayer(doc, 2, 2, {3, 2, 5, 4}, 0xFFFF0000);
  doc.SelectLayer(&l);
  const Bitmap32& p = doc.ComposePicture();
  EXPECT_EQ(doc.selected_layer(), nullptr);
  ASSERT_EQ(p.width(), 4);
  ASSERT_EQ(p.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(p.Pixel(x, y), (x == 3 && y == 2) ? 0xFFFF0000u : 0xFFFFFFFFu) << x << "," << y;
}

TEST(CardDocument, ComposedLayerFollowsTheBlendRuleWorkedByHand) {
  // Base 0xFF204060 under a pixel 0x80FF0000 (alpha 128):
  //   red (32 x 128 + 255 x 128 + 128) >> 8 = 144, green (64 x 128 + 128) >> 8 = 32,
  //   blue (96 x 128 + 128) >> 8 = 48, alpha (255 x 128 + 128 x 128 + 128) >> 8 = 192.
  // With opacity 200 the alpha is (128 x 200 + 127) div 255 = 100:
  //   red (32 x 156 + 255 x 100 + 128) >> 8 = 119, green (64 x 156 + 128) >> 8 = 39,
  //   blue (96 x 156 + 128) >> 8 = 59, alpha (255 x 156 + 128 x 100 + 128) >> 8 = 205.
  CardDocument doc;
  doc.NewCanvas(2, 1, 0xFF204060);
  AddLayer(doc, 1, 1, {0, 0, 1, 1}, 0x80FF0000);
  BitmapLayer& faded = AddLayer(doc, 1, 1, {1, 0, 2, 1}, 0x80FF0000);
  faded.MutableBitmap().set_master_alpha(200);
  const Bitmap32& p = doc.ComposePicture();
  // Read as ARGB bytes: 0xC0 = 192, 0x90 = 144, 0x20 = 32, 0x30 = 48; below, 0xCD = 205, 0x77 =
  // 119, 0x27 = 39, 0x3B = 59.
  EXPECT_EQ(p.Pixel(0, 0), 0xC0902030u);
  EXPECT_EQ(p.Pixel(1, 0), 0xCD77273Bu);
}

TEST(CardDocument, CroppedLayerIsClippedToTheCardInTheViewOnly) {
  CardDocument doc;
  doc.NewCanvas(4, 4, 0xFFFFFFFF);
  BitmapLayer& l = AddLayer(doc, 4, 4, {2, 2, 6, 6}, 0xFF0000FF);
  l.set_cropped(true);
  const Bitmap32& p = doc.ComposePicture();
  EXPECT_EQ(p.Pixel(3, 3), 0xFF0000FFu);
  // (3, 3) lies under the layer and shows its blue; (1, 1) lies outside it and keeps the white
  // card.
  EXPECT_EQ(p.Pixel(1, 1), 0xFFFFFFFFu);
}

// A writer may take the base image itself while no layer covers it; the pixels must be the
// flattened card's either way, soft and transparent pixels and odd sizes included.
TEST(CardDocument, FlatPixelsAreTheComposedPicturesPixels) {
  CardDocument doc;
  doc.NewCanvas(5, 3, 0xFF102030);
  Bitmap32& base = doc.MutableBaseImage();
  base.SetPixel(0, 0, 0x00000000);
  base.SetPixel(4, 2, 0x80FF7F01);
  base.set_draw_mode(DrawMode::kBlend);
  base.set_master_alpha(90);
  const Bitmap32 composed = doc.ComposePicture();
  // With no layer, FlatPixels hands back the base image itself rather than a copy, and its pixels
  // still match the composed picture.
  EXPECT_EQ(&doc.FlatPixels(), &doc.base_image());
  EXPECT_TRUE(SamePixels(doc.FlatPixels(), composed));

  BitmapLayer& l = AddLayer(doc, 1, 1, {1, 1, 2, 2}, 0x80FF0000);
  doc.SelectLayer(&l);
  const Bitmap32 with_layer = doc.ComposePicture();
  doc.SelectLayer(&l);
  // FlatPixels clears the selection and returns the stored composed picture, which now holds the
  // half-transparent red at (1, 1) and so differs from the first composition.
  const Bitmap32& flat = doc.FlatPixels();
  EXPECT_EQ(doc.selected_layer(), nullptr);
  EXPECT_EQ(&flat, &doc.composed_picture());
  EXPECT_TRUE(SamePixels(flat, with_layer));
  EXPECT_FALSE(SamePixels(flat, composed));
}

}  // namespace
}  // namespace velmora
