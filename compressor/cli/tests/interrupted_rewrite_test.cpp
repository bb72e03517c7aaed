// SPDX-License-Identifier: GPL-3.0-or-later
// A real signal sent to tarvex-cli while it writes modules beside: what it
// wrote beside goes, and it says what it replaced.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gametext/tests/support/signalled_run.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::TemporaryFolder;

constexpr std::string_view kOldText = "m: \"Hello there, how are you today\" end\n";

bool AnyBeside(const fs::path& folder) {
  return testsupport::AnyNamedWith(folder, ".ccs.new-");
}

// Runs `compress --ccs --in-place` on `modules`, sending `signal` once the
// first file stands beside a module.
testsupport::SignalledRun CompressAndSignal(const fs::path& modules, const fs::path& err,
                                            int signal) {
  return testsupport::RunAndSignalWhen(TARVEX_CLI_PATH,
                                       {"compress", "--ccs", "--in-place", modules.string()}, err,
                                       signal, [&] { return AnyBeside(modules); });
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
    const testsupport::SignalledRun stopped =
        CompressAndSignal(modules, folder / "err.txt", signal);
    EXPECT_EQ(stopped.status, 128 + signal);
    EXPECT_FALSE(AnyBeside(modules));
    EXPECT_EQ(std::distance(fs::directory_iterator(modules), fs::directory_iterator()), 3000);
    if (stopped.err.starts_with("tarvex-cli: Stopped: nothing was replaced")) {
      for (const fs::directory_entry& entry : fs::directory_iterator(modules)) {
        EXPECT_EQ(ReadTextFile(entry.path()), kOldText);
      }
    } else {
      EXPECT_TRUE(stopped.err.starts_with("tarvex-cli: Stopped while replacing: ")) << stopped.err;
    }
  }
}

}  // namespace
