// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ostream>
#include <string>

#include "gametext/tests/support/temporary_folder.h"

namespace {

TEST(StandardOutput, WritesEveryByteInOrder) {
  testsupport::TemporaryFolder folder;
  const auto file = folder / "out";
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(descriptor, 0);
  std::string expected;
  {
    systemtext::StandardOutput output(descriptor);
    std::ostream out(&output);
    for (int piece = 0; piece < 40; ++piece) {
      // Small pieces collect in the block, large ones pass it.
      const std::string bytes(static_cast<std::size_t>(piece * piece * 97),
                              static_cast<char>('a' + piece % 26));
      out << bytes << '\n';
      expected += bytes + '\n';
    }
    out.flush();
    EXPECT_EQ(output.Failure(), 0);
    EXPECT_TRUE(out.good());
  }
  close(descriptor);
  const auto written = testsupport::ReadWholeFile(file);
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

#ifdef __linux__
TEST(StandardOutput, AFullDiskIsKeptAsTheFailure) {
  const int descriptor = open("/dev/full", O_WRONLY);
  ASSERT_GE(descriptor, 0);
  systemtext::StandardOutput output(descriptor);
  std::ostream out(&output);
  out << "a line\n";
  EXPECT_EQ(output.Failure(), 0);  // still in the block
  out.flush();
  EXPECT_EQ(output.Failure(), ENOSPC);
  EXPECT_FALSE(out.good());
  close(descriptor);
}
#endif

// With SIGPIPE ignored, as some shells and services leave it, a write to a
// pipe nobody reads fails instead of ending the program.
TEST(StandardOutput, AClosedPipeIsKeptAsTheFailure) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const auto before = std::signal(SIGPIPE, SIG_IGN);
  {
    systemtext::StandardOutput output(ends[1]);
    std::ostream out(&output);
    out << std::string(200000, 'x');
    out.flush();
    EXPECT_EQ(output.Failure(), EPIPE);
  }
  std::signal(SIGPIPE, before);
  close(ends[1]);
}

}  // namespace
