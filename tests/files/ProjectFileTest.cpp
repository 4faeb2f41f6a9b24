/*
 * Pins down the project file layout and its decoder. The file holds the layer pictures as BMPs
 * (bottom layer first), then the base picture, then one fixed-size record per layer. After that
 * comes a text list of each part's byte size, each ending in "\r\n", and a four-byte little-endian
 * trailer holding the list length plus four. The tests check byte offsets and round trips through
 * EncodeProject, DecodeProject and ApplyProject. They also check that damaged input throws Error
 * and leaves the open card alone, that a decoded-memory budget is enforced before allocation, and
 * that a failed SaveProject keeps the old file.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "document/LayerOperations.h"
#include "files/ProjectFile.h"
#include "graphics/Error.h"
#include "imageio/BmpCodec.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Reads four bytes at `at` as a little-endian unsigned value, the order used by the trailer and by
// BMP header fields.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Returns n bytes starting at `from` as text; the caller keeps the range inside the buffer.
std::string Tail(const std::vector<uint8_t>& b, size_t from, size_t n) {
  return std::string(b.begin() + from, b.begin() + from + n);
}

TEST(ProjectFile, CardWithoutLayersIsOneBmpSizeListAndTrailer) {
  CardDocument doc;
  doc.NewCanvas(600, 450, 0xFF336699);
  // The hidden rubber band of an earlier selection changes nothing.
  BitmapLayer& l = doc.AppendBitmapLayer(Bitmap32(2, 2), {0, 0, 2, 2});
  doc.SelectLayer(&l);
  DeleteSelected(doc);
  const auto bytes = EncodeProject(doc);
  // 600 x 450 x 4 = 1,080,000 pixel bytes plus a 54-byte header make a 1,080,054-byte BMP. With no
  // layers the list is just "1080054\r\n" (9 bytes) and the trailer adds 4, giving 1,080,067.
  ASSERT_EQ(bytes.size(), 1080067u);
  EXPECT_EQ(bytes[0], 'B');
  // Offset 2 of the BMP header holds its file size, which must equal the stored base picture size.
  EXPECT_EQ(U32At(bytes, 2), 1080054u);
  EXPECT_EQ(Tail(bytes, 1080054, 9), "1080054\r\n");
  // The trailer is the 9-byte list plus its own 4 bytes.
  EXPECT_EQ(U32At(bytes, 1080063), 13u);

  const ProjectContents back = DecodeProject(bytes, "card.vlm");
  EXPECT_TRUE(SamePixels(back.base, doc.base_image()));
  EXPECT_TRUE(back.layers.empty());
}

TEST(ProjectFile, TwoLayersKeepOrderAndTheTopOneIsSelected) {
  CardDocument doc;
  doc.NewCanvas(40, 30, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(3, 2, 0xFF0000AA), {1, 1, 4, 3});
  BitmapLayer& b = doc.AppendBitmapLayer(Bitmap32(5, 4, 0xFF0000BB), {2, 2, 7, 6});
  doc.SelectLayer(&b);
  const auto bytes = EncodeProject(doc);
  // Image A (78 bytes), image B (134), base (4854), records (216), sizes, trailer.
  const std::string sizes = "78\r\n134\r\n4854\r\n216\r\n";
  // Worked sizes: 3 x 2 x 4 + 54 = 78, 5 x 4 x 4 + 54 = 134, 40 x 30 x 4 + 54 = 4854, and two
  // 108-byte records make 216. The list starts after all of them.
  const size_t list_at = 78 + 134 + 4854 + 216;
  EXPECT_EQ(Tail(bytes, list_at, sizes.size()), sizes);
  EXPECT_EQ(bytes.size(), list_at + sizes.size() + 4);
  EXPECT_EQ(U32At(bytes, bytes.size() - 4), sizes.size() + 4);
  // The first record begins right after the base picture.
  EXPECT_EQ(bytes[78 + 134 + 4854], 6);  // record A's type length

  CardDocument other;
  other.NewCanvas(10, 10, 0xFF000000);
  // ApplyProject replaces the 10 x 10 card entirely, so the base width becomes 40.
  ApplyProject(other, DecodeProject(bytes, "two.vlm"));
  ASSERT_EQ(other.LayerCount(), 2);
  EXPECT_EQ(other.LayerAt(0).AsBitmap()->bitmap().Pixel(0, 0), 0xFF0000AAu);
  EXPECT_EQ(other.LayerAt(1).AsBitmap()->bitmap().Pixel(0, 0), 0xFF0000BBu);
  EXPECT_EQ(other.selected_layer(), &other.LayerAt(1));
  EXPECT_EQ(other.base_image().width(), 40);
}

TEST(ProjectFile, FrameIsAZeroRecordAndComesBackAsNothing) {
  CardDocument doc;
  doc.NewCanvas(20, 20, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000AA), {0, 0, 2, 2});
  doc.CreateFrameLayer({10, 10}, FrameTag::kSelection);
  doc.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000BB), {0, 0, 2, 2});
  const auto bytes = EncodeProject(doc);
  // Two 2 x 2 layer pictures of 54 + 16 = 70 bytes and a 20 x 20 base of 54 + 1600 = 1654. No
  // picture is stored for the frame, only its record.
  const size_t records_at = 70 + 70 + 1654;
  // The frame's record is the second one, at offset 108, and every byte of it is zero.
  for (size_t i = 0; i < kLayerRecordSize; ++i) EXPECT_EQ(bytes[records_at + 108 + i], 0);
  const ProjectContents back = DecodeProject(bytes, "f.vlm");
  // The zero record is dropped on decoding, so only the two bitmap layers come back, still in
  // order.
  ASSERT_EQ(back.layers.size(), 2u);
  EXPECT_EQ(back.layers[0].pixels.Pixel(0, 0), 0xFF0000AAu);
  EXPECT_EQ(back.layers[1].pixels.Pixel(0, 0), 0xFF0000BBu);
}

TEST(ProjectFile, LayerSettingsAndTransparencyRoundTripBitForBit) {
  CardDocument doc;
  doc.NewCanvas(400, 300, 0xFFFFFFFF);
  Bitmap32 pixels(3, 1);
  pixels.SetPixel(0, 0, 0x00123456);  // transparent, colour kept
  pixels.SetPixel(1, 0, 0x80FF0000);
  pixels.SetPixel(2, 0, 0xFF00FF00);
  BitmapLayer& l = doc.AppendBitmapLayer(pixels, {10.5f, 20, 310.5f, 220});
  l.MutableBitmap().set_master_alpha(128);
  l.MutableBitmap().set_stretch_filter(StretchFilter::kNearest);
  l.set_cropped(false);
  // Encodes and decodes without a file; every setting below must come back exactly, including the
  // half-pixel floats in the location.
  const ProjectContents back = DecodeProject(EncodeProject(doc), "x.vlm");
  ASSERT_EQ(back.layers.size(), 1u);
  const StoredLayer& s = back.layers[0];
  EXPECT_EQ(s.opacity, 128);
  EXPECT_EQ(s.location, (Location{10.5f, 20, 310.5f, 220}));
  EXPECT_TRUE(s.scaled);
  EXPECT_FALSE(s.cropped);
  // Interpolation is off because the layer used the nearest stretch filter.
  EXPECT_FALSE(s.interpolate);
  // The pixels compare exactly, so the transparent pixel keeps its colour bits 0x123456.
  EXPECT_TRUE(SamePixels(s.pixels, pixels));
}

// Damaged files: each must give an error, and loading must leave the open card untouched.
TEST(ProjectFile, DamagedProjectsAreRefusedAndTheCardStays) {
  CardDocument doc;
  doc.NewCanvas(8, 6, 0xFFFFFFFF);
  doc.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000AA), {0, 0, 2, 2});
  doc.AppendBitmapLayer(Bitmap32(2, 2, 0xFF0000BB), {1, 1, 3, 3});
  const auto good = EncodeProject(doc);
  // The trailer counts the list plus itself, so subtracting it from the file size gives where the
  // list starts.
  const size_t list_at = good.size() - U32At(good, good.size() - 4);

  // Keeps everything before the list, appends a replacement list and writes a matching trailer.
  // Only the list can be wrong in these cases.
  auto with_list = [&](const std::string& list) {
    std::vector<uint8_t> b(good.begin(), good.begin() + list_at);
    b.insert(b.end(), list.begin(), list.end());
    const uint32_t t = uint32_t(list.size() + 4);
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t >> (8 * i)));
    return b;
  };
  // Overwrites only the trailer value, leaving the list in place.
  auto with_trailer = [&](uint32_t t) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = uint8_t(t >> (8 * i));
    return b;
  };
  // The good list is "70 70 246 216": two 2 x 2 layers, an 8 x 6 base (192 + 54) and two 108-byte
  // records. "sizes too small" sums to 556 bytes, which does not match the data. "shifted" keeps
  // the 140-byte total but cuts layer 1 short. 200 is not a multiple of 108. One 140-byte picture
  // cannot back two records.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"three bytes", {1, 2, 3}},
      {"trailer too large", with_trailer(uint32_t(good.size() + 1))},
      {"trailer negative", with_trailer(0xFFFFFFF0u)},
      {"trailer zero", with_trailer(0)},
      {"list not numbers", with_list("70\r\nabc\r\n246\r\n216\r\n")},
      {"list without line end", with_list("70\r\n70\r\n246\r\n216")},
      {"sizes overflow", with_list("99999999999999999999\r\n70\r\n246\r\n216\r\n")},
      {"sizes too small", with_list("70\r\n70\r\n200\r\n216\r\n")},
      {"sizes shifted between pictures", with_list("60\r\n80\r\n246\r\n216\r\n")},
      {"record size not a multiple", with_list("70\r\n70\r\n246\r\n200\r\n16\r\n")},
      {"more records than images", with_list("140\r\n246\r\n216\r\n")},
  };
  // Cuts range from inside the first BMP header to just short of the trailer.
  for (size_t cut : {size_t(1), size_t(10), size_t(60), good.size() / 2, good.size() - 5}) {
    cases.push_back({"truncated at " + std::to_string(cut),
                     std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  }
  // A layer picture whose own header is damaged.
  std::vector<uint8_t> bad_bmp = good;
  // Byte 0 is the 'B' of the first layer's BMP signature.
  bad_bmp[0] = 'X';
  cases.push_back({"damaged layer picture", bad_bmp});
  // A non-finite position.
  std::vector<uint8_t> nan_pos = good;
  // The records end where the list starts, so the first of the two records begins 216 bytes
  // earlier.
  const size_t rec = list_at - 216;
  const uint32_t nan_bits = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
  // Writes the NaN bit pattern, little-endian, into bytes 76 to 79 of the first record.
  for (int i = 0; i < 4; ++i) nan_pos[rec + 76 + i] = uint8_t(nan_bits >> (8 * i));
  cases.push_back({"NaN position", nan_pos});

  const fs::path dir = fs::temp_directory_path() / "velmora_damaged_projects";
  fs::create_directories(dir);
  CardDocument open;
  open.NewCanvas(5, 5, 0xFF112233);
  // Each damaged case is checked twice: decoded from memory, and loaded from a file into a 5 x 5
  // card whose width must survive.
  for (const auto& [label, bytes] : cases) {
    EXPECT_THROW(DecodeProject(bytes, label), Error) << label;
    const fs::path file = dir / "damaged.vlm";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_THROW(LoadProject(open, file.string()), Error) << label;
    EXPECT_EQ(open.base_image().width(), 5) << label;
  }
  try {
    DecodeProject(with_list("70\r\n70\r\n200\r\n216\r\n"), "card.vlm");
  } catch (const Error& e) {
    // The message starts with the given name, then says the file is damaged and what part is
    // wrong.
    EXPECT_STREQ(e.what(), "card.vlm: damaged project file: the size list does not match the file");
  }
  try {
    DecodeProject(with_list("60\r\n80\r\n246\r\n216\r\n"), "card.vlm");
  } catch (const Error& e) {
    // The layer picture index in messages counts from 1.
    EXPECT_STREQ(e.what(), "card.vlm: damaged project file: layer picture 1: truncated");
  }
  fs::remove_all(dir);
}

// A project file from its pictures (the layers bottom first, then the base) and layer records.
std::vector<uint8_t> ProjectOf(const std::vector<std::vector<uint8_t>>& pictures,
                               const std::vector<uint8_t>& records) {
  // Appends each picture and lists its size, then the records with their size entry, then the list
  // and a trailer of list length plus four. This is the same layout EncodeProject writes.
  std::vector<uint8_t> b;
  std::string list;
  for (const auto& p : pictures) {
    b.insert(b.end(), p.begin(), p.end());
    list += std::to_string(p.size()) + "\r\n";
  }
  b.insert(b.end(), records.begin(), records.end());
  list += std::to_string(records.size()) + "\r\n";
  b.insert(b.end(), list.begin(), list.end());
  const uint32_t t = uint32_t(list.size() + 4);
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t >> (8 * i)));
  return b;
}

// Eight 64-byte layers that each declare a 16384 x 16384 picture (an RLE stream holding only the
// end of the bitmap) are refused before any is allocated, naming the first.
TEST(ProjectFile, LayersThatTheFileCannotHoldAreRefusedAtOnce) {
  CardDocument doc;
  doc.NewCanvas(2, 2, 0xFFFFFFFF);
  for (int i = 0; i < 8; ++i) doc.AppendBitmapLayer(Bitmap32(1, 1), {0, 0, 1, 1});
  const auto real = EncodeProject(doc);
  const size_t list_at = real.size() - U32At(real, real.size() - 4);
  // The eight real records are taken from a real encoding so that only the pictures are forged.
  const std::vector<uint8_t> records(real.begin() + list_at - 8 * kLayerRecordSize,
                                     real.begin() + list_at);
  // BMP header: 'BM', file size 64, pixel data at 62, a 40-byte info header, width and height
  // 0x4000 = 16384, 1 plane, 8 bits, compression 1 (RLE8).
  std::vector<uint8_t> rle = {'B', 'M', 64,   0, 0, 0, 0,    0, 0, 0, 62, 0, 0, 0, 40, 0, 0,
                              0,   0,   0x40, 0, 0, 0, 0x40, 0, 0, 1, 0,  8, 0, 1, 0,  0, 0};
  // 54 header bytes plus two 4-byte palette entries reach the pixel offset of 62.
  rle.resize(62, 0);
  rle[46] = 2;  // two palette entries (zero: black)
  // The RLE8 escape 0, 1 ends the bitmap at once, so each picture is 64 bytes in all.
  rle.insert(rle.end(), {0, 1});
  std::vector<std::vector<uint8_t>> pictures(8, rle);
  // The base picture is an ordinary 2 x 2 BMP.
  pictures.push_back(EncodeBmp32(Bitmap32(2, 2, 0xFFFFFFFF)));
  try {
    DecodeProject(ProjectOf(pictures, records), "card.vlm");
    ADD_FAILURE() << "decoded";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "card.vlm: damaged project file: layer picture 1: truncated: too little data for "
                 "a 16384 x 16384 picture");
  }
}

// What the pictures take decoded is checked against the budget before the first is allocated.
TEST(ProjectFile, ProjectAboveTheMemoryBudgetIsRefused) {
  CardDocument doc;
  doc.NewCanvas(200, 200, 0xFFFFFFFF);
  for (int i = 0; i < 3; ++i) doc.AppendBitmapLayer(Bitmap32(100, 100), {0, 0, 100, 100});
  const auto bytes = EncodeProject(doc);
  // Three 100 x 100 layers and a 200 x 200 base are 70,000 pixels, or 280,000 bytes at 4 bytes
  // each.
  const uint64_t decoded = 4 * (3 * 100 * 100 + 200 * 200);  // 280000
  // One byte under the total is refused and exactly the total is accepted, so only totals above
  // the budget fail.
  SetDecodedBytesBudgetForTesting(decoded - 1);
  EXPECT_THROW(DecodeProject(bytes, "card.vlm"), Error);
  SetDecodedBytesBudgetForTesting(decoded);
  EXPECT_EQ(DecodeProject(bytes, "card.vlm").layers.size(), 3u);
  // The budget is global; nullopt restores the machine's own one so later tests are not limited.
  SetDecodedBytesBudgetForTesting(std::nullopt);
  // The machine's own budget takes an ordinary card.
  EXPECT_EQ(DecodeProject(bytes, "card.vlm").layers.size(), 3u);
}

TEST(ProjectFile, FailedSaveKeepsTheOldFile) {
  const fs::path dir = fs::temp_directory_path() / "velmora_save_fail";
  fs::remove_all(dir);
  fs::create_directories(dir);
  CardDocument doc;
  doc.NewCanvas(4, 4, 0xFFFFFFFF);
  const fs::path target = dir / "card.vlm";
  // A first good save gives a file whose size and contents the failures below must not change.
  SaveProject(doc, target.string());
  const auto before = fs::file_size(target);
  // Saving into a folder that does not exist fails and writes nothing.
  EXPECT_THROW(SaveProject(doc, (dir / "missing" / "card.vlm").string()), Error);
  // A card with nothing to save fails before the old file is touched.
  CardDocument empty;
  // This document never got a canvas.
  EXPECT_THROW(SaveProject(empty, target.string()), Error);
  EXPECT_EQ(fs::file_size(target), before);
  // The old file still loads, so neither failed save damaged it.
  LoadProject(doc, target.string());
  EXPECT_EQ(doc.base_image().width(), 4);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora
