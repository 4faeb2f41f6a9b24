#pragma once

// main() for the benchmarks of widgets and dialogs: a QApplication around Google Benchmark's run,
// drawing offscreen unless QT_QPA_PLATFORM names another platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#define VELMORA_QT_BENCHMARK_MAIN()                                   \
  int main(int argc, char** argv) {                                   \
    setenv("QT_QPA_PLATFORM", "offscreen", 0);                        \
    QApplication app(argc, argv);                                     \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                              \
    benchmark::Shutdown();                                            \
    return 0;                                                         \
  }
