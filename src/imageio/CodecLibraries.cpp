/*
 * Lists the codec libraries for the about box, each with a version and licence. The libjpeg and
 * giflib versions come from their build-time macros, while libpng and libtiff report theirs
 * through functions of the loaded library.
 */
#include "imageio/CodecLibraries.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>

// jpeglib.h needs the standard types first.
#include <jpeglib.h>

namespace velmora {
namespace {

// Two levels are needed so the macro argument is expanded before # turns it into text; with one
// level the text would be the macro's name.
#define VELMORA_TEXT(x) #x
#define VELMORA_EXPANDED_TEXT(x) VELMORA_TEXT(x)

// "LIBTIFF, Version 4.5.0\nCopyright ..." -> "4.5.0".
std::string TiffVersion() {
  std::string text = TIFFGetVersion();
  const size_t at = text.find("Version ");
  // Without "Version ", the first line of the text is used whole.
  if (at == std::string::npos) return text.substr(0, text.find('\n'));
  // 8 is the length of "Version ".
  text = text.substr(at + 8);
  return text.substr(0, text.find_first_of(" \n"));
}

std::string GifVersion() {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d.%d", GIFLIB_MAJOR, GIFLIB_MINOR, GIFLIB_RELEASE);
  return text;
}

}  // namespace

std::vector<LibraryInfo> CodecLibraries() {
  return {
#ifdef LIBJPEG_TURBO_VERSION
      {"libjpeg-turbo", VELMORA_EXPANDED_TEXT(LIBJPEG_TURBO_VERSION), "IJG and BSD-3-Clause"},
#else
      {"libjpeg", VELMORA_EXPANDED_TEXT(JPEG_LIB_VERSION), "IJG"},
#endif
      {"libpng", png_get_libpng_ver(nullptr), "libpng"},
      {"giflib", GifVersion(), "MIT"},
      {"libtiff", TiffVersion(), "libtiff"},
  };
}

}  // namespace velmora
