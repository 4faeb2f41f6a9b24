#pragma once

// The autosaved card: a project of the card with unsaved changes, kept in the state folder so
// that a crash or a power cut costs at most the last interval of work.
//
// Each running program has its own slot, "autosave-<id>.vlm" (the card) and "autosave-<id>.name"
// (the name of the file the card came from, as bytes; empty for a card never saved), guarded by
// "autosave-<id>.lock", which the program holds locked (flock) from its first write until it
// ends. A slot whose lock nobody holds was left by a program that crashed or was killed: it is
// offered for recovery at the next start, and two programs running at once never see each
// other's slot as lost.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/CardDocument.h"

namespace velmora {

// A copy of what a project holds of the card (the base image and every layer with its place and
// drawing settings), to be written while the card itself goes on changing.
std::unique_ptr<CardDocument> CopyCardForSaving(const CardDocument& doc);

// The same copy made a picture at a time and kept between autosaves, so no single step holds
// the interface thread for long and pictures that did not change are not copied again (a layer
// is known by its id, its pixels by the version count of the document). It holds up to a whole
// card of pixels until Clear.
class CardCopy {
 public:
  // Copies at most one picture whose pixels changed since it was copied. True when nothing was
  // left to copy: Take then gives the card as it is.
  bool Step(const CardDocument& doc);
  // The copy, its pictures moved out of this object: the list, places and settings as `doc` has
  // them now, every picture as Step last copied it. Step must have returned true since the last
  // change of `doc`.
  std::unique_ptr<CardDocument> Take(const CardDocument& doc);
  // The pictures of a copy that Take gave (moved out of it), kept for the next time.
  void GiveBack(CardDocument& copy);
  // Frees every kept picture.
  void Clear();

 private:
  struct Picture {
    uint64_t version = 0;
    bool held = false;  // false while Take's copy has the pixels
    Bitmap32 pixels;
  };
  std::optional<Picture> base_;
  std::unordered_map<uint64_t, Picture> layers_;  // by the card's layer id
  std::vector<uint64_t> taken_ids_;  // the card's layer ids, in the order Take gave them
};

// An autosave left by a program that no longer runs.
struct LostAutosave {
  std::string id;
  std::string project;   // the card, a project file
  std::string old_name;  // the file the card came from; empty for a card never saved
  int64_t modified = 0;  // seconds since the epoch, of the project file
};

// Lost autosaves in `folder`, newest first. A missing or unreadable folder has none.
std::vector<LostAutosave> FindLostAutosaves(const std::string& folder);
// Removes the lost autosave's files. Errors are ignored (a file that stays is offered again).
void DiscardAutosave(const std::string& folder, const LostAutosave& lost);

class AutosaveSlot {
 public:
  // A new slot of this program in `folder`; nothing is created before the first Write.
  explicit AutosaveSlot(std::string folder);
  // Unlocks the slot; its files stay (RemoveAll first on a clean exit).
  ~AutosaveSlot();
  AutosaveSlot(const AutosaveSlot&) = delete;
  AutosaveSlot& operator=(const AutosaveSlot&) = delete;

  // Writes the card (its name first when it differs from the one written last, then the project,
  // each atomically), creating the folder and taking the lock when needed. Throws Error. May run on
  // any thread, one call at a time, and not at the same time as the other members.
  void Write(const CardDocument& card, const std::string& old_name);
  // Removes the card and its name; the slot stays this program's.
  void Remove() noexcept;
  // Removes the card, its name and the lock file (a clean exit).
  void RemoveAll() noexcept;
  // Makes a lost autosave this program's slot (after Recover), so the recovered card is kept
  // until it is saved. This slot's own files, if any, are removed. False when another program
  // took it first.
  bool Adopt(const LostAutosave& lost);

  const std::string& id() const noexcept { return id_; }
  std::string ProjectPath() const;
  std::string NamePath() const;
  bool HasCard() const;

 private:
  std::string PathOf(const char* suffix) const;
  void Lock();

  std::string folder_;
  std::string id_;
  int lock_fd_ = -1;
  std::optional<std::string> name_written_;  // what the name file holds, when known
};

}  // namespace velmora
