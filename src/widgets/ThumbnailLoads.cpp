#include "widgets/ThumbnailLoads.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <mutex>

#include "graphics/Parallel.h"

namespace velmora {

namespace {

constexpr int kMaxThumbnailThreads = 4;

}  // namespace

struct ThumbnailLoads::Batch {
  std::mutex mutex;
  QObject* receiver;  // null once cancelled; events are posted only while holding the mutex
  std::atomic<bool> cancelled = false;
  uint64_t number;
  QSize box;
  ThumbnailLoader loader;
};

namespace {

class ThumbnailTask : public QRunnable {
 public:
  ThumbnailTask(std::shared_ptr<ThumbnailLoads::Batch> batch, int index, std::string path)
      : batch_(std::move(batch)), index_(index), path_(std::move(path)) {}

  void run() override {
    if (batch_->cancelled) return;
    QImage image;
    try {
      // Resampling a big picture would otherwise split its rows over the pixel routines' pool.
      const SerialPixelWork serial;
      image = ToQImage(batch_->loader(path_, batch_->box.width(), batch_->box.height()));
    } catch (...) {
      // Whatever a file does to its reader, the cell shows the placeholder and the task ends
      // normally: an exception must not leave a pool thread.
      image = QImage();
    }
    std::lock_guard lock(batch_->mutex);
    if (batch_->receiver) {
      QCoreApplication::postEvent(batch_->receiver,
                                  new ThumbnailEvent(batch_->number, index_, std::move(image)));
    }
  }

 private:
  std::shared_ptr<ThumbnailLoads::Batch> batch_;
  int index_;
  std::string path_;
};

}  // namespace

QEvent::Type ThumbnailEvent::Type() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

ThumbnailEvent::ThumbnailEvent(uint64_t batch, int index, QImage image)
    : QEvent(Type()), batch_(batch), index_(index), image_(std::move(image)) {}

QThreadPool& ThumbnailPool() {
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxThumbnailThreads));
  }
  return *pool;
}

ThumbnailLoads::~ThumbnailLoads() { Cancel(); }

uint64_t ThumbnailLoads::Start(const QStringList& paths, QSize box, ThumbnailLoader loader) {
  Cancel();
  batch_ = std::make_shared<Batch>();
  batch_->receiver = receiver_;
  batch_->number = ++current_;
  batch_->box = box;
  batch_->loader = std::move(loader);
  QThreadPool& pool = ThumbnailPool();
  for (int i = 0; i < paths.size(); ++i) {
    pool.start(new ThumbnailTask(batch_, i, QFile::encodeName(paths[i]).toStdString()));
  }
  return current_;
}

void ThumbnailLoads::Cancel() {
  if (!batch_) return;
  batch_->cancelled = true;
  {
    std::lock_guard lock(batch_->mutex);
    batch_->receiver = nullptr;
  }
  batch_.reset();
  ++current_;  // whatever was posted before now is stale
}

QImage ToQImage(const Bitmap32& picture) {
  if (picture.empty()) return {};
  // 0xAARRGGBB words are what QImage::Format_ARGB32 stores; the conversion makes the copy.
  const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.width(),
                    picture.height(), qsizetype(picture.width()) * 4, QImage::Format_ARGB32);
  return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace velmora
