/*
 * An interval timer calls Tick, which starts a zero-interval stepper; the stepper calls CopyStep
 * once per event-loop turn until the card copy is complete. StartWrite then hands the copy to a
 * worker thread, which writes the slot and queues Finished back to this object's thread. Every
 * document change raises generation_, and a successful write records the generation it copied, so
 * Wanted skips a card already written. OnCardSettled raises the generation and removes the slot,
 * or defers the removal through remove_when_written_ while the worker is writing. OfferRecovery
 * runs once, as a start-up loader.
 */
#include "app/AutosaveCommands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <exception>
#include <memory>
#include <new>

#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "graphics/Error.h"

namespace velmora {

namespace {

// Forwards every document change to the autosaver, so generation_ moves past the one last written.
class AutosaveObserver : public DocumentObserver {
 public:
  explicit AutosaveObserver(Autosaver& autosaver) : autosaver_(autosaver) {}
  void OnDocumentChanged() override { autosaver_.OnCardChanged(); }

 private:
  Autosaver& autosaver_;
};

// Turns the bytes StartWrite stored with QFile::encodeName back into a QString.
QString FromBytes(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// lost.modified is read as seconds since the epoch and shown in the locale's short format; an
// empty old_name is taken as a card that never had a file.
QString RecoveryQuestion(const LostAutosave& lost) {
  const QString old_name = FromBytes(lost.old_name);
  const QString card = old_name.isEmpty()
                           ? QString("A card that was never saved")
                           : QString("The card \"%1\"").arg(QFileInfo(old_name).fileName());
  const QString when =
      QLocale().toString(QDateTime::fromSecsSinceEpoch(lost.modified), QLocale::ShortFormat);
  return QString(
             "Velmora was not closed properly. %1 had changes that were not saved; Velmora "
             "kept them at %2.\n\n"
             "Recover opens the card with those changes. Discard deletes them. Later keeps "
             "them and asks again at the next start.")
      .arg(card, when);
}

}  // namespace

// The interval timer starts at once. The stepper's interval of 0 runs each copy step on its own
// event-loop turn, so input is handled between steps; only Tick starts it.
Autosaver::Autosaver(MainWindow& window)
    : QObject(&window), window_(window), slot_(window.paths().state_folder()) {
  setObjectName("Autosaver");
  timer_ = new QTimer(this);
  timer_->setObjectName("AutosaveTimer");
  connect(timer_, &QTimer::timeout, this, &Autosaver::Tick);
  timer_->start(kIntervalMs);
  stepper_ = new QTimer(this);
  stepper_->setInterval(0);
  connect(stepper_, &QTimer::timeout, this, &Autosaver::CopyStep);
}

// Joins first, so the worker is no longer writing into the slot when the slot is removed.
Autosaver::~Autosaver() {
  if (worker_.joinable()) worker_.join();
  slot_.RemoveAll();
}

void Autosaver::set_interval(int ms) { timer_->start(ms); }

// Finishes any copy under way at once, which starts the write. It then joins the worker and
// delivers the queued Finished call, so writing_ and written_generation_ are current on return.
void Autosaver::WaitForWrite() {
  while (copying_) CopyStep();
  if (worker_.joinable()) worker_.join();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// For example, generation_ 5 with written_generation_ 5 means the slot already holds this state,
// so nothing is copied.
bool Autosaver::Wanted() const {
  const CardDocument& doc = window_.document();
  return doc.HasCard() && doc.modified_mark() == kMarkChanged && written_generation_ != generation_;
}

// While a copy or a write is under way the tick is dropped; the next interval tries again.
void Autosaver::Tick() {
  if (copying_ || writing_ || !Wanted()) return;
  copying_ = true;
  stepper_->start();
}

void Autosaver::StopCopy() {
  copying_ = false;
  stepper_->stop();
}

// Step returns false while pictures remain to be copied. If the card is saved or replaced between
// steps, Wanted fails and the copy stops. After bad_alloc the partial copy is discarded.
void Autosaver::CopyStep() {
  if (!copying_) return;
  if (!Wanted()) return StopCopy();  // saved or replaced meanwhile
  try {
    if (!card_copy_.Step(window_.document())) return;  // more next turn
  } catch (const std::bad_alloc&) {
    StopCopy();
    card_copy_.Clear();
    return ReportFailure("there is not enough memory for a copy of the card.");
  }
  StopCopy();
  StartWrite();
}

void Autosaver::StartWrite() {
  // Nothing changed since the last step: the copy is the card as it is now.
  std::shared_ptr<CardDocument> copy = card_copy_.Take(window_.document());
  const std::string old_name =
      QFile::encodeName(FileCommandsOf(window_).CurrentFileName()).toStdString();
  writing_ = true;
  // The lambda captures the shared copy, the old name as bytes and the generation at launch, so
  // Finished records the state the file holds even if generation_ moves on during the write.
  // Exceptions are caught inside the thread, because one escaping a std::thread ends the program.
  worker_ = std::thread([this, copy, old_name, generation = generation_] {
    QString failure;
    try {
      slot_.Write(*copy, old_name);
    } catch (const Error& e) {
      failure = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
      failure = "there is not enough memory to write it.";
    } catch (const std::exception& e) {
      failure = QString::fromStdString(e.what());
    }
    // The queued connection runs Finished on this object's thread, not the worker's.
    QMetaObject::invokeMethod(
        this, [this, generation, failure, copy] { Finished(generation, failure, *copy); },
        Qt::QueuedConnection);
  });
}

// When remove_when_written_ is set, the slot is removed whether or not the write failed. After a
// failure written_generation_ is left unchanged, so the next tick copies and writes again.
void Autosaver::Finished(uint64_t generation, const QString& failure, CardDocument& copy) {
  if (worker_.joinable()) worker_.join();
  writing_ = false;
  if (remove_when_written_) {
    // Saved, or replaced, while it was written: what it holds is no longer wanted.
    remove_when_written_ = false;
    slot_.Remove();
    card_copy_.Clear();
    return;
  }
  card_copy_.GiveBack(copy);  // its pictures are kept for the next autosave
  if (!failure.isEmpty()) return ReportFailure(failure);
  written_generation_ = generation;
  failure_reported_ = false;
}

// Only a successful write in Finished clears failure_reported_.
void Autosaver::ReportFailure(const QString& failure) {
  // Once until a write succeeds again, not every interval.
  if (failure_reported_) return;
  failure_reported_ = true;
  window_.services().ShowError(
      "Velmora could not keep a copy of the card for recovery after a crash: " + failure);
}

// Raising the generation keeps a copy or write of the earlier state from counting as current.
void Autosaver::OnCardSettled() {
  ++generation_;
  StopCopy();
  if (writing_) {
    remove_when_written_ = true;
  } else {
    slot_.Remove();
    card_copy_.Clear();  // no pictures held for a card without unsaved changes
  }
}

// No deletes that autosave and goes on to the next. Later leaves it for the next start. Yes asks
// about saving an open card first; declining ends all questions. Adopting sets
// written_generation_, so the recovered card is written again only after it changes.
void Autosaver::OfferRecovery() {
  for (const LostAutosave& lost : FindLostAutosaves(window_.paths().state_folder())) {
    const auto answer = window_.services().Ask(
        RecoveryQuestion(lost), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes, QMessageBox::Cancel,
        {{QMessageBox::Yes, "Recover"},
         {QMessageBox::No, "Discard"},
         {QMessageBox::Cancel, "Later"}});
    if (answer == QMessageBox::No) {
      DiscardAutosave(window_.paths().state_folder(), lost);
      continue;
    }
    if (answer != QMessageBox::Yes) continue;
    if (window_.document().HasCard() && !window_.services().ConfirmSave()) return;
    FileCommandsOf(window_).OpenRecovered(FromBytes(lost.project), FromBytes(lost.old_name));
    // The slot already holds the recovered card; from now on it is this program's.
    if (slot_.Adopt(lost)) written_generation_ = generation_;
    return;
  }
}

// The autosaver's parent is the window, so it is destroyed with the window.
void InstallAutosaveCommands(MainWindow& window) {
  auto* autosaver = new Autosaver(window);
  window.AdoptObserver(std::make_unique<AutosaveObserver>(*autosaver));
  QObject::connect(&FileCommandsOf(window), &FileCommands::cardSettled, autosaver,
                   &Autosaver::OnCardSettled);
  window.AddStartupLoader([autosaver] { autosaver->OfferRecovery(); });
}

// Dereferences without a check, so InstallAutosaveCommands must have run.
Autosaver& AutosaverOf(MainWindow& window) {
  return *window.findChild<Autosaver*>("Autosaver", Qt::FindDirectChildrenOnly);
}

}  // namespace velmora
