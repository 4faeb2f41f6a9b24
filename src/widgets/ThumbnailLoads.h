#pragma once

// Thumbnails decoded away from the GUI thread: each file of a batch is one task on a small pool of
// threads that belongs to the thumbnails alone (so a folder of photos never holds up the pixel
// routines' pool), and each result reaches the receiving QObject as a posted ThumbnailEvent, so
// the event loop keeps running while a folder loads.

#include <QEvent>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "graphics/Bitmap32.h"

class QThreadPool;

namespace velmora {

// Makes the thumbnail of one file, fitted into box_width x box_height; throws on a file it cannot
// read. Runs on the pool's threads, several at once.
using ThumbnailLoader =
    std::function<Bitmap32(const std::string& path, int box_width, int box_height)>;

// One finished file of a batch.
class ThumbnailEvent : public QEvent {
 public:
  static QEvent::Type Type();
  ThumbnailEvent(uint64_t batch, int index, QImage image);

  uint64_t batch() const noexcept { return batch_; }
  int index() const noexcept { return index_; }
  // Null when the file could not be read.
  const QImage& image() const noexcept { return image_; }

 private:
  uint64_t batch_;
  int index_;
  QImage image_;
};

// The pool the thumbnail tasks run on: at most four threads, created on first use and ended with
// the application object.
QThreadPool& ThumbnailPool();

// The batches of one receiver. Starting a batch or destroying this object cancels the previous
// batch: its tasks that have not started do nothing, those running finish their file but post
// nothing, and an event already posted carries an old batch number, which the receiver ignores.
class ThumbnailLoads {
 public:
  explicit ThumbnailLoads(QObject* receiver) : receiver_(receiver) {}
  ~ThumbnailLoads();
  ThumbnailLoads(const ThumbnailLoads&) = delete;
  ThumbnailLoads& operator=(const ThumbnailLoads&) = delete;

  // Queues one task a path, in order. `box` is in device pixels. Returns the new batch's number.
  uint64_t Start(const QStringList& paths, QSize box, ThumbnailLoader loader);
  void Cancel();

  // The number of the batch whose events count (0 before the first).
  uint64_t current() const noexcept { return current_; }

  struct Batch;  // what a batch's tasks share with it

 private:
  QObject* receiver_;
  std::shared_ptr<Batch> batch_;
  uint64_t current_ = 0;
};

// The 32-bit picture as a QImage of the same pixels, premultiplied for drawing.
QImage ToQImage(const Bitmap32& picture);

}  // namespace velmora
