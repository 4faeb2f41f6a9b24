#include "imageio/IsolatedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "graphics/Error.h"

namespace velmora {

namespace {

// AddressSanitizer reserves terabytes of address space, so an address-space limit would stop
// every child at once; sanitizer builds rely on the time limits and the sanitizer's own checks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressLimitWorks = false;
#else
constexpr bool kAddressLimitWorks = true;
#endif
#else
constexpr bool kAddressLimitWorks = true;
#endif

// Result tags at the start of the child's output.
constexpr char kDone = 'O';
constexpr char kRefused = 'E';

void SetLimit(int resource, rlim_t soft, rlim_t hard) noexcept {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

bool WriteAll(int fd, const char* data, size_t n) noexcept {
  while (n > 0) {
    const ssize_t written = write(fd, data, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    n -= size_t(written);
  }
  return true;
}

// The address space the process has mapped (inherited by a child), or 0 when unknown.
uint64_t MappedBytes() noexcept {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[64] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  uint64_t pages = 0;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    pages = pages * 10 + uint64_t(text[i] - '0');
  }
  return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunChild(int out_fd, const std::function<std::string()>& work,
                           const IsolationLimits& limits) {
  // Only the output pipe stays open: a sibling child must not hold our pipe's write end (its
  // reader would wait for that child too), and the work has no business with other files.
  if (out_fd > 3) close_range(3, unsigned(out_fd - 1), 0);
  close_range(unsigned(out_fd + 1), ~0U, 0);
  SetLimit(RLIMIT_CORE, 0, 0);
  SetLimit(RLIMIT_CPU, rlim_t(limits.cpu_seconds), rlim_t(limits.cpu_seconds + 1));
  // The child starts with the parent's whole address space (a window holding gigabytes of
  // layers), so the limit is what the work may add to it.
  const uint64_t mapped = MappedBytes();
  if (kAddressLimitWorks && limits.memory_bytes > 0 && mapped > 0) {
    SetLimit(RLIMIT_AS, mapped + limits.memory_bytes, mapped + limits.memory_bytes);
  }
  char tag = kDone;
  std::string payload;
  try {
    payload = work();
  } catch (const Error& e) {
    tag = kRefused;
    payload = e.what();
  } catch (...) {
    _exit(2);
  }
  const bool sent = WriteAll(out_fd, &tag, 1) && WriteAll(out_fd, payload.data(), payload.size());
  _exit(sent ? 0 : 3);
}

enum class Outcome { kEnded, kTimedOut, kTooLarge };

// Everything the child writes until it closes the pipe, the deadline passes or the output
// exceeds `max_bytes`.
Outcome ReadOutput(int fd, std::chrono::steady_clock::time_point deadline, size_t max_bytes,
                   std::string& out) {
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Outcome::kTimedOut;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Outcome::kTimedOut;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Outcome::kEnded;
    out.append(buffer, size_t(n));
    if (out.size() > max_bytes) return Outcome::kTooLarge;
  }
}

int WaitFor(pid_t pid) noexcept {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

std::string RunIsolated(const std::function<std::string()>& work, const IsolationLimits& limits,
                        const std::string& name, const std::string& failure_reason) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw Error(name + ": cannot start its reader");
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wall_milliseconds);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    throw Error(name + ": cannot start its reader");
  }
  if (pid == 0) RunChild(fds[1], work, limits);
  close(fds[1]);
  std::string out;
  Outcome outcome;
  try {
    outcome = ReadOutput(fds[0], deadline, limits.max_output + 1, out);
  } catch (...) {  // out of memory for the output
    outcome = Outcome::kTooLarge;
  }
  close(fds[0]);
  if (outcome != Outcome::kEnded) kill(pid, SIGKILL);
  const int status = WaitFor(pid);
  const bool out_of_time = outcome == Outcome::kTimedOut ||
                           (status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU);
  if (out_of_time) throw Error(name + ": takes too long to read");
  if (outcome == Outcome::kTooLarge) throw Error(name + ": too large");
  // A lost status (someone else reaped the child) still leaves a complete answer usable.
  const bool ended_well = status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!ended_well || out.empty()) throw Error(name + ": " + failure_reason);
  if (out[0] == kRefused) throw Error(out.substr(1));
  if (out[0] != kDone) throw Error(name + ": " + failure_reason);
  return out.substr(1);
}

}  // namespace velmora
