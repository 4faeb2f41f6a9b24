// The thumbnail grid on a folder of 100 JPEG photos of 4000 x 3000 (photo-like content, made
// once into a temporary folder, so the files are in the page cache), 65-pixel thumbnails, under
// the offscreen platform:
//
// BM_GridLoad: SetFolder until every cell is shown, with the widget on screen (cells painted as
//   they arrive). stall_ms is the longest gap between ticks of a 1 ms timer on the GUI thread
//   while loading (target under 50 ms); each iteration also runs vipsthumbnail on the same
//   files at the same size (one process for the 100 files, as it is used), vips_ms, and
//   vips_vs_own is how many times longer it took (target at least 1). set_folder_ms is the
//   longest SetFolder call itself (listing, sorting, queueing the tasks). first_ms is the time
//   from SetFolder until the grid receives its first thumbnail, first_row_ms until it has every
//   thumbnail of the top row (target under 150 ms), each the worst of the iterations.
// BM_VipsTwoProcesses: vipsthumbnail on the same files as two processes at once (it uses one
//   core for this work, the grid both), the same-resources baseline.
// BM_IdleEventLoop: the same timer with nothing loading for 1 s, the machine's own stall.
// BM_DecodeFull / BM_DecodeReduced / BM_Thumbnail: one photo read in full (LoadPicture), read
//   reduced for a 65-pixel box (LoadPictureForSize) and made into the thumbnail (LoadThumbnail,
//   the reduced read and the resize); the full read is the baseline of the other two.
// Run with --benchmark_repetitions=5 on a shared machine and read the medians.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../BenchSupport.h"
#include "../QtBenchMain.h"
#include "graphics/Random.h"
#include "imageio/PictureIO.h"
#include "widgets/ThumbnailGrid.h"
#include "widgets/ThumbnailLoads.h"

namespace velmora {
namespace {

using bench::Clock;

constexpr int kPhotos = 100;
constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kCell = 65;

// Slow colour waves, a sharper diagonal pattern and grain: JPEG sizes and decode work of a photo.
Bitmap32 PhotoLike() {
  Bitmap32 picture(kWidth, kHeight);
  Random grain(5);
  for (int y = 0; y < kHeight; ++y) {
    Color32* row = picture.Row(y);
    for (int x = 0; x < kWidth; ++x) {
      const double u = x / 640.0, v = y / 480.0;
      const int detail = int(30 * std::sin((x + 2 * y) / 9.0));
      const int noise = int(grain.Next(25)) - 12;
      row[x] = MakeColor32(255, Clamp255(int(128 + 90 * std::sin(u + 0.6 * v)) + detail + noise),
                           Clamp255(int(120 + 80 * std::sin(1.4 * u - v + 1)) + noise),
                           Clamp255(int(110 + 70 * std::cos(0.5 * u + 1.6 * v)) - detail + noise));
    }
  }
  return picture;
}

// Every photo is the same picture turned sideways by its own amount, so no two files are alike.
struct PhotoFolder {
  PhotoFolder() {
    char pattern[] = "/tmp/velmora-grid-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directory(folder + "/vips");
    const Bitmap32 base = PhotoLike();
    Bitmap32 photo(kWidth, kHeight);
    for (int k = 0; k < kPhotos; ++k) {
      const int shift = (k * 397) % kWidth;
      for (int y = 0; y < kHeight; ++y) {
        std::rotate_copy(base.Row(y), base.Row(y) + shift, base.Row(y) + kWidth, photo.Row(y));
      }
      char name[32];
      std::snprintf(name, sizeof name, "/photo%03d.jpg", k);
      paths.push_back(folder + name);
      SaveOptions jpeg;
      jpeg.jpeg_quality = 90;
      SavePicture(paths.back(), photo, jpeg);
    }
  }
  ~PhotoFolder() { std::filesystem::remove_all(folder); }

  std::string folder;
  std::vector<std::string> paths;
};

const PhotoFolder& Photos() {
  static const PhotoFolder photos;
  return photos;
}

// The longest wait between ticks of a 1 ms timer, from Start() on: how long the event loop was
// held up at most.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    longest_ = 0;
    last_ = Clock::now();
    timer_.start();
  }
  double Stop() {
    Tick();
    timer_.stop();
    return longest_;
  }

 private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
  }

  QTimer timer_;
  Clock::time_point last_;
  double longest_ = 0;
};

// When the grid receives its thumbnails, from the given start on: the first one, and the first
// `count` cells all (in whatever order they come).
class ArrivalMeter : public QObject {
 public:
  explicit ArrivalMeter(ThumbnailGrid& grid) { grid.installEventFilter(this); }
  void Start(Clock::time_point start, int count) {
    start_ = start;
    arrived_.assign(size_t(count), false);
    missing_ = count;
    first_ms_ = all_ms_ = -1;
  }
  double first_ms() const { return first_ms_; }
  double all_ms() const { return all_ms_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == ThumbnailEvent::Type()) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
      if (first_ms_ < 0) first_ms_ = ms;
      const int index = static_cast<ThumbnailEvent*>(event)->index();
      if (index >= 0 && size_t(index) < arrived_.size() && !arrived_[size_t(index)]) {
        arrived_[size_t(index)] = true;
        if (--missing_ == 0) all_ms_ = ms;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Clock::time_point start_;
  std::vector<bool> arrived_;
  int missing_ = 0;
  double first_ms_ = -1, all_ms_ = -1;
};

// vipsthumbnail on the photos at the grid's size, output into the folder's "vips" folder; with
// `processes` above 1, that many at once, each on its share of the files.
std::string VipsCommand(const PhotoFolder& photos, int processes) {
  std::string files;
  for (const std::string& path : photos.paths) files += " '" + path + "'";
  const std::string vips =
      "vipsthumbnail -s " + std::to_string(kCell) + " -o '" + photos.folder + "/vips/%s.jpg'";
  if (processes == 1) return vips + files;
  return "printf '%s\\n'" + files + " | xargs -d '\\n' -P " + std::to_string(processes) + " -n " +
         std::to_string(kPhotos / processes) + " " + vips;
}

// How many cells the grid's top row holds at its present width.
int RowLength(const ThumbnailGrid& grid) {
  int n = 1;
  while (n < kPhotos && grid.CellRect(n).top() == grid.CellRect(0).top()) ++n;
  return n;
}

void BM_GridLoad(benchmark::State& state) {
  const PhotoFolder& photos = Photos();
  ThumbnailGrid grid;
  grid.SetThumbnailSize(kCell);
  grid.resize(420, 640);
  grid.show();
  QApplication::processEvents();
  StallMeter meter;
  ArrivalMeter arrivals(grid);
  double stall = 0, set_folder = 0, first = 0, first_row = 0;
  bench::OwnBesideCommand(
      state,
      [&] {
        QEventLoop loop;
        QObject::connect(&grid, &ThumbnailGrid::loaded, &loop, &QEventLoop::quit);
        meter.Start();
        const Clock::time_point start = Clock::now();
        grid.SetFolder(QString::fromStdString(photos.folder), "*.jpg");
        set_folder = std::max(set_folder, bench::SecondsSince(start) * 1e3);
        // Thumbnails are posted events: none is received before the loop runs.
        arrivals.Start(start, RowLength(grid));
        loop.exec();
        stall = std::max(stall, meter.Stop());
        first = std::max(first, arrivals.first_ms());
        first_row = std::max(first_row, arrivals.all_ms());
        if (grid.count() != kPhotos) state.SkipWithError("not every photo listed");
      },
      VipsCommand(photos, 1), "100 photos 4000 x 3000, 65 px", "vips");
  state.counters["stall_ms"] = stall;
  state.counters["set_folder_ms"] = set_folder;
  state.counters["first_ms"] = first;
  state.counters["first_row_ms"] = first_row;
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// vipsthumbnail uses one core for this work; two processes at once use both, as the grid does.
void BM_VipsTwoProcesses(benchmark::State& state) {
  const std::string command = VipsCommand(Photos(), 2);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
  }
}
BENCHMARK(BM_VipsTwoProcesses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_IdleEventLoop(benchmark::State& state) {
  StallMeter meter;
  double stall = 0;
  for (auto _ : state) {
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    meter.Start();
    loop.exec();
    stall = std::max(stall, meter.Stop());
  }
  state.counters["stall_ms"] = stall;
}
BENCHMARK(BM_IdleEventLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DecodeFull(benchmark::State& state) {
  const std::string& path = Photos().paths.front();
  for (auto _ : state) benchmark::DoNotOptimize(LoadPicture(path).Bits());
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeReduced(benchmark::State& state) {
  const std::string& path = Photos().paths.front();
  for (auto _ : state)
    benchmark::DoNotOptimize(LoadPictureForSize(path, kCell, kCell).picture.Bits());
}
BENCHMARK(BM_DecodeReduced)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Thumbnail(benchmark::State& state) {
  const std::string& path = Photos().paths.front();
  for (auto _ : state) benchmark::DoNotOptimize(LoadThumbnail(path, kCell, kCell).Bits());
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

VELMORA_QT_BENCHMARK_MAIN()
