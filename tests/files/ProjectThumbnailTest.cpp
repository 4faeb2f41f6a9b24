/*
 * Checks ProjectThumbnail against a reference made by loading the whole project, composing it and
 * shrinking it with the smooth linear filter. The thumbnail must match the reference pixel for
 * pixel for every size tried and for base images stored in several BMP layouts. The thumbnail is
 * drawn in bands. The tests also check that damaged files raise the same message ReadProject
 * gives, and that a file cut short during ProjectRows::ReadBaseRows is reported as truncated.
 * Helper functions build seeded noise, hand-written BMPs and projects whose base picture is
 * swapped.
 */
#include "files/ProjectThumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "TempFolder.h"
#include "files/ProjectFile.h"
#include "graphics/Draw.h"
#include "graphics/Error.h"
#include "imageio/BmpCodec.h"

namespace velmora {
namespace {

using testing::TempFolder;
using Bytes = std::vector<uint8_t>;

// A fixed seed makes the same picture every time. Alpha is random only when asked for; otherwise
// every pixel is opaque.
Bitmap32 Noise(int w, int h, uint32_t seed, bool alpha) {
  std::mt19937 rnd(seed);
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, MakeColor32(alpha ? rnd() & 255 : 255, rnd() & 255, rnd() & 255,
                                   rnd() & 255));
  return b;
}

// Appends the low `bytes` bytes of v, least significant first, as BMP fields are stored.
void Put(Bytes& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A BMP of `p` in a layout other than the program's own: 24 bits, or 32 bits with colour masks
// and no alpha mask (both opaque), rows stored top-down or bottom-up; or RLE8 with a two-colour
// palette (black and white by each pixel's red), one run per pixel.
enum class Layout { k24, k32Masks, kRle8 };
Bytes BmpOf(const Bitmap32& p, Layout layout, bool top_down) {
  const int w = p.width(), h = p.height();
  // Compression 3 is the BMP bit-field masks, 1 is RLE8 and 0 is uncompressed.
  const int bits = layout == Layout::k24 ? 24 : layout == Layout::k32Masks ? 32 : 8;
  const uint32_t compression = layout == Layout::k32Masks ? 3 : layout == Layout::kRle8 ? 1 : 0;
  // Three 4-byte colour masks, or two 4-byte palette entries, sit between the info header and the
  // pixels.
  const uint32_t extra = layout == Layout::k32Masks ? 12 : layout == Layout::kRle8 ? 8 : 0;
  Bytes pixels;
  for (int k = 0; k < h; ++k) {
    // Bottom-up files store the last image row first.
    const Color32* row = p.Row(top_down ? k : h - 1 - k);
    for (int x = 0; x < w; ++x) {
      const Color32 c = row[x];
      if (layout == Layout::kRle8) {
        // Each pixel is one run of length 1, using palette index 1 (white) when red is above 127
        // and 0 (black) otherwise.
        pixels.insert(pixels.end(), {1, uint8_t(((c >> 16) & 255) > 127 ? 1 : 0)});
      } else {
        // Blue, green, red, the low three bytes of the colour.
        Put(pixels, c & 0xFFFFFF, 3);
        if (bits == 32) pixels.push_back(0x5A);  // not alpha: no mask says so
      }
    }
    if (layout == Layout::kRle8) {
      // RLE8 escape 0, 0 ends the row.
      pixels.insert(pixels.end(), {0, 0});
    } else {
      while (pixels.size() % 4) pixels.push_back(0);
    }
  }
  // Escape 0, 1 ends the bitmap.
  if (layout == Layout::kRle8) pixels.insert(pixels.end(), {0, 1});
  Bytes b = {'B', 'M'};
  Put(b, uint32_t(54 + extra + pixels.size()), 4);
  Put(b, 0, 4);
  Put(b, 54 + extra, 4);
  Put(b, 40, 4);
  Put(b, uint32_t(w), 4);
  // A negative height marks rows stored top-down.
  Put(b, uint32_t(top_down ? -h : h), 4);
  Put(b, 1, 2);
  Put(b, uint32_t(bits), 2);
  Put(b, compression, 4);
  Put(b, uint32_t(pixels.size()), 4);
  // Horizontal and vertical resolution, both zero.
  Put(b, 0, 8);
  // Colours used: two palette entries for RLE8.
  Put(b, layout == Layout::kRle8 ? 2 : 0, 4);
  Put(b, 0, 4);
  if (layout == Layout::k32Masks) {
    // Red, green and blue masks only, so the 0x5A filler byte is not read as alpha.
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) Put(b, mask, 4);
  } else if (layout == Layout::kRle8) {
    // The palette holds black at index 0 and white at index 1.
    Put(b, 0, 4);
    Put(b, 0x00FFFFFF, 4);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// The project of `doc` with its base image stored as `base` instead.
Bytes WithBase(const CardDocument& doc, const Bytes& base) {
  const Bytes whole = EncodeProject(doc);
  size_t layers = 0;
  std::string list;
  for (int i = 0; i < doc.LayerCount(); ++i) {
    // Assumes every layer is a bitmap stored the way EncodeProject stores it: a 54-byte header
    // plus 4 bytes per pixel.
    const size_t size = 54 + 4 * doc.LayerAt(i).AsBitmap()->bitmap().PixelCount();
    layers += size;
    list += std::to_string(size) + "\r\n";
  }
  const size_t records = 108 * size_t(doc.LayerCount());
  const size_t old_base = 54 + 4 * doc.base_image().PixelCount();
  // The layer pictures are kept, the new base replaces the old one, and the original 108-byte
  // records follow. Then comes a rebuilt list and trailer.
  Bytes b(whole.begin(), whole.begin() + layers);
  b.insert(b.end(), base.begin(), base.end());
  b.insert(b.end(), whole.begin() + layers + old_base,
           whole.begin() + layers + old_base + records);
  list += std::to_string(base.size()) + "\r\n" + std::to_string(records) + "\r\n";
  b.insert(b.end(), list.begin(), list.end());
  Put(b, uint32_t(list.size() + 4), 4);
  return b;
}

void WriteFile(const std::string& path, const Bytes& b) {
  testing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// What the thumbnail must be: the opened card flattened whole, then shrunk whole.
Bitmap32 Reference(const std::string& path, int size) {
  CardDocument doc;
  LoadProject(doc, path);
  Bitmap32 card = doc.TakeComposedPicture();
  const IntSize fitted = FittedSize(card.width(), card.height(), size, size);
  // A card that already fits is returned unresized.
  if (fitted.width == card.width() && fitted.height == card.height()) return card;
  return Resized(card, fitted.width, fitted.height, StretchFilter::kSmoothLinear);
}

// A tall card, so that the thumbnail is drawn in many bands with rows given back between them,
// with layers that blend (alpha, opacity, half-pixel places), sample nearest, stretch over many
// bands and are cropped off the card's bottom.
void MakeCard(CardDocument& doc) {
  // The base is then replaced by noise with random alpha, so blending with the layers shows.
  doc.NewCanvas(90, 700, 0);
  doc.MutableBaseImage() = Noise(90, 700, 1, true);
  BitmapLayer& faded = doc.AppendBitmapLayer(Noise(40, 30, 2, true), {10.5f, 20, 50.5f, 50});
  faded.MutableBitmap().set_master_alpha(170);
  // A 9 x 50 picture stretched to 45 x 550 covers many bands.
  BitmapLayer& nearest = doc.AppendBitmapLayer(Noise(9, 50, 3, false), {30, 80, 75, 630});
  nearest.MutableBitmap().set_stretch_filter(StretchFilter::kNearest);
  // This layer reaches from row 680 to 720, past the card's 700 rows, so it is cut off at the
  // bottom.
  BitmapLayer& cropped = doc.AppendBitmapLayer(Noise(30, 40, 4, true), {70, 680, 100, 720});
  cropped.set_cropped(true);
}

TEST(ProjectThumbnail, GivesTheWholeCardFlattenedAndShrunkForEveryStoredBase) {
  TempFolder dir;
  CardDocument doc;
  MakeCard(doc);
  const Bitmap32& base = doc.base_image();
  const struct {
    const char* label;
    Bytes project;
  } cases[] = {
      {"the program's own 32 bits with alpha", EncodeProject(doc)},
      {"24 bits, bottom-up", WithBase(doc, BmpOf(base, Layout::k24, false))},
      {"24 bits, top-down", WithBase(doc, BmpOf(base, Layout::k24, true))},
      {"32 bits with masks, no alpha, top-down", WithBase(doc, BmpOf(base, Layout::k32Masks, true))},
      {"RLE8, read whole", WithBase(doc, BmpOf(base, Layout::kRle8, false))},
  };
  for (const auto& c : cases) {
    const std::string path = dir / "card.vlm";
    WriteFile(path, c.project);
    // Sizes include 1, values just at and below the card height, and 2000, which is larger than
    // the card.
    for (const int size : {1, 9, 100, 333, 699, 700, 2000}) {
      SCOPED_TRACE(std::string(c.label) + ", size " + std::to_string(size));
      const Bitmap32 expected = Reference(path, size);
      // The longer side equals the requested size, capped at the card's 700 rows, so the thumbnail
      // never enlarges.
      ASSERT_EQ(std::max(expected.width(), expected.height()), std::min(size, 700));
      EXPECT_TRUE(SamePixels(ProjectThumbnail(path, size), expected));
    }
  }
}

TEST(ProjectThumbnail, DamagedProjectsGiveTheOpeningsMessage) {
  TempFolder dir;
  CardDocument doc;
  MakeCard(doc);
  Bytes short_base = BmpOf(Noise(5, 5, 9, false), Layout::k24, false);
  // Byte 22 is the low byte of the BMP height field.
  short_base[22] = 200;  // 200 rows stated, 5 stored
  // Three damaged files: a base stating more rows than it holds, a base whose signature is not
  // 'BM', and a 3-byte file.
  for (const Bytes& project :
       {WithBase(doc, short_base), WithBase(doc, {'X', 'M', 0, 0}), Bytes{1, 2, 3}}) {
    const std::string path = dir / "bad.vlm";
    WriteFile(path, project);
    std::string expected;
    try {
      ReadProject(path);
    } catch (const Error& e) {
      expected = e.what();
    }
    // Guards that ReadProject did throw, so an empty message is never compared.
    ASSERT_NE(expected, "");
    try {
      ProjectThumbnail(path, 64);
      ADD_FAILURE() << "no error for " << expected;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
}

TEST(ProjectThumbnail, BaseImageCutShortWhileItIsReadIsDamaged) {
  TempFolder dir;
  CardDocument doc;
  MakeCard(doc);
  const std::string path = dir / "card.vlm";
  WriteFile(path, EncodeProject(doc));
  ProjectRows project(path);
  // The file is cut after ProjectRows has been made, so the shortfall first shows up while the
  // base rows are read.
  std::filesystem::resize_file(path, 1000);
  Bitmap32 rows;
  rows.SetSize(90, 700);
  try {
    project.ReadBaseRows(0, 700, rows);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), path + ": damaged project file: the base image: truncated");
  }
}

}  // namespace
}  // namespace velmora
