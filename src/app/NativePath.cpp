#include "app/NativePath.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

namespace fs = std::filesystem;

// The one entry of `folder` whose name shows as `shown`, else nothing.
std::string SingleEntryShownAs(const fs::path& folder, const QString& shown) {
  std::error_code ec;
  std::string found;
  int matches = 0;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (QFile::decodeName(QByteArray::fromStdString(name)) == shown && ++matches == 1) {
      found = name;
    }
  }
  return matches == 1 ? found : std::string();
}

}  // namespace

std::string NativePath(const QString& path) {
  const std::string encoded = QFile::encodeName(path).toStdString();
  std::error_code ec;
  if (encoded.empty() || fs::exists(fs::symlink_status(encoded, ec))) return encoded;
  // Walk the components, replacing those that do not exist by the entry they stand for.
  fs::path resolved;
  bool changed = false;
  for (const fs::path& part : fs::path(encoded)) {
    const fs::path next = resolved / part;
    if (part == "/" || fs::exists(fs::symlink_status(next, ec))) {
      resolved = next;
      continue;
    }
    const std::string entry = SingleEntryShownAs(resolved, QFile::decodeName(part.c_str()));
    if (entry.empty()) return encoded;  // a new file, or names that cannot be told apart
    resolved /= entry;
    changed = true;
  }
  return changed ? resolved.string() : encoded;
}

}  // namespace velmora
