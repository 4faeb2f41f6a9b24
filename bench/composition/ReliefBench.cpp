// Relief Contour and Button Effect on a 6000 x 4000 photo, each as the dialog's OK does it:
// the snapshot put back, the undo step recorded, the rings drawn. Beside memcpy of the output
// buffer in the same run (memcpy_ms; vs_memcpy = memcpy time / OK's time).
//
// BM_ReliefOk/inside: a photo layer, thickness 3 % (180 rings), "Frame Inside".
// BM_ReliefOk/outside: the same with "Frame Outside" and "Border, %" 100 (the layer grows to
// 6720 x 4720; its memcpy is of that buffer).
// BM_ButtonOk/bevel and /ridge: the base image, width 2 % (120 rings), depth 1 (the preset).
// BM_Rings/relief and /button: the drawing alone on a bitmap put back by memcpy before each run.

#include <benchmark/benchmark.h>

#include "../BenchPhoto.h"
#include "../BenchSupport.h"
#include "composition/Relief.h"
#include "document/CardDocument.h"
#include "document/TargetSnapshot.h"
#include "document/UndoRedo.h"

namespace velmora {
namespace {

constexpr int kW = 6000, kH = 4000;

const Bitmap32& Photo() {
  static const Bitmap32 photo = bench::WavePhoto(kW, kH);
  return photo;
}

// OK's work on `doc` (its snapshot taken once), timed beside a memcpy of a buffer the size of
// what OK leaves.
void TimeOk(benchmark::State& state, CardDocument& doc, int out_w, int out_h,
            const std::function<void(CardDocument&)>& ok) {
  TargetSnapshot snapshot;
  snapshot.Take(doc);
  const Bitmap32 out_source(out_w, out_h, 0xFF808080);
  Bitmap32 out_copy(out_w, out_h);
  bench::TimeBesideMemcpy(state, out_source, out_copy, [&](Bitmap32&) {
    RestoreTarget(doc, snapshot);
    ok(doc);
  });
}

void BM_ReliefOk(benchmark::State& state, bool outside) {
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  BitmapLayer& layer = doc.AppendBitmapLayer(Photo(), {0, 0, float(kW), float(kH)});
  doc.SelectLayer(&layer);
  ReliefSettings settings;
  settings.outside = outside;
  settings.border_percent = 100;
  const int d = outside ? ReliefBandWidth(kW, 3, 100) : 0;
  TimeOk(state, doc, kW + 2 * d, kH + 2 * d, [&settings](CardDocument& card) {
    RememberGeometry(card);
    ApplyReliefContour(card, settings);
  });
}

void BM_ButtonOk(benchmark::State& state, bool ridge) {
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  doc.MutableBaseImage() = Photo();
  const ButtonSettings settings{2, ButtonDepthPreset(kW), ridge};
  TimeOk(state, doc, kW, kH, [&settings](CardDocument& card) {
    RememberEffect(card);
    ApplyButtonEffect(card, settings);
  });
}

void BM_Rings(benchmark::State& state, bool relief) {
  Bitmap32 picture = Photo();
  bench::TimeBesideMemcpy(state, Photo(), picture, [relief](Bitmap32& b) {
    if (relief) {
      DrawReliefContour(b, ReliefSettings{});
    } else {
      DrawButtonEffect(b, {2, 1, false});
    }
  });
}

BENCHMARK_CAPTURE(BM_ReliefOk, inside, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReliefOk, outside, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ButtonOk, bevel, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ButtonOk, ridge, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Rings, relief, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Rings, button, false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
