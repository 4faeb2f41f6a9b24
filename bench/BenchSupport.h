#pragma once

// What several benchmark programs share: wall-clock timing, the ImageMagick program, the
// "our work beside another program's" loop and the registration of file benchmarks.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora::bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs run(target) once an iteration, `target` put back from `source` (a picture of the same
// size) with a memcpy before each run, outside the timing. That memcpy is timed too, so every
// figure has its baseline from the same moment: memcpy_ms, and vs_memcpy = memcpy time / run
// time (the routine's throughput as a fraction of memcpy's).
template <typename Picture, typename Run>
void TimeBesideMemcpy(benchmark::State& state, const Picture& source, Picture& target,
                      const Run& run) {
  double copy_seconds = 0, run_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Clock::time_point copy_start = Clock::now();
    std::memcpy(target.Bits(), source.Bits(), source.PixelCount() * sizeof(*source.Bits()));
    benchmark::ClobberMemory();
    copy_seconds += SecondsSince(copy_start);
    state.ResumeTiming();
    const Clock::time_point run_start = Clock::now();
    run(target);
    benchmark::ClobberMemory();
    run_seconds += SecondsSince(run_start);
  }
  state.counters["memcpy_ms"] =
      benchmark::Counter(copy_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["vs_memcpy"] = copy_seconds / run_seconds;
}

// Times work() as the iteration's manual time (register with UseManualTime) and, in the same
// iteration, a memcpy of `bytes` bytes between two buffers touched beforehand, so that every
// figure has its baseline from the same moment: memcpy_ms and vs_memcpy as above.
inline void TimeWorkBesideMemcpy(benchmark::State& state, size_t bytes,
                                 const std::function<void()>& work) {
  std::vector<unsigned char> source(bytes, 0x5A), copy(bytes, 0);
  double work_seconds = 0, copy_seconds = 0;
  for (auto _ : state) {
    const Clock::time_point work_start = Clock::now();
    work();
    benchmark::ClobberMemory();
    const double t = SecondsSince(work_start);
    work_seconds += t;
    state.SetIterationTime(t);
    const Clock::time_point copy_start = Clock::now();
    std::memcpy(copy.data(), source.data(), bytes);
    benchmark::ClobberMemory();
    copy_seconds += SecondsSince(copy_start);
  }
  state.counters["memcpy_ms"] =
      benchmark::Counter(copy_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["vs_memcpy"] = copy_seconds / work_seconds;
}

// ImageMagick's convert: $VELMORA_CONVERT when set, else the system's.
inline std::string ConvertProgram() {
  if (const char* env = std::getenv("VELMORA_CONVERT")) return env;
  return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
}

// Each iteration runs our whole work (`own`) and then another program's (`command`, a whole
// process); the reported time is ours (manual time), <name>_ms is the other program's and
// <name>_vs_own how many times longer it took.
inline void OwnBesideCommand(benchmark::State& state, const std::function<void()>& own,
                             const std::string& command, const std::string& label,
                             const std::string& name) {
  double own_seconds = 0, other_seconds = 0;
  for (auto _ : state) {
    const Clock::time_point own_start = Clock::now();
    own();
    const double own_time = SecondsSince(own_start);
    own_seconds += own_time;
    state.SetIterationTime(own_time);
    const Clock::time_point other_start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
    other_seconds += SecondsSince(other_start);
  }
  state.counters[name + "_ms"] =
      benchmark::Counter(other_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters[name + "_vs_own"] = other_seconds / own_seconds;
  state.SetLabel(label);
}

// The same beside ImageMagick's convert (convert_ms, convert_vs_own).
inline void OwnBesideConvert(benchmark::State& state, const std::function<void()>& own,
                             const std::string& command, const std::string& label) {
  OwnBesideCommand(state, own, command, label, "convert");
}

}  // namespace velmora::bench

// A file benchmark: milliseconds of wall clock, a fixed number of iterations, 5 repetitions
// reported as their aggregates.
#define VELMORA_BENCH(name, iterations) \
  BENCHMARK(name)                       \
      ->Unit(benchmark::kMillisecond)   \
      ->UseRealTime()                   \
      ->Iterations(iterations)          \
      ->Repetitions(5)                  \
      ->ReportAggregatesOnly(true)
