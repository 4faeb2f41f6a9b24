#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <thread>

#include "files/Autosave.h"

class QTimer;

namespace velmora {

class MainWindow;

// Keeps the card with unsaved changes in the state folder (AutosaveSlot) and offers a card left
// there by a program that did not end cleanly. Every interval, when the card changed since the
// last write, a copy is taken on this thread and written on a worker thread, so the window never
// waits for the disk. A save that holds the whole card, New, Open and a clean exit remove it.
class Autosaver : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 60 * 1000;

  explicit Autosaver(MainWindow& window);
  // A clean exit: waits for a write under way, then removes the slot.
  ~Autosaver() override;

  // Writes now when the card has changes not written yet and no write is under way.
  void Tick();
  // At start: asks about each card left behind, newest first ("Recover", "Discard", "Later");
  // Recover opens it and ends the questions.
  void OfferRecovery();

  // Told by the card (any change) and by the file commands (saved whole, New, Open).
  void OnCardChanged() noexcept { ++generation_; }
  void OnCardSettled();

  // Test hooks: a shorter interval, and waiting until the write under way has ended.
  void set_interval(int ms);
  void WaitForWrite();
  const AutosaveSlot& slot() const noexcept { return slot_; }

 private:
  void Finished(uint64_t generation, const QString& failure);
  void ReportFailure(const QString& failure);

  MainWindow& window_;
  AutosaveSlot slot_;
  QTimer* timer_ = nullptr;
  std::thread worker_;
  bool writing_ = false;
  bool remove_when_written_ = false;
  bool failure_reported_ = false;
  uint64_t generation_ = 1;          // counts the card's changes
  uint64_t written_generation_ = 0;  // the change the slot holds
};

// Creates the autosaver (found again with AutosaverOf) and its start-up question.
void InstallAutosaveCommands(MainWindow& window);
Autosaver& AutosaverOf(MainWindow& window);

}  // namespace velmora
