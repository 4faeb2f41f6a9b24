#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "files/Autosave.h"

class QTimer;

namespace velmora {

class MainWindow;

// Keeps the card with unsaved changes in the state folder (AutosaveSlot) and offers a card left
// there by a program that did not end cleanly. Every interval, when the card changed since the
// last write, a copy is taken on this thread, one changed picture an event-loop turn (CardCopy),
// and written on a worker thread, so the window never waits for the disk or for a whole copy.
// A save that holds the whole card, New, Open and a clean exit remove it.
class Autosaver : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 60 * 1000;

  explicit Autosaver(MainWindow& window);
  // A clean exit: waits for a write under way, then removes the slot.
  ~Autosaver() override;

  // Starts a copy for writing when the card has changes not written yet and no write is under
  // way.
  void Tick();
  // One step of the copy (one changed picture); when nothing is left to copy the write starts.
  void CopyStep();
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
  bool copying() const noexcept { return copying_; }
  bool writing() const noexcept { return writing_; }

 private:
  bool Wanted() const;
  void StopCopy();
  void StartWrite();
  void Finished(uint64_t generation, const QString& failure, CardDocument& copy);
  void ReportFailure(const QString& failure);

  MainWindow& window_;
  AutosaveSlot slot_;
  QTimer* timer_ = nullptr;
  QTimer* stepper_ = nullptr;  // one copy step a turn of the event loop
  CardCopy card_copy_;
  std::thread worker_;
  bool copying_ = false;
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
