// Add Borders on a 6000 x 4000 photo, w 200 and c 20, plain and ornate (pattern 1 of the
// program's "Patterns" folder beside the benchmark), beside memcpy of the output buffer
// (6400 x 4400, 113 MB) in the same run.
//
// BM_BorderedPicture/<band>: the pixel work alone: the result allocated and every pixel written.
// BM_BordersOk/<band>: what the dialog's OK does on the base image: the snapshot put back
// (RestoreTarget), the undo step (RememberEffect), the pattern read from its file for the ornate
// band, then ApplyBorders.
// memcpy_ms is a copy between two buffers of the output's size, timed before each run;
// vs_memcpy = memcpy time / routine time (the routine's throughput as a fraction of memcpy's).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "../BenchPhoto.h"
#include "../BenchSupport.h"
#include "composition/Borders.h"
#include "document/CardDocument.h"
#include "document/TargetSnapshot.h"
#include "document/UndoRedo.h"

namespace velmora {
namespace {

constexpr int kW = 6000, kH = 4000, kBorder = 200, kContour = 20;

const Bitmap32& Photo() {
  static const Bitmap32 photo = bench::WavePhoto(kW, kH);
  return photo;
}

std::string PatternsFolder() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Patterns").string();
}

BorderStyle Style(bool ornate) {
  BorderStyle style;
  style.width = kBorder;
  style.contour = kContour;
  style.ornate = ornate;
  return style;
}

void TimeBesideOutputMemcpy(benchmark::State& state, const std::function<void()>& run) {
  const Bitmap32 source(kW + 2 * kBorder, kH + 2 * kBorder, 0xFF102030);
  Bitmap32 target(source.width(), source.height(), 0);
  bench::TimeBesideMemcpy(state, source, target, [&run](Bitmap32&) { run(); });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.PixelCount()) * 4);
}

void BM_BorderedPicture(benchmark::State& state, bool ornate) {
  BorderStyle style = Style(ornate);
  if (ornate) style.pattern = LoadBorderPattern(PatternsFolder(), 1);
  if (ornate && style.pattern.empty()) state.SkipWithError("no Patterns/pat1.bmp beside the bench");
  const Bitmap32& photo = Photo();
  TimeBesideOutputMemcpy(state, [&] {
    Bitmap32 out = BorderedPicture(photo, style, DrawMode::kOpaque);
    benchmark::DoNotOptimize(out.Bits());
  });
}

void BM_BordersOk(benchmark::State& state, bool ornate) {
  CardDocument doc;
  doc.NewCanvas(kW, kH, 0xFFFFFFFF);
  doc.MutableBaseImage() = Photo();
  TargetSnapshot snapshot;
  snapshot.Take(doc);
  const std::string folder = PatternsFolder();
  TimeBesideOutputMemcpy(state, [&] {
    RestoreTarget(doc, snapshot);
    RememberEffect(doc);
    BorderStyle style = Style(ornate);
    if (ornate) style.pattern = LoadBorderPattern(folder, 1);
    ApplyBorders(doc, style);
  });
}

BENCHMARK_CAPTURE(BM_BorderedPicture, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BorderedPicture, ornate, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BordersOk, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BordersOk, ornate, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
