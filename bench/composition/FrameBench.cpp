// A picture frame of 10 % round a 6000 x 4000 photo (S = 600, the result 7200 x 5200, 150 MB)
// with "01 Gold.png" from the SFrames folder beside this program (or in $VELMORA_DATA), each
// figure beside a memcpy of a buffer of the result's size timed in the same iteration
// (memcpy_ms, vs_memcpy = memcpy time / our time, so 1.0 is memcpy's throughput).
//
// BM_FramedBitmap/<mode>: the pixel work alone (FramedBitmap), the photo copied (opaque, the
//   base image) or blended (a layer with per-pixel alpha).
// BM_FrameOk/<target>: what the dialog's OK does: the snapshot put back, the undo step (a copy of
//   the picture), the tile read from its file, BuildFrame.
// BM_WholeProcess: `velmora-tool apply photo.bmp out.bmp frame=...,10` beside ImageMagick's
//   `convert photo.bmp -mattecolor ... -frame 600x600+200+200 out.bmp`, each a whole process on
//   the same BMP file (convert_ms, convert_vs_own).
// Run with --benchmark_repetitions=5 on a shared machine and compare the medians.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "../BenchSupport.h"
#include "composition/Frames.h"
#include "document/CardDocument.h"
#include "document/TargetSnapshot.h"
#include "document/UndoRedo.h"
#include "imageio/PictureIO.h"

namespace velmora {
namespace {

constexpr int kW = 6000, kH = 4000, kPercent = 10;
constexpr int kEw = kW + 2 * 600, kEh = kH + 2 * 600;

using bench::Clock;
using bench::SecondsSince;

const Bitmap32& Photo() {
  static const Bitmap32 photo = [] {
    Bitmap32 b(kW, kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const uint32_t r = uint32_t(128 + 100 * std::sin(x * 0.003) * std::cos(y * 0.004));
        b.SetPixel(x, y, MakeColor32(255, r, (x >> 4) & 255, (y >> 4) & 255));
      }
    }
    return b;
  }();
  return photo;
}

// The photo as a layer: a soft vignette in its alpha, so the blend does real work.
const Bitmap32& LayerPhoto() {
  static const Bitmap32 layer = [] {
    Bitmap32 b = Photo();
    for (int y = 0; y < kH; ++y) {
      Color32* row = b.Row(y);
      for (int x = 0; x < kW; ++x) {
        const double dx = 2.0 * x / kW - 1, dy = 2.0 * y / kH - 1;
        const double a = std::clamp(1.6 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
        row[x] = WithAlpha(row[x], uint32_t(a * 255 + 0.5));
      }
    }
    b.set_draw_mode(DrawMode::kBlend);
    return b;
  }();
  return layer;
}

std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The data folders are beside the program, or where $VELMORA_DATA says (a build without them).
std::string TileFile() {
  const char* data = std::getenv("VELMORA_DATA");
  const std::filesystem::path folder = data ? std::filesystem::path(data) : ProgramFolder();
  return (folder / "SFrames" / "01 Gold.png").string();
}

// Times `work` and, in the same iteration, a memcpy of a buffer of the result's size.
void BesideMemcpy(benchmark::State& state, const std::function<void()>& work) {
  bench::TimeWorkBesideMemcpy(state, size_t(kEw) * kEh * sizeof(Color32), work);
}

void BM_FramedBitmap(benchmark::State& state, DrawMode mode) {
  const Bitmap32 tile = LoadPicture(TileFile());
  const Bitmap32& photo = mode == DrawMode::kOpaque ? Photo() : LayerPhoto();
  BesideMemcpy(state, [&] {
    const Bitmap32 framed = FramedBitmap(tile, photo, mode, kPercent);
    benchmark::DoNotOptimize(framed.Bits());
  });
}
BENCHMARK_CAPTURE(BM_FramedBitmap, opaque, DrawMode::kOpaque)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FramedBitmap, blended, DrawMode::kBlend)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_FrameOk(benchmark::State& state, bool on_layer) {
  const std::string tile = TileFile();
  CardDocument doc;
  doc.NewCanvas(on_layer ? 2000 : kW, on_layer ? 1500 : kH, 0xFFFFFFFF);
  if (on_layer) {
    doc.SelectLayer(&doc.AppendBitmapLayer(LayerPhoto(), {100, 100, 1600, 1100}));
  } else {
    doc.MutableBaseImage() = Photo();
  }
  TargetSnapshot snapshot;
  snapshot.Take(doc);
  BesideMemcpy(state, [&] {
    RestoreTarget(doc, snapshot);
    if (on_layer) {
      RememberGeometry(doc);
    } else {
      RememberEffect(doc);
    }
    BuildFrame(doc, LoadPicture(tile), kPercent);
  });
}
BENCHMARK_CAPTURE(BM_FrameOk, base_image, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FrameOk, layer, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_WholeProcess(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora_frame_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string in = (folder / "photo.bmp").string();
  SavePicture(in, Photo());
  const std::string own = "'" + (ProgramFolder() / "velmora-tool").string() + "' apply " + in +
                          " " + (folder / "own.bmp").string() + " 'frame=" + TileFile() + ",10'";
  const std::string convert = bench::ConvertProgram() + " " + in +
                              " -mattecolor '#B8860B' -frame 600x600+200+200 " +
                              (folder / "convert.bmp").string();
  bench::OwnBesideConvert(
      state, [&] { benchmark::DoNotOptimize(std::system(own.c_str())); }, convert,
      "velmora-tool apply frame= vs convert -frame, 6000 x 4000 BMP");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
