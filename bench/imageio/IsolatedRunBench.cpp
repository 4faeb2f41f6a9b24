// What reading a metafile in a child process costs the caller beyond the conversion itself:
// RunIsolated with trivial work, beside a bare fork, _exit and waitpid in the same run, in a
// process that holds 0, 2 or 8 pictures of 4000 x 4000 (64 MB each, as a window holds its
// layers). The fork copies the page tables, so the figure grows with what the process holds.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "graphics/Bitmap32.h"
#include "imageio/IsolatedRun.h"

namespace velmora {
namespace {

std::vector<Bitmap32>& Layers(int count) {
  static std::vector<Bitmap32> layers;
  while (int(layers.size()) < count) layers.emplace_back(4000, 4000, 0xFF102030);
  layers.resize(size_t(count));
  return layers;
}

void BM_BareFork(benchmark::State& state) {
  Layers(int(state.range(0)));
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    benchmark::DoNotOptimize(status);
  }
}

void BM_RunIsolated(benchmark::State& state) {
  Layers(int(state.range(0)));
  const IsolationLimits limits;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RunIsolated([] { return std::string("<svg/>"); }, limits, "bench", "failed"));
  }
}

BENCHMARK(BM_BareFork)->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunIsolated)->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
