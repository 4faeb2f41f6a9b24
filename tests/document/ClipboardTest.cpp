/*
 * Checks the clipboard commands on a card document, together with the rectangle
 * FullScreenPlacement fits a picture into. Each test builds a fresh two-colour card with
 * TwoColourCard, then drives selection, copy, cut, paste or paste-as-new and inspects the returned
 * picture, the base image, the layer list, the selection and the undo state. Cutting depends on
 * what is selected: a bitmap layer is removed, a selection frame clears card pixels to transparent
 * white, and a frame beside a photo layer only reports kNeedsFlatten. Frames also show as a grey
 * preview in the composed picture, which copying must not pick up.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/Clipboard.h"
#include "document/LayerOperations.h"
#include "document/ScreenFit.h"
#include "document/UndoRedo.h"

namespace velmora {
namespace {

using testing::AddLayer;

// Colours are 0xAARRGGBB, as the channel shifts in the grey-preview test read them.
constexpr Color32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A 40 x 30 card, red on the left half and blue on the right.
void TwoColourCard(CardDocument& doc) {
  // Rectangles here run left, top, right, bottom with right and bottom exclusive, so the fill
  // below turns columns 20 to 39 blue and leaves 0 to 19 red.
  doc.NewCanvas(40, 30, kRed);
  doc.MutableBaseImage().FillRect({20, 0, 40, 30}, kBlue);
  // Changed() follows the direct edit through MutableBaseImage, as the other tests do after
  // touching pixels.
  doc.Changed();
}

// Expected rectangles are left, top, right, bottom. In the first case the scale is min(1280/400,
// 1024/300) = 3.2, which gives 1280 x 960, centred vertically at (1024 - 960) / 2 = 32, so the
// bottom is 992. The 3000 x 1000 case is limited by the width instead, with about 427 rows.
TEST(FullScreenPlacement, FitsAndCentres) {
  struct Case {
    int w, h, cw, ch;
    IntRect want;
  } cases[] = {
      {400, 300, 1280, 1024, {0, 32, 1280, 992}},
      {3000, 1000, 1280, 1024, {0, 298, 1280, 725}},
      {100, 1000, 1280, 1024, {589, 0, 691, 1024}},  // tall: the height limits
      {1280, 1024, 1280, 1024, {0, 0, 1280, 1024}},
      {0, 0, 1280, 1024, {}},  // empty picture: nothing drawn
  };
  // Each edge is checked on its own, and the streamed size names the case that failed.
  for (const Case& c : cases) {
    const IntRect r = FullScreenPlacement(c.w, c.h, c.cw, c.ch);
    EXPECT_EQ(r.left, c.want.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.want.top) << c.w << "x" << c.h;
    EXPECT_EQ(r.right, c.want.right) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.w << "x" << c.h;
  }
}

// SelectAll makes and selects a frame over the whole card. Copying returns the card's own colours,
// then deselects the frame while leaving it at index 0 and leaves frame_alpha at 255.
TEST(Clipboard, SelectAllThenCopyGivesTheWholeCardWithoutGrey) {
  CardDocument doc;
  TwoColourCard(doc);
  FrameLayer& frame = SelectAll(doc, {20, 15});
  EXPECT_EQ(frame.location(), (Location{0, 0, 40, 30}));
  EXPECT_EQ(doc.selected_layer(), &frame);
  const std::optional<Bitmap32> copied = CopySelected(doc);
  ASSERT_TRUE(copied);
  ASSERT_EQ(copied->width(), 40);
  ASSERT_EQ(copied->height(), 30);
  EXPECT_EQ(copied->Pixel(5, 5), kRed);  // coloured, not the grey preview
  EXPECT_EQ(copied->Pixel(35, 5), kBlue);
  EXPECT_EQ(doc.selected_layer(), nullptr);  // the frame stays, unselected
  EXPECT_EQ(doc.IndexOf(&frame), 0);
  EXPECT_EQ(doc.frame_alpha(), 255);
}

// With no selection, copy returns an empty optional and cut reports kNothing rather than failing.
TEST(Clipboard, CopyWithNothingSelectedGivesNothing) {
  CardDocument doc;
  TwoColourCard(doc);
  EXPECT_FALSE(CopySelected(doc));
  EXPECT_EQ(CutSelected(doc).outcome, CutOutcome::kNothing);
}

// The photo's bitmap is 200 x 100 but is shown in a 20 x 10 location at opacity 40. The copy is
// the bitmap itself, neither resized to the location nor faded by the opacity.
TEST(Clipboard, CopyOfAShrunkPhotoKeepsItsOwnSize) {
  CardDocument doc;
  TwoColourCard(doc);
  BitmapLayer& photo = AddLayer(doc, 200, 100, {0, 0, 20, 10}, 0xFF00FF00);
  photo.set_opacity(40);
  doc.SelectLayer(&photo);
  const std::optional<Bitmap32> copied = CopySelected(doc);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->width(), 200);
  EXPECT_EQ(copied->height(), 100);
  EXPECT_EQ(copied->Pixel(0, 0), 0xFF00FF00u);  // opacity not applied
}

// A frame cannot be cut from the base image while a photo layer lies on the card. The cut asks for
// a flatten first and must leave the base image's pixels as they were.
TEST(Clipboard, CutOfAFrameBesideAPhotoAsksForFlatten) {
  CardDocument doc;
  TwoColourCard(doc);
  AddPhotoLayer(doc, Bitmap32(10, 10, kBlue), {20, 15});
  StartSelection(doc, {20, 15});
  const Bitmap32 before = doc.base_image();
  EXPECT_EQ(CutSelected(doc).outcome, CutOutcome::kNeedsFlatten);
  EXPECT_TRUE(SamePixels(doc.base_image(), before));
}

// Once the photo is flattened into the base image, a frame over 0..10 cuts a 10 x 10 picture that
// includes the photo. It clears (9, 9) to transparent white but leaves (10, 10) red, because the
// right and bottom edges are exclusive. The cut is an undoable step.
TEST(Clipboard, CutAfterFlattenClearsTheAreaAndUndoBringsItBack) {
  CardDocument doc;
  TwoColourCard(doc);
  AddPhotoLayer(doc, Bitmap32(10, 10, 0xFF00FF00), {5, 5});
  FlattenLayers(doc);
  const Bitmap32 before = doc.base_image();
  FrameLayer& frame = StartSelection(doc, {20, 15});
  doc.SetLayerLocation(frame, {0, 0, 10, 10});
  const CutResult cut = CutSelected(doc);
  ASSERT_EQ(cut.outcome, CutOutcome::kCut);
  ASSERT_EQ(cut.picture.width(), 10);
  EXPECT_EQ(cut.picture.Pixel(5, 5), 0xFF00FF00u);  // the flattened photo
  EXPECT_EQ(doc.base_image().Pixel(9, 9), 0x00FFFFFFu);
  EXPECT_EQ(doc.base_image().Pixel(10, 10), kRed);
  Undo(doc);
  EXPECT_TRUE(SamePixels(doc.base_image(), before));
}

// AddPhotoLayer selects the new layer, so the cut takes that layer: it returns its 7 x 3 bitmap
// and removes it from the list.
TEST(Clipboard, CutOfALayerDeletesIt) {
  CardDocument doc;
  TwoColourCard(doc);
  BitmapLayer& photo = AddPhotoLayer(doc, Bitmap32(7, 3, kBlue), {20, 15});
  ASSERT_EQ(doc.selected_layer(), &photo);
  const CutResult cut = CutSelected(doc);
  EXPECT_EQ(cut.outcome, CutOutcome::kCut);
  EXPECT_EQ(cut.picture.width(), 7);
  EXPECT_EQ(doc.LayerCount(), 0);
}

// A 100 x 50 picture pasted at (300, 200) is centred there as 250..350 by 175..225, even though
// that lies off the 40 x 30 card. With keep_alpha false the 0x80 alpha becomes 0xFF and the colour
// channels stay the same.
TEST(Clipboard, PasteCentresTheLayerAndKeepsAlphaOnlyWhenAsked) {
  struct Case {
    bool keep_alpha;
    Color32 want;
  } cases[] = {{true, 0x80112233}, {false, 0xFF112233}};
  for (const Case& c : cases) {
    CardDocument doc;
    TwoColourCard(doc);
    BitmapLayer& layer = PasteLayer(doc, Bitmap32(100, 50, 0x80112233), c.keep_alpha, {300, 200});
    EXPECT_EQ(layer.location(), (Location{250, 175, 350, 225}));
    EXPECT_EQ(doc.selected_layer(), &layer);
    EXPECT_EQ(layer.bitmap().Pixel(0, 0), c.want);
  }
}

// RememberCanvas first puts a step in the undo slot, so the test can show that PasteAsNew empties
// it. The pasted picture becomes the whole base image, and every layer and the rubber band are
// gone.
TEST(Clipboard, PasteAsNewReplacesTheCardAndEmptiesUndo) {
  CardDocument doc;
  TwoColourCard(doc);
  AddPhotoLayer(doc, Bitmap32(5, 5, kBlue), {20, 15});
  RememberCanvas(doc);
  PasteAsNew(doc, Bitmap32(12, 8, 0xFF445566));
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_FALSE(doc.rubber_band_exists());
  EXPECT_EQ(doc.base_image().width(), 12);
  EXPECT_EQ(doc.base_image().Pixel(0, 0), 0xFF445566u);
  EXPECT_FALSE(doc.CanUndo());
}

// The frame covers -5..5, so the cut picture is 10 x 10. Its pixel (0, 0) lies off the card and
// comes back fully transparent, while (7, 7) maps to card pixel (2, 2), which is red. On the card,
// only the on-card part 0..4 is cleared.
TEST(Clipboard, FramePartlyOffTheCardCopiesTransparentThereAndCutsOnlyTheCard) {
  CardDocument doc;
  TwoColourCard(doc);
  FrameLayer& frame = StartSelection(doc, {20, 15});
  doc.SetLayerLocation(frame, {-5, -5, 5, 5});
  const CutResult cut = CutSelected(doc);
  ASSERT_EQ(cut.outcome, CutOutcome::kCut);
  ASSERT_EQ(cut.picture.width(), 10);
  ASSERT_EQ(cut.picture.height(), 10);
  EXPECT_EQ(cut.picture.Pixel(0, 0), 0u);  // off the card
  EXPECT_EQ(cut.picture.Pixel(7, 7), kRed);
  EXPECT_EQ(doc.base_image().Pixel(4, 4), 0x00FFFFFFu);
  EXPECT_EQ(doc.base_image().Pixel(5, 5), kRed);
}

// ComposePicture paints the area under a selection frame as grey, with equal red, green and blue,
// and leaves pixels outside the frame unchanged.
TEST(Clipboard, SelectionFrameIsGreyInTheExport) {
  CardDocument doc;
  TwoColourCard(doc);
  FrameLayer& frame = StartSelection(doc, {20, 15});
  doc.SetLayerLocation(frame, {0, 0, 10, 10});
  const Bitmap32& out = doc.ComposePicture();
  const Color32 inside = out.Pixel(5, 5);
  EXPECT_EQ((inside >> 16) & 0xFF, (inside >> 8) & 0xFF);  // grey: red = green = blue
  EXPECT_EQ((inside >> 8) & 0xFF, inside & 0xFF);
  EXPECT_NE(inside, kRed);
  EXPECT_EQ(out.Pixel(15, 15), kRed);  // outside the frame: untouched
}

}  // namespace
}  // namespace velmora
