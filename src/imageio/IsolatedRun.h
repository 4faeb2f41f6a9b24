#pragma once

// Runs work on untrusted input in a child process, for old C libraries that may crash, loop or
// take all memory on a hostile file: whatever happens there, this process gets either the
// child's output or an Error.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

struct IsolationLimits {
  int cpu_seconds = 5;            // processor time of the child (RLIMIT_CPU)
  int wall_milliseconds = 10000;  // from the fork to the end of its output
  // Address space the child may map beyond what it inherits (RLIMIT_AS); 0: no limit.
  uint64_t memory_bytes = 1 << 30;
  size_t max_output = 64 << 20;  // more output than this is an error
};

// Calls work() in a forked child and returns what it returned. An Error the work throws comes
// back with its message; a crash, a signal, running past a limit or an output larger than
// max_output throws Error "<name>: <failure_reason>" (with "takes too long to read" or "too
// large" where that is what happened). Safe to call from any thread: the child runs only the
// work and then _exit()s.
std::string RunIsolated(const std::function<std::string()>& work, const IsolationLimits& limits,
                        const std::string& name, const std::string& failure_reason);

}  // namespace velmora
