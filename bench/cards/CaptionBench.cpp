// A caption preview on a 3508 x 2480 card (A4 at 300 dots per inch): 40 lines at 72 points, as
// Preview runs it (the previous preview freed, the normal and mask passes rendered, the layer
// added), beside memcpy of the card's buffer in the same iteration (memcpy_ms, vs_memcpy).
//
// BM_CaptionPreview/transparent: "Transparent background" (both passes and intensity-to-alpha).
// BM_CaptionPreview/opaque: the text drawn once on its background.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "../BenchSupport.h"
#include "cards/Captions.h"
#include "document/CardDocument.h"

namespace velmora {
namespace {

constexpr int kW = 3508, kH = 2480, kLines = 40;

Caption BenchCaption(bool transparent) {
  Caption c;
  c.font_family = "Liberation Serif";
  c.point_size = 72;
  c.text_colour = 0xFFB01030;
  c.transparent_background = transparent;
  for (int i = 0; i < kLines; ++i) {
    c.paragraphs.push_back(
        {"Happy birthday, line " + std::to_string(i + 1), static_cast<CaptionAlign>(i % 3)});
  }
  return c;
}

void BM_CaptionPreview(benchmark::State& state, bool transparent) {
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  const Caption caption = BenchCaption(transparent);
  const int base = doc.LayerCount();
  int height = 0;
  bench::TimeWorkBesideMemcpy(state, size_t(kW) * kH * 4, [&] {
    height = AddCaptionLayer(doc, caption, {kW / 2.0, kH / 2.0}, base).bitmap().height();
  });
  state.counters["caption_height"] = height;
}

BENCHMARK_CAPTURE(BM_CaptionPreview, transparent, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CaptionPreview, opaque, false)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  // Text needs Qt's font machinery; no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
