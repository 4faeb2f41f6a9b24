// The card wizard's "Next" plus the photo's placement on a 3508 x 2480 design (A4 at 300 dpi)
// with a 6000 x 4000 photo, beside memcpy of the card's buffer (3508 x 2480 x 4 bytes) in the
// same iteration.
//
// BM_WizardCard/mask_same_size: BuildWizardCard from decoded pictures (the design moved into the
// base image, turned into a layer, masked by a mask of the design's size, the photo made opaque
// and placed): what the card costs beyond reading its files.
// BM_WizardCard/mask_small: the same with a 1024 x 724 mask, stretched to the design.
// BM_WizardFinish: "OK" of "Card Settings" on that card: flattening the design over the
// photo shrunk to 90 % with the linear filter.
// The decoded pictures are copied in before each iteration, outside the timing.
// BM_WizardFromFiles: the whole step as "Next" runs it, from JPEG files: the design, its mask
// of the design's size and the photo decoded, then the card built.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../BenchPhoto.h"
#include "../BenchSupport.h"
#include "cards/CardWizard.h"
#include "document/CardDocument.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kCardW = 3508, kCardH = 2480, kPhotoW = 6000, kPhotoH = 4000;
constexpr size_t kCardBytes = size_t(kCardW) * kCardH * 4;

Bitmap32 OvalMask(int w, int h) {
  Bitmap32 m(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
      m.SetPixel(x, y, dx * dx + dy * dy < 0.6 ? 0xFF000000 : 0xFFFFFFFF);
    }
  }
  return m;
}

struct Inputs {
  Bitmap32 design = bench::WavePhoto(kCardW, kCardH);
  Bitmap32 photo = bench::WavePhoto(kPhotoW, kPhotoH);
};

const Inputs& Pictures() {
  static const Inputs inputs;
  return inputs;
}

// Times `work` on a fresh copy of the pictures each iteration; the memcpy of the card's buffer
// runs in the same iteration (memcpy_ms, vs_memcpy = memcpy time / work time).
void TimeWizard(benchmark::State& state, const Bitmap32& mask, bool finish) {
  std::vector<unsigned char> source(kCardBytes, 0x5A), copy(kCardBytes, 0);
  double work_seconds = 0, copy_seconds = 0;
  for (auto _ : state) {
    CardDocument doc;
    WizardPictures pictures{Pictures().design, mask, Pictures().photo};
    if (finish) BuildWizardCard(doc, std::move(pictures));
    const bench::Clock::time_point start = bench::Clock::now();
    if (finish) {
      FinishWizardCard(doc);
    } else {
      BuildWizardCard(doc, std::move(pictures));
    }
    benchmark::ClobberMemory();
    const double t = bench::SecondsSince(start);
    work_seconds += t;
    state.SetIterationTime(t);
    const bench::Clock::time_point copy_start = bench::Clock::now();
    std::memcpy(copy.data(), source.data(), kCardBytes);
    benchmark::ClobberMemory();
    copy_seconds += bench::SecondsSince(copy_start);
  }
  state.counters["memcpy_ms"] =
      benchmark::Counter(copy_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["vs_memcpy"] = copy_seconds / work_seconds;
}

void BM_WizardCard(benchmark::State& state, int mask_w, int mask_h) {
  TimeWizard(state, OvalMask(mask_w, mask_h), /*finish=*/false);
}

void BM_WizardFinish(benchmark::State& state) {
  TimeWizard(state, OvalMask(kCardW, kCardH), /*finish=*/true);
}

// The three pictures as JPEG files in a temporary folder, written once.
struct WizardFiles {
  WizardFiles() {
    fs::create_directories(dir);
    SavePicture(design, Pictures().design);
    SavePicture(DesignMaskPath(design), OvalMask(kCardW, kCardH));
    SavePicture(photo, Pictures().photo);
  }
  ~WizardFiles() { fs::remove_all(dir); }
  const fs::path dir =
      fs::temp_directory_path() / ("velmora_wizard_bench_" + std::to_string(getpid()));
  const std::string design = (dir / "design.jpg").string();
  const std::string photo = (dir / "photo.jpg").string();
};

void BM_WizardFromFiles(benchmark::State& state) {
  const WizardFiles files;
  bench::TimeWorkBesideMemcpy(state, kCardBytes, [&files] {
    CardDocument doc;
    MakeWizardCard(doc, files.design, files.photo);
  });
}

BENCHMARK_CAPTURE(BM_WizardCard, mask_same_size, kCardW, kCardH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WizardCard, mask_small, 1024, 724)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardFinish)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardFromFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
