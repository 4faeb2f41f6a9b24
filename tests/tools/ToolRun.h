#pragma once

// Runs the built velmora-tool as a separate process in a temporary folder of its own, keeping
// what it printed, for the tests of its steps.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::testing {

class ToolRun : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `velmora-tool COMMAND` with the words; returns the exit code, stdout in out_ and
  // stderr in err_.
  int Run(const std::string& tool_command, const std::vector<std::string>& words) {
    std::string command = std::string("'") + VELMORA_TOOL + "' " + tool_command;
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >'" + File("stdout") + "' 2>'" + File("stderr") + "'";
    const int status = std::system(command.c_str());
    out_ = Slurp(File("stdout"));
    err_ = Slurp(File("stderr"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Apply(const std::vector<std::string>& words) { return Run("apply", words); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("velmora_tool_" + std::to_string(getpid()));
  std::string out_, err_;
};

}  // namespace velmora::testing
