// SPDX-License-Identifier: GPL-3.0-or-later
// A real signal sent to tarvex-cli pack while it makes the copy beside OUT:
// the copy goes and OUT is as it was.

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

#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool CopyBeside(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename().string().find(".packing-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

struct Stopped {
  int status;
  std::string err;
};

Stopped PackAndSignal(const std::vector<std::string>& words, const fs::path& watched,
                      const fs::path& err, int signal) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string program = TARVEX_CLI_PATH;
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
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (CopyBeside(watched)) {
      kill(child, signal);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(err)};
}

TEST(InterruptedPack, ASignalLeavesOutAsItWas) {
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const bool outWasEmptyFolder : {false, true}) {
      SCOPED_TRACE(std::to_string(signal) + (outWasEmptyFolder ? " into an empty folder" : ""));
      TemporaryFolder folder;
      const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "base.smc");
      const fs::path project = folder / "MyProject";
      fs::create_directories(project / "ccscript");
      fs::create_directories(project / "assets");
      std::ofstream(project / "Project.snake") << "name: test\n";
      std::ofstream(project / "ccscript" / "a.ccs") << "a: \"@Hello there\" end\n";
      for (int i = 0; i < 3000; ++i) {
        std::ofstream(project / "assets" / (std::to_string(i) + ".bin")) << i;
      }
      const fs::path out = folder / "build" / "MyProject";
      if (outWasEmptyFolder) {
        fs::create_directories(out);
      }
      fs::create_directories(out.parent_path());
      const Stopped stopped =
          PackAndSignal({"pack", "--rom", image.string(), project.string(), out.string()},
                        out.parent_path(), folder / "err.txt", signal);
      EXPECT_EQ(stopped.status, 128 + signal) << stopped.err;
      EXPECT_NE(stopped.err.find("tarvex-cli: Stopped.\n"), std::string::npos) << stopped.err;
      EXPECT_FALSE(CopyBeside(out.parent_path()));
      EXPECT_EQ(fs::exists(out), outWasEmptyFolder);
      if (outWasEmptyFolder) {
        EXPECT_TRUE(fs::is_empty(out));
      }
    }
  }
}

}  // namespace
