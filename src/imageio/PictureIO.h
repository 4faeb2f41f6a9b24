#pragma once

// Opening and saving pictures: the format follows the file name's extension, in any letter case
// (callers that must tell ".jpg" from ".Jpg" compare the names themselves), and a file whose
// first bytes are the signature of another known format is read as that format.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/PictureFormat.h"

namespace velmora {

// The picture in the file. Opaque (alpha 255) except for a 32-bit BMP, whose alpha bytes are
// kept; when they are all 0 (as many programs write them) the picture is opaque instead, since
// such a file was never meant to be invisible. Throws Error "<path>: <reason>".
Bitmap32 LoadPicture(const std::string& path);

// The picture in the file for showing it fitted into box_width x box_height (FittedSize; a box
// side below 1 counts as 1). A format that can decode at a reduced scale (JPEG: n/8 of each side)
// comes at the smallest one whose picture still covers the fitted size in both directions; the
// others come in full. Errors and alpha as LoadPicture's.
ReducedPicture LoadPictureForSize(const std::string& path, int box_width, int box_height);

// LoadPictureForSize's picture at exactly the fitted size, resized with kSmoothLinear (which
// averages every pixel a thumbnail pixel covers). A picture that fits as it is comes unchanged.
Bitmap32 LoadThumbnail(const std::string& path, int box_width, int box_height);

// The picture in bytes, decoded as the given format without looking at its signature first
// (a project's embedded BMP streams). A 32-bit BMP keeps its alpha bytes exactly as stored.
// Errors name name_for_errors.
Bitmap32 DecodePicture(std::span<const uint8_t> bytes, PictureFormat format,
                       const std::string& name_for_errors);
// The same, with the format found from the signature.
Bitmap32 DecodePicture(std::span<const uint8_t> bytes, const std::string& name_for_errors);

// Writes the picture through an AtomicFile (a failure leaves an existing file as it was). The
// format is options.format, else the one the extension names (any letter case). BMP keeps
// alpha (32 bits); JPEG, TIFF and PNG (unless options.png_alpha) drop it; GIF reduces the
// colours by options.gif_depth.
void SavePicture(const std::string& path, const Bitmap32& picture, const SaveOptions& options = {});

// Work on a band of a picture's rows (width x at most kStreamBandRows rows) that gives each
// row's pixels from that row alone; it must keep the band's size.
using BandWork = std::function<void(Bitmap32& band)>;
inline constexpr int kStreamBandRows = 64;

// The file SavePicture(output, work(LoadPicture(input))) writes, without holding the picture:
// rows go from the decoder through `work` into the encoder a band at a time, the decoding and
// the encoding on two threads. Done only where that gives the same bytes: a JPEG file (by its
// signature) stored upright, written as a JPEG. Returns false, having written nothing, for any
// other pair; throws LoadPicture's and SavePicture's errors.
bool StreamPicture(const std::string& input, const std::string& output, const SaveOptions& options,
                   const BandWork& work);

// The file SavePicture(output, Resized(LoadPicture(input), size.width, size.height, filter))
// writes, holding the output and a window of the input instead of the whole input: the input is
// decoded a band at a time on a second thread while the output rows whose input rows have come
// are drawn, and input rows no later output row reads go back to the system. The same pairs of
// files as StreamPicture; false, having written nothing, for any other pair.
bool StreamResize(const std::string& input, const std::string& output, const SaveOptions& options,
                  IntSize size, StretchFilter filter);

// The bytes SavePicture would write.
std::vector<uint8_t> EncodePicture(const Bitmap32& picture, PictureFormat format,
                                   const SaveOptions& options = {});

}  // namespace velmora
