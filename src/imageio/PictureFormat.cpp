/*
 * Lists the picture formats the program knows as one table of rows, each holding an enum value,
 * id, display name, file extensions, a test on the file's first bytes, a reader, an optional
 * reader that decodes straight to a box size, and an optional writer. The lookups below all scan
 * this table in row order and return the first row that matches, by enum value, id, file extension
 * or leading bytes. ICO, EMF and WMF rows have no writer; only JPEG, EMF and WMF have a box
 * reader.
 */
#include "imageio/PictureFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "imageio/BmpCodec.h"
#include "imageio/GifCodec.h"
#include "imageio/IcoCodec.h"
#include "imageio/JpegCodec.h"
#include "imageio/MetafileCodec.h"
#include "imageio/PngCodec.h"
#include "imageio/TiffCodec.h"

namespace velmora {

namespace {

// A head shorter than the magic never matches, so a short file is simply not recognised instead of
// being read past its end.
bool StartsWith(std::span<const uint8_t> head, std::initializer_list<uint8_t> magic) noexcept {
  return head.size() >= magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
}

bool IsBmp(std::span<const uint8_t> h) noexcept { return StartsWith(h, {'B', 'M'}); }
bool IsJpeg(std::span<const uint8_t> h) noexcept { return StartsWith(h, {0xFF, 0xD8, 0xFF}); }
bool IsPng(std::span<const uint8_t> h) noexcept {
  return StartsWith(h, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}
bool IsGif(std::span<const uint8_t> h) noexcept {
  return StartsWith(h, {'G', 'I', 'F', '8', '7', 'a'}) ||
         StartsWith(h, {'G', 'I', 'F', '8', '9', 'a'});
}
bool IsTiff(std::span<const uint8_t> h) noexcept {
  // Version word 42 or 43, stored little-endian after "II" or big-endian after "MM".
  return StartsWith(h, {'I', 'I', 42, 0}) || StartsWith(h, {'M', 'M', 0, 42}) ||
         StartsWith(h, {'I', 'I', 43, 0}) || StartsWith(h, {'M', 'M', 0, 43});
}
// Reserved 0, type 1 (icon), at least one image.
bool IsIco(std::span<const uint8_t> h) noexcept {
  // The image count is the little-endian word at bytes 4..5, so either byte being nonzero means at
  // least one image; six bytes are needed to see it.
  return StartsWith(h, {0, 0, 1, 0}) && h.size() >= 6 && (h[4] | h[5]) != 0;
}
// The header record (type 1) with the signature " EMF" at offset 40.
bool IsEmf(std::span<const uint8_t> h) noexcept {
  // The record type is the little-endian 32-bit word at offset 0, so its bytes are 1, 0, 0, 0.
  return StartsWith(h, {1, 0, 0, 0}) && h.size() >= 44 && h[40] == ' ' && h[41] == 'E' &&
         h[42] == 'M' && h[43] == 'F';
}
// The placeable header's key, or a plain header: type 1 or 2, 9 words long, version 1 or 3.
bool IsWmf(std::span<const uint8_t> h) noexcept {
  // The placeable key 0x9AC6CDD7 as stored little-endian, the same key MetafileCodec checks.
  if (StartsWith(h, {0xD7, 0xCD, 0xC6, 0x9A})) return true;
  // Bytes 0..1 are the type, 2..3 the header size of 9 words, 4..5 the version word, accepted only
  // as 0x0100 or 0x0300.
  return h.size() >= 6 && (h[0] == 1 || h[0] == 2) && h[1] == 0 && h[2] == 9 && h[3] == 0 &&
         (h[5] == 1 || h[5] == 3) && h[4] == 0;
}

// For the GIF and TIFF rows, whose encoders return the whole file as one buffer, which is then
// handed to the sink in a single write.
void SaveAll(const std::vector<uint8_t>& bytes, ByteSink& sink) { sink.Write(bytes); }

constexpr std::string_view kBmpExt[] = {"bmp", "dib"};
constexpr std::string_view kJpegExt[] = {"jpg", "jpeg", "jpe", "jfif"};
constexpr std::string_view kPngExt[] = {"png"};
constexpr std::string_view kGifExt[] = {"gif"};
constexpr std::string_view kTiffExt[] = {"tif", "tiff"};
constexpr std::string_view kIcoExt[] = {"ico"};
constexpr std::string_view kEmfExt[] = {"emf"};
constexpr std::string_view kWmfExt[] = {"wmf"};

const PictureFormatInfo kFormats[] = {
    {PictureFormat::kBmp, "bmp", "BMP", kBmpExt, IsBmp, ReadBmp, nullptr,
     [](const Bitmap32& p, const SaveOptions&, ByteSink& sink) { WriteBmp32(p, sink); }},
    {PictureFormat::kJpeg, "jpeg", "JPEG", kJpegExt, IsJpeg, ReadJpeg, ReadJpegForBox,
     [](const Bitmap32& p, const SaveOptions& o, ByteSink& sink) {
       WriteJpeg(p, o.jpeg_quality, sink);
     }},
    {PictureFormat::kPng, "png", "PNG", kPngExt, IsPng, [](ByteSource& s) { return ReadPng(s); },
     nullptr,
     [](const Bitmap32& p, const SaveOptions& o, ByteSink& sink) {
       WritePng(p, o.png_alpha, sink);
     }},
    {PictureFormat::kGif, "gif", "GIF", kGifExt, IsGif, ReadGif, nullptr,
     [](const Bitmap32& p, const SaveOptions& o, ByteSink& sink) {
       SaveAll(EncodeGif(p, o.gif_depth), sink);
     }},
    {PictureFormat::kTiff, "tiff", "TIFF", kTiffExt, IsTiff, ReadTiff, nullptr,
     [](const Bitmap32& p, const SaveOptions&, ByteSink& sink) { SaveAll(EncodeTiff(p), sink); }},
    {PictureFormat::kIco, "ico", "ICO", kIcoExt, IsIco, ReadIco, nullptr, nullptr},
    {PictureFormat::kEmf, "emf", "EMF", kEmfExt, IsEmf, ReadEmf, ReadEmfForBox, nullptr},
    {PictureFormat::kWmf, "wmf", "WMF", kWmfExt, IsWmf, ReadWmf, ReadWmfForBox, nullptr},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  // Compared character by character after tolower; the cast to unsigned char keeps bytes above 127
  // from being passed as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::span<const PictureFormatInfo> PictureFormats() noexcept { return kFormats; }

const PictureFormatInfo& FormatInfo(PictureFormat format) noexcept {
  for (const PictureFormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats[0];  // unreachable: every enumerator has a row
}

const PictureFormatInfo* FindFormatById(std::string_view id) noexcept {
  for (const PictureFormatInfo& info : kFormats) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

const PictureFormatInfo* FindFormatByFileName(std::string_view path) noexcept {
  // Only '/' separates directories, so a dot in a directory name is ignored: "shots.old/Cat.JPG"
  // gives file "Cat.JPG" and extension "JPG", which matches the "jpg" row.
  const size_t slash = path.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  // A name without a dot has no extension; "photo." gives an empty extension, which no row lists.
  if (dot == std::string_view::npos) return nullptr;
  const std::string_view ext = file.substr(dot + 1);
  for (const PictureFormatInfo& info : kFormats) {
    for (std::string_view known : info.extensions) {
      if (EqualsIgnoringCase(ext, known)) return &info;
    }
  }
  return nullptr;
}

// Each signature test checks its own length, so a head of any size, even empty, may be passed;
// with nothing matching the result is nullptr.
const PictureFormatInfo* SniffFormat(std::span<const uint8_t> head) noexcept {
  for (const PictureFormatInfo& info : kFormats) {
    if (info.has_signature(head)) return &info;
  }
  return nullptr;
}

}  // namespace velmora
