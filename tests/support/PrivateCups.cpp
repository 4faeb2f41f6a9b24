/*
 * Runs a cupsd of its own from a fresh folder under /tmp and lets tests add queues, run CUPS
 * programs against it and collect the PDFs its jobs produce. The constructor saves CUPS_SERVER and
 * calls Start. Start checks for root and the needed programs, writes the configuration files and
 * two backend scripts, and forks the daemon, inside a private mount namespace where that succeeds.
 * It then points CUPS_SERVER and libcups at the folder's socket and waits until the socket accepts
 * connections. Each failing step of Start leaves its reason in skip_reason_. The destructor stops
 * the daemon, restores CUPS_SERVER and deletes the folder, so queues and PDFs last only as long as
 * the object.
 */
#include "PrivateCups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

// The process environment, handed to the daemon and to Command's children. Only Command's children
// see the CUPS_SERVER that Start sets after the fork.
extern char** environ;

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The system's filters and backends; Start links its contents into the fixture's own ServerBin.
constexpr const char* kSystemServerBin = "/usr/lib/cups";
// The model file given to every queue, also used to tell whether cups-pdf is installed.
constexpr const char* kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf's fixed configuration folder, covered by a bind mount of the fixture's etc folder
// inside the daemon's namespace.
constexpr const char* kCupsPdfConfigFolder = "/etc/cups";

// The program's full path from PATH or the system folders, or "".
std::string FindProgram(const std::string& name) {
  std::string folders = getenv("PATH") ? getenv("PATH") : "";
  // The system folders are appended so that programs in sbin, such as cupsd and lpadmin, are found
  // even when PATH lacks them.
  folders += ":/usr/sbin:/usr/bin:/sbin:/bin";
  size_t start = 0;
  // Using `<=` lets the last piece, which ends at the string's end, be tried. Empty pieces such as
  // those from "::" fail end > start and are skipped.
  while (start <= folders.size()) {
    // find returns npos past the last colon, and min clamps it to size so substr takes the tail.
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// mode changes.
void WriteText(const std::string& path, const std::string& text, fs::perms perms) {
  std::ofstream(path) << text;
  fs::permissions(path, perms);
}

// A missing file reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Start polls this until the daemon accepts a connection on its socket.
bool Answers(const std::string& socket_path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most size-1 bytes are copied, so the zeroed last byte of the cleared address stays a
  // terminator.
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// A process's security label; "" where the kernel has none to give (reading fails with EINVAL
// without a security module, which a stream would throw on).
std::string SecurityLabel(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  char text[512];
  const ssize_t size = ::read(fd, text, sizeof text);
  ::close(fd);
  // A failed read (-1) or an empty read gives "". A label longer than 512 bytes is cut.
  return size > 0 ? std::string(text, size_t(size)) : "";
}

// A whole PDF: it ends with its end-of-file marker (trailing white space allowed).
bool EndsLikePdf(const std::string& path) {
  std::string text = ReadText(path);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // For example, "abc%%EOF\n" trims to 8 characters, and its last five match.
  return text.size() >= 5 && text.compare(text.size() - 5, 5, "%%EOF") == 0;
}

}  // namespace

PrivateCups::PrivateCups() {
  // The old value is kept so that the destructor can restore CUPS_SERVER, or unset it if it was
  // absent.
  if (const char* old = getenv("CUPS_SERVER")) {
    had_cups_server_ = true;
    old_cups_server_ = old;
  }
  // A Start that failed after forking leaves a child with pid_ > 0. That child is killed and
  // reaped so no daemon outlives the fixture.
  if (!Start() && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

bool PrivateCups::Start() {
  if (geteuid() != 0) {
    skip_reason_ = "the private print service needs root: cupsd runs the PDF printer as root";
    return false;
  }
  const std::string cupsd = FindProgram("cupsd");
  if (cupsd.empty()) {
    skip_reason_ = "cupsd is not installed (Debian package cups-daemon)";
    return false;
  }
  if (FindProgram("lpadmin").empty()) {
    skip_reason_ = "lpadmin is not installed (Debian package cups-client)";
    return false;
  }
  // Queues use the model file, and the namespaced mode uses the cups-pdf backend, so both must
  // exist.
  if (!fs::exists(kCupsPdfPpd) ||
      !fs::exists(std::string(kSystemServerBin) + "/backend/cups-pdf")) {
    skip_reason_ = "cups-pdf is not installed (Debian package printer-driver-cups-pdf)";
    return false;
  }
  // A short folder name: the socket path must fit a socket address.
  std::string pattern = "/tmp/velmora-cups-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    skip_reason_ = "cannot make a temporary folder";
    return false;
  }
  // Path builds on folder_, so folder_ must be set before any other path is made.
  folder_ = pattern;
  socket_ = Path("cups.sock");
  pdf_folder_ = Path("pdf");
  // Filters and backends run as the user lp: they pass through the folder and write PDFs.
  fs::permissions(folder_, fs::perms(0755));
  for (const char* sub : {"etc", "state", "log", "pdf", "cups-pdf-spool", "bin", "bin/backend"})
    fs::create_directories(Path(sub));
  // Mode 01777 is writable by all with the sticky bit, so backends running as lp and cups-pdf can
  // create files here.
  fs::permissions(pdf_folder_, fs::perms(01777));

  // The system's filters and backends, beside two printers of the fixture's own.
  for (const fs::directory_entry& entry : fs::directory_iterator(kSystemServerBin)) {
    // The backend folder is skipped here and rebuilt link by link below. That way the fixture's
    // scripts sit beside the system's backends without writing into the system folder.
    if (entry.path().filename() != "backend")
      fs::create_symlink(entry.path(), fs::path(Path("bin")) / entry.path().filename());
  }
  for (const fs::directory_entry& entry :
       fs::directory_iterator(std::string(kSystemServerBin) + "/backend"))
    fs::create_symlink(entry.path(), fs::path(Path("bin/backend")) / entry.path().filename());
  // velmora-pdf runs Ghostscript on argument 6, or on standard input, into .job-ID.tmp. It then
  // renames that file to job-ID.pdf, so WaitForPdfs never finds a half-written file with the .pdf
  // extension.
  const fs::perms executable = fs::perms(0755);
  // Called without arguments a backend lists the devices it finds: none here.
  WriteText(Path("bin/backend/velmora-pdf"),
            "#!/bin/sh\n[ $# -eq 0 ] && exit 0\n"
            "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dAutoRotatePages=/PageByPage "
            "-sOutputFile=" +
                pdf_folder_ + "/.job-$1.tmp \"${6:--}\" && mv " + pdf_folder_ + "/.job-$1.tmp " +
                pdf_folder_ + "/job-$1.pdf\n",
            executable);
  // This backend reads at most 100 bytes of the job, prints an ERROR line for the scheduler and
  // exits 1. Every job on the queue therefore fails, and the queue's printer-error-policy decides
  // what follows.
  WriteText(Path("bin/backend/velmora-fail"),
            "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nhead -c 100 \"${6:-/dev/stdin}\" >/dev/null\n"
            "echo 'ERROR: The printer jammed' >&2\nexit 1\n",
            executable);

  const fs::perms config = fs::perms(0644);
  // The daemon listens only on the fixture's socket, with browsing and the web interface off. The
  // default policy allows every operation without authentication, so lpadmin and test jobs need no
  // credentials.
  WriteText(Path("etc/cupsd.conf"),
            "Listen " + socket_ +
                "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n",
            config);
  // Every folder and log that cupsd uses points inside the fixture. LogTail reads error_log and
  // PageLog reads page_log.
  WriteText(Path("etc/cups-files.conf"),
            "ServerRoot " + Path("etc") + "\nServerBin " + Path("bin") + "\nRequestRoot " +
                Path("spool") + "\nCacheDir " + Path("cache") + "\nStateDir " + Path("state") +
                "\nErrorLog " + Path("log/error_log") + "\nAccessLog " + Path("log/access_log") +
                "\nPageLog " + Path("log/page_log") + "\nPrintcap " + Path("state/printcap") +
                "\nServerKeychain " + Path("etc/ssl") + "\n",
            config);
  // cups-pdf reads this file only from /etc/cups, so it takes effect only when the bind mount
  // succeeded.
  WriteText(Path("etc/cups-pdf.conf"),
            "Out " + pdf_folder_ + "\nAnonDirName " + pdf_folder_ + "\nSpool " +
                Path("cups-pdf-spool") + "\nLog " + Path("log") + "\nGrp root\n",
            config);

  // Everything the child needs is made before fork: it may only make system calls.
  const std::string etc = Path("etc"), conf = Path("etc/cupsd.conf");
  const std::string files = Path("etc/cups-files.conf");
  const std::string out = Path("log/cupsd.out");
  // The argv pointers refer to strings that stay alive in the parent and are copied into the child
  // by fork. The -f flag keeps cupsd in the foreground, so pid_ is the daemon itself and can be
  // waited on.
  std::vector<char*> argv = {const_cast<char*>(cupsd.c_str()),
                             const_cast<char*>("-f"),
                             const_cast<char*>("-c"),
                             const_cast<char*>(conf.c_str()),
                             const_cast<char*>("-s"),
                             const_cast<char*>(files.c_str()),
                             nullptr};
  // Because of O_CLOEXEC, only the dup2 copies in the child, which lose that flag, reach cupsd.
  const int log_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // This one-byte pipe lets the child tell the parent whether confinement worked. CLOEXEC closes
  // the child's end at execve.
  int report[2];
  if (log_fd < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    skip_reason_ = "cannot open the daemon's log";
    return false;
  }
  pid_ = ::fork();
  // In the child, a new mount namespace is made and every mount is marked private so the bind
  // mount does not spread to the host's mounts. The child then binds etc over /etc/cups, reports
  // the outcome, sends its output to the log and execs cupsd. _exit(127) runs only when execve
  // fails.
  if (pid_ == 0) {
    // Only the daemon and its printers see the fixture's folder as /etc/cups.
    const bool confined =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount(etc.c_str(), kCupsPdfConfigFolder, nullptr, MS_BIND, nullptr) == 0;
    // 'f' means some confinement step failed. The daemon still starts, and AddPdfQueue then picks
    // the Ghostscript backend.
    const char mode = confined ? 'n' : 'f';
    (void)!::write(report[1], &mode, 1);
    ::dup2(log_fd, STDOUT_FILENO);
    ::dup2(log_fd, STDERR_FILENO);
    ::execve(argv[0], argv.data(), environ);
    ::_exit(127);
  }
  ::close(log_fd);
  ::close(report[1]);
  char mode = 0;
  // The parent has closed its own write end, so a child that dies before writing makes read return
  // 0 instead of blocking. A failed fork (pid_ -1) skips the read.
  const bool reported = pid_ > 0 && ::read(report[0], &mode, 1) == 1;
  ::close(report[0]);
  if (!reported) {
    skip_reason_ = "cannot start cupsd";
    return false;
  }
  namespaced_ = mode == 'n';
  // This is set only after the fork, so cupsd runs with the old environment; programs started
  // later inherit the new value.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  cupsSetServer(nullptr);  // libcups keeps the server it found first; read it again

  // The loop polls every 50 ms for up to 20 s. A daemon that exits during the wait is reaped, and
  // its log tail becomes the skip reason.
  const Clock::time_point deadline = Clock::now() + 20s;
  while (!Answers(socket_)) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is already reaped, so pid_ is cleared to keep the constructor and destructor
      // from signalling that process id.
      pid_ = -1;
      skip_reason_ = "cupsd cannot run here: " + LogTail();
      return false;
    }
    if (Clock::now() > deadline) {
      skip_reason_ = "cupsd does not answer: " + LogTail();
      return false;
    }
    std::this_thread::sleep_for(50ms);
  }
  // Where AppArmor enforces the system's profile for cupsd, the daemon and cups-pdf may only
  // use the system's print folders, so jobs here would fail.
  const std::string id = std::to_string(pid_);
  // The AppArmor-specific file is tried first, and the generic attr/current is the fallback.
  std::string label = SecurityLabel("/proc/" + id + "/attr/apparmor/current");
  if (label.empty()) label = SecurityLabel("/proc/" + id + "/attr/current");
  // A profile label that names cupsd and says enforce fails the start. The constructor then kills
  // the daemon.
  if (label.find("cupsd") != std::string::npos && label.find("enforce") != std::string::npos) {
    skip_reason_ = "AppArmor confines cupsd to the system's print folders (" + label + ")";
    return false;
  }
  return true;
}

// The daemon gets SIGTERM and is polled every 20 ms for 10 s, then killed and reaped if it still
// runs.
PrivateCups::~PrivateCups() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const Clock::time_point deadline = Clock::now() + 10s;
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
  }
  // CUPS_SERVER is put back as the constructor found it, and libcups is made to read it again.
  if (had_cups_server_)
    setenv("CUPS_SERVER", old_cups_server_.c_str(), 1);
  else
    unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Finds the program on PATH and runs it with words as argv. words[0] stays as given, and words
// must not be empty because at() throws. Standard output and error both go to log/command.out,
// which each call truncates.
bool PrivateCups::Command(const std::vector<std::string>& words, std::string* output) const {
  const std::string program = FindProgram(words.at(0));
  // output is reset first, so the caller sees either the missing-program message or what this run
  // wrote.
  if (output) *output = program.empty() ? words[0] + " is not installed" : "";
  if (program.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const std::string out = Path("log/command.out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The dup2 action runs after the open, so standard error shares the file just opened.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = -1;
  int status = -1;
  // posix_spawn returns an error number instead of setting errno, hence strerror(error).
  const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    if (output) *output = words[0] + ": " + std::strerror(error);
    return false;
  }
  ::waitpid(child, &status, 0);
  if (output) *output = ReadText(out);
  // A child ended by a signal counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PrivateCups::AddQueue(const std::vector<std::string>& words) const {
  std::string output;
  // Returns "" on success, otherwise lpadmin's own output after a prefix.
  return Command(words, &output) ? "" : "lpadmin failed: " + output;
}

std::string PrivateCups::AddPdfQueue(const std::string& name) {
  // With the namespace the real cups-pdf backend is used; without it the velmora-pdf script is
  // used, which needs gs. The -E flag enables the queue and lets it accept jobs.
  if (!namespaced_ && FindProgram("gs").empty())
    return "Ghostscript is not installed (Debian package ghostscript)";
  return AddQueue({"lpadmin", "-p", name, "-E", "-v", namespaced_ ? "cups-pdf:/" : "velmora-pdf:/",
                   "-P", kCupsPdfPpd});
}

std::string PrivateCups::AddFailingQueue(const std::string& name, const std::string& error_policy) {
  return AddQueue({"lpadmin", "-p", name, "-E", "-v", "velmora-fail:/", "-P", kCupsPdfPpd, "-o",
                   "printer-error-policy=" + error_policy});
}

// A PDF counts as complete only when two scans 100 ms apart see the same size and the file ends
// with %%EOF, so the first scan never reports anything. For example, job-3.pdf at 0, then 5120,
// then 5120 bytes ending with %%EOF is reported on the third scan. The function returns sorted
// paths once at least count are complete, or whatever is complete at the deadline.
std::vector<std::string> PrivateCups::WaitForPdfs(size_t count,
                                                  std::chrono::milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::map<std::string, std::uintmax_t> last_size;
  while (true) {
    std::vector<std::string> complete;
    std::error_code ec;
    // With ec, a missing folder gives an empty scan instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(pdf_folder_, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".pdf") continue;
      const std::string path = entry.path().string();
      const std::uintmax_t size = entry.file_size(ec);
      // Still being written while it grows.
      const auto seen = last_size.find(path);
      if (seen != last_size.end() && seen->second == size && EndsLikePdf(path))
        complete.push_back(path);
      last_size[path] = size;
    }
    if (complete.size() >= count || Clock::now() > deadline) {
      std::sort(complete.begin(), complete.end());
      return complete;
    }
    std::this_thread::sleep_for(100ms);
  }
}

std::string PrivateCups::PageLog() const { return ReadText(Path("log/page_log")); }

std::string PrivateCups::LogTail() const {
  std::string text = ReadText(Path("log/cupsd.out")) + ReadText(Path("log/error_log"));
  // For example, 2600 bytes of log keep the last 2000, from offset 600.
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace velmora::testing
