/*
 * Checks ViewportRenderer, which draws the card into a view buffer for a ViewMapping of scale and
 * offsets, over an area given in view pixels, on an optional plain or chess background. At full
 * size its output must equal ComposePicture placed at the offset. When zoomed out, its fast
 * reductions must stay within 3 per channel of the exact resample. Cached reductions must follow
 * each layer's pixel versions, while opacity and filter changes, which leave those versions alone,
 * still show. The file also checks TakeComposedPicture, the grey frame preview and ViewRectOf.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/LayerOperations.h"
#include "document/ViewportRenderer.h"
#include "graphics/PixelFilters.h"
#include "graphics/Random.h"

namespace velmora {
namespace {

using testing::AddLayer;

// The same seed gives the same picture. Alpha is random only when asked for and is otherwise 255,
// so opaque noise can be told apart from translucent noise.
Bitmap32 Noise(int w, int h, uint32_t seed, bool alpha) {
  Random rnd(seed);
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, MakeColor32(alpha ? rnd(256) : 255, rnd(256), rnd(256), rnd(256)));
  return b;
}

// The chess cells are 8 view pixels wide, and cell (0, 0) is translucent grey. (15, 19) lies in
// cell (1, 2), whose odd sum makes it white. The pattern is tied to view coordinates, not buffer
// coordinates.
TEST(ViewportRenderer, ChessBackgroundStartsGreyAtTheBufferOrigin) {
  CardDocument doc;  // no card: only the background
  ViewportRenderer r;
  Bitmap32 out;
  BackgroundStyle chess{true, 0};
  r.Render(doc, {}, {0, 0, 20, 20}, &chess, out);
  const struct {
    int x, y;
    Color32 expected;
  } cases[] = {{0, 0, 0x1FB0B0B0}, {7, 7, 0x1FB0B0B0}, {8, 0, 0xFFFFFFFF},
               {0, 8, 0xFFFFFFFF}, {8, 8, 0x1FB0B0B0}, {15, 19, 0xFFFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(out.Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  // A part of the view starting at (8, 0) sees the same pattern at the same view pixels.
  r.Render(doc, {}, {8, 0, 16, 8}, &chess, out);
  // Buffer pixel (0, 0) is view pixel (8, 0), which is a white cell.
  EXPECT_EQ(out.Pixel(0, 0), 0xFFFFFFFFu);
  BackgroundStyle plain{false, 0x00808080};
  r.Render(doc, {}, {0, 0, 4, 4}, &plain, out);
  // The plain colour is given with alpha 0 but comes out opaque.
  EXPECT_EQ(out.Pixel(3, 3), 0xFF808080u);
}

TEST(ViewportRenderer, AtFullSizeMatchesTheComposedPictureOverTheBackground) {
  CardDocument doc;
  doc.NewCanvas(300, 200, 0xFF204060);
  AddLayer(doc, 1, 1, {0, 0, 1, 1});
  doc.LayerAt(0).AsBitmap()->MutableBitmap() = Noise(120, 80, 1, true);
  // A fractional left edge, so a half-pixel placement is compared as well.
  doc.SetLayerLocation(doc.LayerAt(0), {20.5f, 10, 140.5f, 90});
  AddPhotoLayer(doc, Noise(50, 40, 2, false), {290, 190});  // partly outside the card
  const Bitmap32 composed = doc.ComposePicture();

  ViewportRenderer r;
  Bitmap32 view;
  const BackgroundStyle bg{false, 0xFF00FF00};
  // Scale 1 with the card shifted by (15, 25), so view (x, y) shows card (x - 15, y - 25).
  r.Render(doc, {1.0, 15, 25}, {0, 0, 400, 300}, &bg, view);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const int cx = x - 15, cy = y - 25;
      Color32 expected = 0xFF00FF00;
      if (cx >= 0 && cy >= 0 && cx < 300 && cy < 200) {
        expected = composed.Pixel(cx, cy);
      } else if (cx >= 265 && cx < 315 && cy >= 170 && cy < 210) {
        continue;  // the photo outside the card, drawn over the background
      }
      ASSERT_EQ(view.Pixel(x, y), expected) << x << "," << y;
    }
}

TEST(ViewportRenderer, ReductionsStayCloseToTheFullResample) {
  CardDocument doc;
  doc.NewCanvas(2000, 1500, 0xFFFFFFFF);
  AddPhotoLayer(doc, Noise(1200, 900, 3, false), {1000, 750});
  // A smooth picture, so a box reduction and a widened triangle agree closely.
  Bitmap32& pixels = doc.LayerAt(0).AsBitmap()->MutableBitmap();
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.SetPixel(x, y, MakeColor32(255, x * 255 / 1200, y * 255 / 900, 128));
  // At 0.2 the 2000 x 1500 card maps exactly onto the 400 x 300 area.
  const ViewMapping zoomed_out{0.2, 0, 0};
  Bitmap32 fast, exact;
  ViewportRenderer(true).Render(doc, zoomed_out, {0, 0, 400, 300}, nullptr, fast);
  ViewportRenderer(false).Render(doc, zoomed_out, {0, 0, 400, 300}, nullptr, exact);
  int worst = 0;
  // s steps through 0, 8, 16 and 24, one channel each, and keeps the largest difference.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      for (int s = 0; s < 32; s += 8)
        worst = std::max(worst, std::abs(int((fast.Pixel(x, y) >> s) & 0xFF) -
                                         int((exact.Pixel(x, y) >> s) & 0xFF)));
  EXPECT_LE(worst, 3);
}

// The same renderer draws twice, so the second draw must notice the cleared layer instead of
// reusing a reduction made for blue. At 0.1, view pixel 50 is card pixel 500, inside the 800 x 800
// layer centred there.
TEST(ViewportRenderer, ReductionsFollowPixelChanges) {
  CardDocument doc;
  doc.NewCanvas(1000, 1000, 0xFFFFFFFF);
  BitmapLayer& l = AddPhotoLayer(doc, Bitmap32(800, 800, 0xFF0000FF), {500, 500});
  ViewportRenderer r;
  Bitmap32 out;
  r.Render(doc, {0.1, 0, 0}, {0, 0, 100, 100}, nullptr, out);
  EXPECT_EQ(out.Pixel(50, 50), 0xFF0000FFu);
  l.MutableBitmap().Clear(0xFFFF0000);
  r.Render(doc, {0.1, 0, 0}, {0, 0, 100, 100}, nullptr, out);
  EXPECT_EQ(out.Pixel(50, 50), 0xFFFF0000u);
}

// Opacity and filter are drawing settings: they keep the pixel versions (the cached reductions
// stay), and the reductions must not have baked them in.
TEST(ViewportRenderer, DrawingSettingsKeepTheReductionsAndStillShow) {
  CardDocument doc;
  doc.NewCanvas(1000, 1000, 0xFF204060);
  BitmapLayer& l = AddPhotoLayer(doc, Noise(800, 800, 4, true), {500, 500});
  const ViewMapping zoomed_out{0.25, 3, 5};
  const IntRect area{0, 0, 260, 260};
  ViewportRenderer cached;
  Bitmap32 before, after, fresh;
  cached.Render(doc, zoomed_out, area, nullptr, before);
  // The versions are read before the setting changes, to show below that they did not move.
  const uint64_t layer_version = l.pixels_version(), base_version = doc.base_version();
  SetSelectedOpacity(doc, 100);
  SetPictureInterpolation(doc, false);
  SetPictureInterpolation(doc, true);
  EXPECT_EQ(l.pixels_version(), layer_version);
  EXPECT_EQ(doc.base_version(), base_version);
  cached.Render(doc, zoomed_out, area, nullptr, after);
  ViewportRenderer().Render(doc, zoomed_out, area, nullptr, fresh);
  EXPECT_FALSE(SamePixels(before, after));
  EXPECT_TRUE(SamePixels(after, fresh));
}

// TakeComposedPicture must give the same pixels and drawing settings as ComposePicture and leave
// the base image empty. Because taking empties the base image, a second card built the same way
// serves as the reference.
TEST(ViewportRenderer, FlatteningInTheBaseImageGivesTheComposedPicture) {
  // Large enough to be drawn in several row bands; a base with alpha in blend mode, layers with
  // alpha, opacity, scaling, nearest sampling, cropping off the card, and a frame preview (which
  // reads what lies below it) under another layer.
  const auto make_card = [](CardDocument& doc, bool with_layers) {
    doc.NewCanvas(300, 250, 0);
    doc.MutableBaseImage() = Noise(300, 250, 3, true);
    doc.MutableBaseImage().set_draw_mode(DrawMode::kBlend);
    if (!with_layers) return;
    BitmapLayer& faded = doc.AppendBitmapLayer(Noise(120, 80, 1, true), {20.5f, 10, 140.5f, 90});
    faded.MutableBitmap().set_master_alpha(170);
    BitmapLayer& big = doc.AppendBitmapLayer(Noise(30, 20, 4, false), {100, 100, 190, 160});
    big.MutableBitmap().set_stretch_filter(StretchFilter::kNearest);
    BitmapLayer& cropped = doc.AppendBitmapLayer(Noise(50, 40, 2, true), {270, 230, 320, 270});
    cropped.set_cropped(true);
    FrameLayer& frame = doc.CreateFrameLayer({60, 200}, FrameTag::kSelection);
    doc.SetLayerLocation(frame, {30, 20, 90, 220});
    doc.AppendBitmapLayer(Noise(40, 40, 5, true), {50, 50, 90, 90});
  };
  for (const bool with_layers : {true, false}) {
    SCOPED_TRACE(with_layers ? "layers" : "base image only");
    CardDocument reference;
    make_card(reference, with_layers);
    const Bitmap32& composed = reference.ComposePicture();
    CardDocument doc;
    make_card(doc, with_layers);
    const Bitmap32 taken = doc.TakeComposedPicture();
    EXPECT_TRUE(SamePixels(taken, composed));
    EXPECT_EQ(taken.draw_mode(), composed.draw_mode());
    EXPECT_EQ(taken.master_alpha(), composed.master_alpha());
    EXPECT_EQ(taken.stretch_filter(), composed.stretch_filter());
    EXPECT_TRUE(doc.base_image().empty());
  }
}

// The frame area shows the grey of the card's intensity. Setting frame_alpha to 0 turns the
// preview off, and a frame tagged kBlankMarker paints nothing even at alpha 255.
TEST(ViewportRenderer, FramePaintsGreyPreviewUnlessFrameAlphaIsZero) {
  CardDocument doc;
  doc.NewCanvas(40, 40, 0xFFFF0000);  // pure red: intensity 60
  FrameLayer& f = doc.CreateFrameLayer({20, 20}, FrameTag::kSelection);
  doc.SetLayerLocation(f, {10, 10, 30, 30});
  Bitmap32 p = doc.ComposePicture();
  EXPECT_EQ(p.Pixel(20, 20), Gray32(Intensity(0xFFFF0000)));
  EXPECT_EQ(p.Pixel(5, 5), 0xFFFF0000u);
  doc.set_frame_alpha(0);
  p = doc.ComposePicture();
  EXPECT_EQ(p.Pixel(20, 20), 0xFFFF0000u);
  // A blank marker paints nothing.
  doc.set_frame_alpha(255);
  f.set_frame_tag(FrameTag::kBlankMarker);
  p = doc.ComposePicture();
  EXPECT_EQ(p.Pixel(20, 20), 0xFFFF0000u);
}

TEST(ViewportRenderer, ViewRectKeepsLayerSizeAtFullZoom) {
  // 10.5 .. 2009.5 is 1999 pixels wide: it stays 1999 wide, from 10.
  const IntRect r = ViewRectOf({10.5, 0.5, 2009.5, 100.5}, {});
  EXPECT_EQ(r, (IntRect{10, 0, 2009, 100}));
  // At scale 0.5 with offsets (3, 4): 10 * 0.5 + 3 = 8, 10 * 0.5 + 4 = 9, 110 * 0.5 + 3 = 58 and
  // 60 * 0.5 + 4 = 34.
  const IntRect z = ViewRectOf({10, 10, 110, 60}, {0.5, 3, 4});
  EXPECT_EQ(z, (IntRect{8, 9, 58, 34}));
}

}  // namespace
}  // namespace velmora
