/*
 * Keeps crash-recovery copies of the card as slots in the state folder. Each slot is three files
 * named by a hex id: the project, a name file holding the card's previous file name, and a lock
 * file that its owner holds with flock. CardCopy builds the copy in small steps: each Step
 * refreshes at most one picture whose version changed, Take moves the held pictures into a new
 * CardDocument, and GiveBack returns their buffers for reuse. FindLostAutosaves lists slots whose
 * lock nobody holds, newest first. AutosaveSlot writes, removes or adopts a slot, and
 * DiscardAutosave deletes one under its lock.
 */
#include "files/Autosave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "files/ProjectFile.h"
#include "graphics/Error.h"
#include "imageio/AtomicFile.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "autosave-";
constexpr char kProjectSuffix[] = ".vlm";
constexpr char kNameSuffix[] = ".name";
constexpr char kLockSuffix[] = ".lock";
// A name file longer than any path is not one of ours.
constexpr std::streamsize kMaxNameBytes = 64 * 1024;

std::string NewId() {
  std::random_device device;
  // Two random words mixed with the process id, printed as 16 hex digits, which IsId accepts.
  const uint64_t value = (uint64_t{device()} << 32) ^ device() ^ uint64_t(::getpid());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string SlotPath(const std::string& folder, const std::string& id, const char* suffix) {
  return (fs::path(folder) / (kPrefix + id + suffix)).string();
}

bool IsId(std::string_view s) {
  // Up to 32 hex digits, so NewId's ids pass and any name with a dot or path separator does not.
  return !s.empty() && s.size() <= 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
}

// The lock of a slot, taken without waiting; -1 when another program holds it.
int TryLock(const std::string& path, bool create) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return -1;
  // LOCK_NB makes a lock held elsewhere fail at once instead of blocking.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether nobody holds the slot's lock. A missing lock file counts as free.
bool LockIsFree(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // Any other open failure, such as no permission, counts as held, so that slot is not listed.
  if (fd < 0) return errno == ENOENT;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);  // closing releases the lock just taken
  return free;
}

std::string ReadName(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string name(size_t(kMaxNameBytes), '\0');
  file.read(name.data(), kMaxNameBytes);
  name.resize(size_t(std::max<std::streamsize>(0, file.gcount())));
  // A missing file reads nothing and gives an empty name; a file that fills the whole buffer is
  // taken as foreign and also gives an empty one.
  return name.size() == size_t(kMaxNameBytes) ? std::string() : name;
}

void RemoveQuietly(const std::string& path) noexcept {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

std::unique_ptr<CardDocument> CopyCardForSaving(const CardDocument& doc) {
  CardCopy copy;
  // Steps until one finds nothing out of date, for callers that need the whole copy at once.
  while (!copy.Step(doc)) {
  }
  return copy.Take(doc);
}

bool CardCopy::Step(const CardDocument& doc) {
  // Layers no longer on the card go first, so their pictures' memory is reused.
  std::erase_if(layers_, [&doc](const auto& entry) { return !doc.FindLayer(entry.first); });
  // The base comes first: while it is out of date, no layer is looked at.
  if (!base_ || !base_->held || base_->version != doc.base_version()) {
    if (!base_) base_.emplace();
    base_->pixels = doc.base_image();  // into the kept buffer when the size is the same
    base_->version = doc.base_version();
    base_->held = true;
    // false means more may be stale, so the caller steps again.
    return false;
  }
  for (int i = 0; i < doc.LayerCount(); ++i) {
    const BitmapLayer* b = doc.LayerAt(i).AsBitmap();
    if (!b) continue;
    const auto it = layers_.find(b->id());
    // A picture lent out by Take has held false and is copied again even when its version is
    // unchanged.
    if (it != layers_.end() && it->second.held && it->second.version == b->pixels_version()) {
      continue;
    }
    // operator[] creates the entry for a layer seen for the first time.
    Picture& picture = layers_[b->id()];
    picture.pixels = b->bitmap();
    picture.version = b->pixels_version();
    picture.held = true;
    return false;
  }
  return true;
}

// Expects a Step to have returned true for this doc: base_ and an entry for every bitmap layer
// must exist (layers_.at throws for a missing one).
std::unique_ptr<CardDocument> CardCopy::Take(const CardDocument& doc) {
  auto copy = std::make_unique<CardDocument>();
  Bitmap32& base = copy->MutableBaseImage();
  // Pictures are moved, not copied, and marked not held, so the next Step copies them again unless
  // GiveBack returns them first.
  base = std::move(base_->pixels);
  base_->held = false;
  const Bitmap32& source_base = doc.base_image();
  base.set_draw_mode(source_base.draw_mode());
  base.set_master_alpha(source_base.master_alpha());
  base.set_stretch_filter(source_base.stretch_filter());
  base.set_outer_color(source_base.outer_color());
  // taken_ids_ records, by position in the copy, which layer each picture came from; frames get 0.
  taken_ids_.clear();
  for (int i = 0; i < doc.LayerCount(); ++i) {
    const Layer& layer = doc.LayerAt(i);
    if (const BitmapLayer* b = layer.AsBitmap()) {
      Picture& picture = layers_.at(b->id());
      picture.held = false;
      BitmapLayer& c = copy->AppendBitmapLayer(std::move(picture.pixels), b->location());
      c.set_opacity(b->opacity());
      c.set_stretch_filter(b->bitmap().stretch_filter());
      c.set_cropped(b->cropped());
      c.set_scaled(b->scaled());
      taken_ids_.push_back(b->id());
    } else {
      // A project stores a frame as an empty record; only its place in the list matters.
      copy->CreateFrameLayer({0, 0}, layer.AsFrame()->frame_tag()).set_location(layer.location());
      taken_ids_.push_back(0);
    }
  }
  return copy;
}

void CardCopy::GiveBack(CardDocument& copy) {
  // Taken back only when no Step has refilled the base since Take.
  if (base_ && !base_->held) {
    base_->pixels = std::move(copy.MutableBaseImage());
    base_->held = true;
  }
  // Matching is by position, which is why Take recorded the ids in list order; the loop stops at
  // the shorter of the two.
  for (int i = 0; i < copy.LayerCount() && i < int(taken_ids_.size()); ++i) {
    BitmapLayer* b = copy.LayerAt(i).AsBitmap();
    const auto it = layers_.find(taken_ids_[i]);
    // A layer freed meanwhile has no entry any more: its picture goes with the copy.
    if (b && it != layers_.end() && !it->second.held) {
      it->second.pixels = std::move(b->MutableBitmap());
      it->second.held = true;
    }
  }
  taken_ids_.clear();
}

void CardCopy::Clear() {
  base_.reset();
  layers_.clear();
  taken_ids_.clear();
}

std::vector<LostAutosave> FindLostAutosaves(const std::string& folder) {
  std::vector<LostAutosave> found;
  std::error_code ec;
  // An unreadable folder or a failed step ends the scan with what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const std::string_view prefix = kPrefix, suffix = kProjectSuffix;
    // Example: "autosave-1f.vlm" passes, while "autosave-.vlm" is only 13 characters, no longer
    // than prefix plus suffix, so it is skipped.
    if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) ||
        !file.ends_with(suffix)) {
      continue;
    }
    LostAutosave lost;
    lost.id = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    std::error_code file_ec;
    if (!IsId(lost.id) || !it->is_regular_file(file_ec)) continue;
    if (!LockIsFree(SlotPath(folder, lost.id, kLockSuffix))) continue;  // its program runs
    lost.project = it->path().string();
    lost.old_name = ReadName(SlotPath(folder, lost.id, kNameSuffix));
    // Without a readable time, modified keeps the value LostAutosave gives it, and the slot sorts
    // by that.
    const auto time = fs::last_write_time(it->path(), file_ec);
    if (!file_ec) {
      lost.modified = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::file_clock::to_sys(time).time_since_epoch())
                          .count();
    }
    found.push_back(std::move(lost));
  }
  // Newest first; stable, so equal times keep directory order.
  std::stable_sort(found.begin(), found.end(), [](const LostAutosave& a, const LostAutosave& b) {
    return a.modified > b.modified;
  });
  return found;
}

void DiscardAutosave(const std::string& folder, const LostAutosave& lost) {
  // Taken first, so a program that adopted it meanwhile keeps it.
  const std::string lock = SlotPath(folder, lost.id, kLockSuffix);
  const int fd = TryLock(lock, true);
  if (fd < 0) return;
  // The project goes before its name, so a project never stands without its name file.
  RemoveQuietly(SlotPath(folder, lost.id, kProjectSuffix));
  RemoveQuietly(SlotPath(folder, lost.id, kNameSuffix));
  // The lock file is removed while still held; closing it afterwards frees the lock.
  RemoveQuietly(lock);
  ::close(fd);
}

// Each slot starts with a fresh id; its lock is taken only by the first Write or an explicit Lock.
AutosaveSlot::AutosaveSlot(std::string folder) : folder_(std::move(folder)), id_(NewId()) {}

AutosaveSlot::~AutosaveSlot() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string AutosaveSlot::PathOf(const char* suffix) const {
  return SlotPath(folder_, id_, suffix);
}

std::string AutosaveSlot::ProjectPath() const { return PathOf(kProjectSuffix); }
std::string AutosaveSlot::NamePath() const { return PathOf(kNameSuffix); }

bool AutosaveSlot::HasCard() const {
  std::error_code ec;
  return fs::exists(ProjectPath(), ec);
}

void AutosaveSlot::Lock() {
  if (lock_fd_ >= 0) return;
  std::error_code ec;
  // The state folder may not exist yet.
  fs::create_directories(folder_, ec);
  if (ec) throw Error(folder_ + ": cannot make the folder for the autosaved card: " + ec.message());
  lock_fd_ = TryLock(PathOf(kLockSuffix), true);
  if (lock_fd_ < 0) throw Error(PathOf(kLockSuffix) + ": cannot lock the autosaved card");
}

void AutosaveSlot::Write(const CardDocument& card, const std::string& old_name) {
  Lock();
  // The name first: a project present always has its own name beside it.
  if (name_written_ != old_name) {
    name_written_.reset();  // unknown should the write fail halfway
    WriteFileAtomically(
        NamePath(), std::span(reinterpret_cast<const uint8_t*>(old_name.data()), old_name.size()));
    name_written_ = old_name;
  }
  SaveProject(card, ProjectPath());
}

// The lock and the id stay, so a later Write reuses the same slot.
void AutosaveSlot::Remove() noexcept {
  RemoveQuietly(ProjectPath());
  RemoveQuietly(NamePath());
  name_written_.reset();
}

void AutosaveSlot::RemoveAll() noexcept {
  Remove();
  if (lock_fd_ < 0) return;
  // The lock file is removed while still held, then closed, so the slot is gone entirely.
  RemoveQuietly(PathOf(kLockSuffix));
  ::close(lock_fd_);
  lock_fd_ = -1;
}

bool AutosaveSlot::Adopt(const LostAutosave& lost) {
  // The lost slot's lock is taken first, so when that fails this slot is left untouched.
  const int fd = TryLock(SlotPath(folder_, lost.id, kLockSuffix), true);
  if (fd < 0) return false;
  // Only then do this slot's own files and lock go. The adopted name file is already on disk, so
  // Write skips it while the name is unchanged.
  RemoveAll();
  id_ = lost.id;
  lock_fd_ = fd;
  name_written_ = lost.old_name;
  return true;
}

}  // namespace velmora
