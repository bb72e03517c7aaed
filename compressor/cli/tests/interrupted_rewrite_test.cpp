// SPDX-License-Identifier: GPL-3.0-or-later
// A real signal sent to tarvex-cli while it writes modules beside: what it
// wrote beside goes, and it says what it replaced.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gametext/tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;

constexpr std::string_view kOldText = "m: \"Hello there, how are you today\" end\n";

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool AnyBeside(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".ccs.new-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

struct Stopped {
  int status;
  std::string err;
};

// Starts `compress --ccs --in-place` on `modules`, sends `signal` once the
// first file stands beside a module, and waits for the program.
Stopped CompressAndSignal(const fs::path& modules, const fs::path& err, int signal) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string program = TARVEX_CLI_PATH;
  const std::string folder = modules.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("compress"),
                          const_cast<char*>("--ccs"),         const_cast<char*>("--in-place"),
                          const_cast<char*>(folder.c_str()),  nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (AnyBeside(modules)) {
      kill(child, signal);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(err)};
}

TEST(InterruptedRewrite, ASignalRemovesWhatWasWrittenBesideAndSaysSo) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TemporaryFolder folder;
    const fs::path modules = folder / "modules";
    fs::create_directories(modules);
    for (int i = 0; i < 3000; ++i) {
      std::ofstream(modules / ("m" + std::to_string(i) + ".ccs"), std::ios::binary) << kOldText;
    }
    const Stopped stopped = CompressAndSignal(modules, folder / "err.txt", signal);
    EXPECT_EQ(stopped.status, 128 + signal);
    EXPECT_FALSE(AnyBeside(modules));
    EXPECT_EQ(std::distance(fs::directory_iterator(modules), fs::directory_iterator()), 3000);
    if (stopped.err.starts_with("tarvex-cli: Stopped: nothing was replaced")) {
      for (const fs::directory_entry& entry : fs::directory_iterator(modules)) {
        EXPECT_EQ(ReadText(entry.path()), kOldText);
      }
    } else {
      EXPECT_TRUE(stopped.err.starts_with("tarvex-cli: Stopped while replacing: ")) << stopped.err;
    }
  }
}

}  // namespace
