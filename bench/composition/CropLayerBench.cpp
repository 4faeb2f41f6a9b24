// Crop Layer on a 6000 x 4000 photo layer (96 MB), each figure beside a memcpy of the output
// buffer timed in the same iteration.
//
// BM_CropLayer/middle_half: OK of the dialog with the frame on the middle half of each side
// (3000 x 2000 kept): the "geom" undo step (a copy of the whole layer), the crop, the new
// location. The layer is put back before each run, outside the timing. Baseline: memcpy of the
// 24 MB result.
// BM_DarkenedCopy: what opening the dialog costs in pixels: the darkened copy of the layer
// (a new 96 MB bitmap, freed again as closing does). Baseline: memcpy of 96 MB into a buffer
// already in memory. BM_ScaleBrightnessInPlace: the darkening alone on a buffer already in memory.
// vs_memcpy is memcpy time / routine time.

#include <benchmark/benchmark.h>

#include <cstring>

#include "../BenchPhoto.h"
#include "../BenchSupport.h"
#include "composition/CropLayer.h"
#include "document/CardDocument.h"

namespace velmora {
namespace {

constexpr int kW = 6000, kH = 4000;

// An opaque photo, interpolated as photo layers are.
const Bitmap32& Photo() {
  static const Bitmap32 photo = [] {
    Bitmap32 b = bench::WavePhoto(kW, kH);
    b.set_stretch_filter(StretchFilter::kLinear);
    return b;
  }();
  return photo;
}

// Times memcpy of `bytes` from `from` into `to` (both already in memory).
double TimedCopy(void* to, const void* from, size_t bytes) {
  const bench::Clock::time_point start = bench::Clock::now();
  std::memcpy(to, from, bytes);
  benchmark::ClobberMemory();
  return bench::SecondsSince(start);
}

void Report(benchmark::State& state, double copy_seconds, double run_seconds) {
  state.counters["memcpy_ms"] =
      benchmark::Counter(copy_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["vs_memcpy"] = copy_seconds / run_seconds;
}

void BM_CropLayer(benchmark::State& state) {
  const FloatRect frame{kW / 4.0, kH / 4.0, kW * 3 / 4.0, kH * 3 / 4.0};
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  BitmapLayer& layer = doc.AppendBitmapLayer(Bitmap32(), {0, 0, float(kW), float(kH)});
  doc.SelectLayer(&layer);
  const size_t out_bytes = size_t(kW / 2) * (kH / 2) * 4;
  Bitmap32 out_copy(kW / 2, kH / 2, 0);
  double copy_seconds = 0, run_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layer.MutableBitmap() = Photo();
    doc.SetLayerLocation(layer, {0, 0, float(kW), float(kH)});
    copy_seconds += TimedCopy(out_copy.Bits(), Photo().Bits(), out_bytes);
    state.ResumeTiming();
    const bench::Clock::time_point start = bench::Clock::now();
    CropLayer(doc, frame);
    benchmark::ClobberMemory();
    run_seconds += bench::SecondsSince(start);
  }
  if (layer.bitmap().width() != kW / 2) state.SkipWithError("wrong crop");
  Report(state, copy_seconds, run_seconds);
}

void BM_DarkenedCopy(benchmark::State& state) {
  Bitmap32 copy_target(kW, kH, 0);
  double copy_seconds = 0, run_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    copy_seconds += TimedCopy(copy_target.Bits(), Photo().Bits(), Photo().PixelCount() * 4);
    state.ResumeTiming();
    const bench::Clock::time_point start = bench::Clock::now();
    {
      // Made and freed again, as an opening and its closing do.
      const Bitmap32 dark = DarkenedCopy(Photo());
      benchmark::DoNotOptimize(dark.Bits());
    }
    run_seconds += bench::SecondsSince(start);
  }
  Report(state, copy_seconds, run_seconds);
}

// The darkening alone, in place on a layer-sized buffer already in memory (put back by the timed
// memcpy before each run): the arithmetic without the new bitmap's first touch.
void BM_ScaleBrightnessInPlace(benchmark::State& state) {
  Bitmap32 target(kW, kH, 0);
  double copy_seconds = 0, run_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    copy_seconds += TimedCopy(target.Bits(), Photo().Bits(), Photo().PixelCount() * 4);
    state.ResumeTiming();
    const bench::Clock::time_point start = bench::Clock::now();
    ScaleBrightness(target, kCropDarken);
    benchmark::ClobberMemory();
    run_seconds += bench::SecondsSince(start);
  }
  Report(state, copy_seconds, run_seconds);
}

BENCHMARK(BM_CropLayer)
    ->Name("BM_CropLayer/middle_half")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DarkenedCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_ScaleBrightnessInPlace)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
