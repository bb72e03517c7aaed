// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/signalled_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "gametext/tests/support/temporary_folder.h"

namespace testsupport {

namespace fs = std::filesystem;

// Runs a child process and polls it until a condition of the caller's holds, then signals it and
// collects its status and error text. AnyNamedWith looks for a name in a folder, which can serve
// as such a condition.
SignalledRun RunAndSignalWhen(const std::string& program, const std::vector<std::string>& words,
                              const fs::path& err, int signal, const std::function<bool()>& ready) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The first element is the program's own name, and the null pointer added last ends the list.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  // Zero means the child is still running. If it ends before ready() holds, this call has already
  // collected its status and no signal is sent.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (ready()) {
      kill(child, signal);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(err)};
}

bool AnyNamedWith(const fs::path& folder, const std::string& part) {
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty range, hence false, instead
  // of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename().string().find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace testsupport
