// A mask applied to a 4000 x 3000 photo layer, beside memcpy of the layer's buffer in the same
// run.
//
// BM_MaskBitmap/<mask>: the pixel work alone (MaskBitmap) with a 1024 x 1024 mask as the "Masks"
// folder holds them: "oval" (white inside a soft-edged oval, so about four pixels in five keep
// alpha 255 on an opaque photo, as most masks leave most of a photo), "ramp" (a left-to-right
// grey ramp: almost every alpha changes), "ramp_inverted" (the same with "Invert Mask"),
// "oval_one_thread" (the oval with the work kept on one thread, as memcpy is).
// BM_AppplyMask/oval: the whole command as Preview and OK run it: the 1024 x 1024 PNG read from
// the file, then the masking.
// Before each run the layer is put back with a memcpy of its whole buffer, outside the timing;
// that memcpy is timed too (memcpy_ms), and vs_memcpy is memcpy time / routine time, the
// routine's throughput as a fraction of memcpy's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "../BenchPhoto.h"
#include "../BenchSupport.h"
#include "composition/Masks.h"
#include "document/CardDocument.h"
#include "graphics/Parallel.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr int kW = 4000, kH = 3000, kMask = 1024;

const Bitmap32& Photo() {
  static const Bitmap32 photo = bench::WavePhoto(kW, kH);
  return photo;
}

Bitmap32 OvalMask() {
  Bitmap32 m(kMask, kMask);
  for (int y = 0; y < kMask; ++y) {
    for (int x = 0; x < kMask; ++x) {
      const double dx = (x + 0.5) / kMask * 2 - 1, dy = (y + 0.5) / kMask * 2 - 1;
      const double edge = (0.92 - std::sqrt(dx * dx + dy * dy)) / 0.06;  // soft for 6 %
      const uint32_t g = uint32_t(std::clamp(edge, 0.0, 1.0) * 255 + 0.5);
      m.SetPixel(x, y, MakeColor32(255, g, g, g));
    }
  }
  return m;
}

Bitmap32 RampMask() {
  Bitmap32 m(kMask, kMask);
  for (int y = 0; y < kMask; ++y) {
    for (int x = 0; x < kMask; ++x) {
      const uint32_t g = uint32_t(x * 255 / (kMask - 1));
      m.SetPixel(x, y, MakeColor32(255, g, g, g));
    }
  }
  return m;
}

// Runs `run` on the layer put back from the photo before each iteration (see the file comment).
void TimeOnLayer(benchmark::State& state, const std::function<void(Bitmap32&)>& run) {
  Bitmap32 layer = Photo();
  bench::TimeBesideMemcpy(state, Photo(), layer, run);
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void BM_MaskBitmap(benchmark::State& state, Bitmap32 (*make_mask)(), bool invert) {
  const Bitmap32 mask = make_mask();
  TimeOnLayer(state, [&mask, invert](Bitmap32& layer) { MaskBitmap(layer, mask, invert); });
}

// The same on one thread: on a shared machine the second core is often busy elsewhere, and
// memcpy is one thread too.
void BM_MaskBitmapOneThread(benchmark::State& state) {
  const Bitmap32 mask = OvalMask();
  TimeOnLayer(state, [&mask](Bitmap32& layer) {
    const SerialPixelWork serial;
    MaskBitmap(layer, mask, false);
  });
}

void BM_AppplyMask(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "velmora-mask-bench.png").string();
  SavePicture(path, OvalMask());
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  BitmapLayer& layer = doc.AppendBitmapLayer(Photo(), {0, 0, float(kW), float(kH)});
  doc.SelectLayer(&layer);
  TimeOnLayer(state, [&doc, &layer, &path](Bitmap32& pixels) {
    // The layer's own bitmap is the one put back; swapping keeps the copy out of the timing.
    std::swap(layer.MutableBitmap(), pixels);
    AppplyMask(doc, path, false);
    std::swap(layer.MutableBitmap(), pixels);
  });
  std::filesystem::remove(path);
}

BENCHMARK_CAPTURE(BM_MaskBitmap, oval, OvalMask, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MaskBitmap, ramp, RampMask, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MaskBitmap, ramp_inverted, RampMask, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MaskBitmapOneThread)
    ->Name("BM_MaskBitmap/oval_one_thread")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AppplyMask)->Name("BM_AppplyMask/oval")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
