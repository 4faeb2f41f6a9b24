/*
 * Decides where the program's data, settings and state live, from the executable's folder and a
 * few facts about the machine. ForExecutable normalises the folder, looks for
 * <prefix>/share/velmora and, given an Environment, picks either the portable layout (everything
 * beside the executable) or the installed one (data under share, settings and state under the XDG
 * folders). SystemEnvironment gathers those facts from access(2), the XDG variables and the home
 * folder, which the helpers resolve with the XDG fallback.
 */
#include "files/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProgramFolder = "velmora";

// "/usr/bin/" and "/usr/bin" name the same folder; parent_path() must see the second form.
fs::path WithoutTrailingSeparator(const std::string& folder) {
  // Example: "/opt/v/bin/" stays "/opt/v/bin/" with an empty filename, so it becomes "/opt/v/bin",
  // whose parent is "/opt/v"; "/" is left alone because it is its own root path.
  fs::path p = fs::path(folder).lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // No $HOME (a service, a cleared environment): the password database still knows it.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when there is no fixed limit, and a fixed buffer is used then.
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with found null when the user has no entry, so both are checked.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  // Nowhere else to keep settings; they then last as long as the temporary folder does.
  return "/tmp";
}

// The XDG rule: a relative value is invalid and is ignored.
std::string XdgFolder(const char* value, const std::string& home, const char* default_below_home) {
  // Example: XDG_CONFIG_HOME="cfg" is relative and ignored, giving home + "/.config", the same as
  // when it is unset (null).
  if (value != nullptr && value[0] == '/') return value;
  return (fs::path(home) / default_below_home).string();
}

}  // namespace

// The empty-state fallback reads settings_folder_, which is already set because it is declared
// before state_folder_; the moved-from parameter would be empty.
AppPaths::AppPaths(std::string data_folder, std::string settings_folder, std::string state_folder)
    : data_folder_(std::move(data_folder)),
      settings_folder_(std::move(settings_folder)),
      state_folder_(state_folder.empty() ? settings_folder_ : std::move(state_folder)) {}

AppPaths AppPaths::ForExecutable(const std::string& exe_folder) {
  return ForExecutable(exe_folder, SystemEnvironment(exe_folder));
}

AppPaths AppPaths::ForExecutable(const std::string& exe_folder, const Environment& environment) {
  const fs::path exe = WithoutTrailingSeparator(exe_folder);
  const fs::path installed_data = exe.parent_path() / "share" / kProgramFolder;
  std::error_code ec;
  // An unwritable folder alone makes the layout installed. Otherwise the share folder decides, and
  // a failed is_directory (ec set) gives false, which counts as portable.
  const bool installed = !environment.exe_folder_writable || fs::is_directory(installed_data, ec);
  // Portable: data and settings are the executable folder, and the state folder falls back to it
  // too.
  if (!installed) return AppPaths(exe.string(), exe.string());
  return AppPaths(installed_data.string(),
                  (fs::path(environment.config_home) / kProgramFolder).string(),
                  (fs::path(environment.state_home) / kProgramFolder).string());
}

AppPaths::Environment AppPaths::SystemEnvironment(const std::string& exe_folder) {
  const std::string home = HomeFolder();
  // access(2) checks write permission for the real user ID.
  return {::access(exe_folder.c_str(), W_OK) == 0, ConfigHome(std::getenv("XDG_CONFIG_HOME"), home),
          StateHome(std::getenv("XDG_STATE_HOME"), home)};
}

std::string AppPaths::ConfigHome(const char* xdg_config_home, const std::string& home) {
  return XdgFolder(xdg_config_home, home, ".config");
}

std::string AppPaths::StateHome(const char* xdg_state_home, const std::string& home) {
  return XdgFolder(xdg_state_home, home, ".local/state");
}

std::string AppPaths::DataFolder(std::string_view name) const {
  return (fs::path(data_folder_) / name).string();
}

std::string AppPaths::SettingsFile(std::string_view name) const {
  return (fs::path(settings_folder_) / name).string();
}

}  // namespace velmora
