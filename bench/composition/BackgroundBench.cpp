// The Background page's fills on a 6000 x 4000 card, each beside a memcpy of the same 96 MB
// buffer timed in the same iteration (memcpy_ms, vs_memcpy = memcpy time / fill time, so 1.0 is
// memcpy's throughput).
//
// BM_Fill/<fill>: the pixel work alone: the gradient (DrawBackgroundGradient, both directions)
//   and a 512 x 512 texture at "15%" (resampled to an 896-pixel tile, then tiled).
// BM_Command/<fill>: the whole command on a card: its undo step (a copy of the base image) and
//   the fill; the texture command also reads "01 Cream paper.jpg" from the Textures folder
//   beside this program (or in $VELMORA_DATA).
// Run with --benchmark_repetitions=5 on a shared machine and compare the medians.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "../BenchSupport.h"
#include "composition/Background.h"
#include "composition/Textures.h"

namespace velmora {
namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kFifteenPercent = 2;  // the index of "15%" in TextureSizes()
constexpr Color32 kLeft = 0xFFFF0080, kRight = 0xFF0054E3;

using bench::Clock;
using bench::SecondsSince;

// A texture with detail everywhere, so the resampling does real work.
Bitmap32 Texture() {
  Bitmap32 t(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      const int v = int(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.07));
      t.SetPixel(x, y, MakeColor32(255, v, (v + x) & 255, (v + y) & 255));
    }
  }
  return t;
}

// The data folders are beside the program, or where $VELMORA_DATA says (a build without them).
std::string TextureFile() {
  const char* data = std::getenv("VELMORA_DATA");
  const std::filesystem::path folder =
      data ? std::filesystem::path(data)
           : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return (folder / "Textures" / "01 Cream paper.jpg").string();
}

// Times `fill` and, in the same iteration, a memcpy of a buffer of the result's size.
void BesideMemcpy(benchmark::State& state, const std::function<void()>& fill) {
  bench::TimeWorkBesideMemcpy(state, size_t(kW) * kH * sizeof(Color32), fill);
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

Bitmap32& Card() {
  static Bitmap32 card(kW, kH, 0xFF808080);
  return card;
}

void BM_FillGradientHorizontal(benchmark::State& state) {
  BesideMemcpy(
      state, [] { DrawBackgroundGradient(Card(), GradientDirection::kHorizontal, kRight, kLeft); });
}

void BM_FillGradientVertical(benchmark::State& state) {
  BesideMemcpy(state,
               [] { DrawBackgroundGradient(Card(), GradientDirection::kVertical, kRight, kLeft); });
}

void BM_FillTexture15(benchmark::State& state) {
  static const Bitmap32 texture = Texture();
  BesideMemcpy(state, [] { ApplyTexture(texture, kFifteenPercent, kW, Card()); });
}

CardDocument& Doc() {
  static CardDocument doc;
  if (!doc.HasCard()) doc.NewCanvas(kW, kH, 0xFF808080);
  return doc;
}

void BM_CommandGradient(benchmark::State& state) {
  BesideMemcpy(
      state, [] { FillBackgroundGradient(Doc(), GradientDirection::kHorizontal, kRight, kLeft); });
}

void BM_CommandTexture15(benchmark::State& state) {
  const std::string file = TextureFile();
  if (!std::filesystem::exists(file)) {
    state.SkipWithError(("missing " + file).c_str());
    return;
  }
  BesideMemcpy(state, [&file] { FillBackgroundTexture(Doc(), file, kFifteenPercent); });
}

BENCHMARK(BM_FillGradientHorizontal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGradientVertical)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTexture15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandTexture15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
