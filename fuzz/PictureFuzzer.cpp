// One libFuzzer entry point for every picture reader. VELMORA_FUZZ_FORMAT is the format's id
// ("bmp", "jpeg", ...) or "any" for the decoder that goes by the signature.

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graphics/Error.h"
#include "imageio/PictureIO.h"

#ifndef VELMORA_FUZZ_FORMAT
#error "VELMORA_FUZZ_FORMAT must name a picture format id or any"
#endif

namespace {

// Reads every pixel, so that the sanitizers see any that was never written.
void ReadEveryPixel(const velmora::Bitmap32& picture) {
  uint32_t mix = 0;
  for (size_t i = 0; i < picture.PixelCount(); ++i) mix ^= picture.Bits()[i];
  volatile uint32_t sink = mix;
  (void)sink;
}

}  // namespace

// Metafile text is drawn with Qt's fonts, which need a GUI application; the offscreen platform
// needs no display.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication gui(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const velmora::PictureFormatInfo* format = velmora::FindFormatById(VELMORA_FUZZ_FORMAT);
  const std::span<const uint8_t> bytes(data, size);
  try {
    ReadEveryPixel(format ? velmora::DecodePicture(bytes, format->format, "fuzz")
                          : velmora::DecodePicture(bytes, "fuzz"));
  } catch (const velmora::Error&) {
    // Refusing bad input is the expected outcome.
  }
  // The reduced decode for thumbnails, where the format has one, for a box the input chooses, so
  // every scale is reached.
  if (format && format->decode_for_box && size > 0) {
    try {
      velmora::MemorySource source(bytes, "fuzz");
      const int side = 1 + data[size - 1] % 128;
      velmora::IntSize full;
      ReadEveryPixel(format->decode_for_box(source, {side, side}, full));
    } catch (const velmora::Error&) {
      // Refused, as above.
    }
  }
  return 0;
}
