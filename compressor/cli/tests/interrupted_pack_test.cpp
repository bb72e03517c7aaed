// SPDX-License-Identifier: GPL-3.0-or-later
// A real signal sent to tarvex-cli pack while it makes the copy beside OUT:
// the copy goes and OUT is as it was.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gametext/tests/support/signalled_run.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;

// Holds the one case in which pack is stopped midway, run for two signals and for an OUT that is
// absent or an empty folder. CopyBeside serves twice: RunAndSignalWhen uses it to tell when the
// working copy has appeared next to OUT, and the test then uses it to see that the copy is gone.
// Each pass starts from a fresh folder, so nothing left by one signal can hide a failure of the
// next.
bool CopyBeside(const fs::path& folder) {
  return testsupport::AnyNamedWith(folder, ".packing-");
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
      // Many small files keep the copying going long enough for the signal to arrive before pack
      // is done.
      for (int i = 0; i < 3000; ++i) {
        std::ofstream(project / "assets" / (std::to_string(i) + ".bin")) << i;
      }
      const fs::path out = folder / "build" / "MyProject";
      if (outWasEmptyFolder) {
        fs::create_directories(out);
      }
      // Where OUT is to be absent, this makes only its parent, the folder CopyBeside watches.
      fs::create_directories(out.parent_path());
      const testsupport::SignalledRun stopped = testsupport::RunAndSignalWhen(
          TARVEX_CLI_PATH, {"pack", "--rom", image.string(), project.string(), out.string()},
          folder / "err.txt", signal, [&] { return CopyBeside(out.parent_path()); });
      // 128 plus the signal's number, so 130 for SIGINT and 143 for SIGTERM.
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
