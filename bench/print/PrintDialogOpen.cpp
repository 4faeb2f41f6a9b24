// How long File > Print takes to show its dialog: the A4 sheet at 600 dpi made, the card placed
// on it and the dialog painted once, for a card of 3508 x 2480. The baseline, timed in the same
// iteration, is a memcpy of the sheet's pixel buffer (4961 x 7016 x 4 bytes).

#include <QAbstractButton>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <cstring>
#include <vector>

#include "../BenchSupport.h"
#include "../QtBenchMain.h"
#include "print/PrintDialog.h"

namespace velmora {
namespace {

void BM_OpenPrintDialog(benchmark::State& state) {
  Bitmap32 card(3508, 2480, 0xFF336699);
  card.FillRect({0, 0, 1754, 2480}, 0xFFCC3322);
  PrintDialog dialog;
  dialog.printer().setPageSize(QPageSize(QPageSize::A4));
  const size_t sheet_bytes = size_t(4961) * 7016 * 4;
  std::vector<unsigned char> source(sheet_bytes, 0x5A), copy(sheet_bytes, 0);
  double open_seconds = 0, copy_seconds = 0;
  for (auto _ : state) {
    bench::Clock::time_point shown;
    QTimer::singleShot(0, &dialog, [&] {
      dialog.repaint();
      shown = bench::Clock::now();
      dialog.reject();
    });
    const bench::Clock::time_point start = bench::Clock::now();
    dialog.Run(card, "card");
    const double t = std::chrono::duration<double>(shown - start).count();
    open_seconds += t;
    state.SetIterationTime(t);
    const bench::Clock::time_point copy_start = bench::Clock::now();
    std::memcpy(copy.data(), source.data(), sheet_bytes);
    benchmark::ClobberMemory();
    copy_seconds += bench::SecondsSince(copy_start);
  }
  state.counters["sheet_memcpy_ms"] =
      benchmark::Counter(copy_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["open_ms"] =
      benchmark::Counter(open_seconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenPrintDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace velmora

VELMORA_QT_BENCHMARK_MAIN()
