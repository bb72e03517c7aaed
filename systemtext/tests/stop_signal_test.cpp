// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/stop_signal.h"

#include <gtest/gtest.h>

#include <csignal>

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace systemtext {
namespace {

// Checks that a stop is noted only while a CaughtStop lives and that the earlier signal handling
// is back once it is gone. On POSIX the signals are really raised in the test process; on Windows
// the events go straight to TakeConsoleEvent.
TEST(CaughtStop, ExitStatusIsAsAShellGivesForTheSignal) {
  EXPECT_EQ(CaughtStop::ExitStatus(SIGINT), 130);
  EXPECT_EQ(CaughtStop::ExitStatus(SIGTERM), 143);
}

#ifdef _WIN32
TEST(CaughtStop, CtrlCAndCtrlBreakAreNotedOnlyWhileCaught) {
  EXPECT_FALSE(TakeConsoleEvent(CTRL_C_EVENT));
  for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    // A new object for each event: its constructor sets the number back to 0, so the second pass
    // cannot read the first one's SIGINT.
    CaughtStop stop;
    EXPECT_EQ(CaughtStop::Caught(), 0);
    EXPECT_TRUE(TakeConsoleEvent(event));
    EXPECT_EQ(CaughtStop::Caught(), SIGINT);
  }
  EXPECT_FALSE(TakeConsoleEvent(CTRL_BREAK_EVENT));
}
#else
bool HandledByDefault(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler == SIG_DFL;
}

TEST(CaughtStop, ASignalIsNotedWhileCaughtAndEndsTheProgramAgainAfter) {
  for (const int signal : {SIGINT, SIGTERM}) {
    ASSERT_TRUE(HandledByDefault(signal));
    {
      CaughtStop stop;
      EXPECT_EQ(CaughtStop::Caught(), 0);
      // raise returns after the handler has run, so Caught can be asked at once.
      ASSERT_EQ(std::raise(signal), 0);
      EXPECT_EQ(CaughtStop::Caught(), signal);
    }
    EXPECT_TRUE(HandledByDefault(signal));
  }
}

TEST(CaughtStop, ASignalIgnoredFromTheStartStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
  {
    CaughtStop stop;
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_EQ(CaughtStop::Caught(), 0);
  }
  struct sigaction after {};
  // One call puts back what was there before the test and reads what the destructor left.
  sigaction(SIGINT, &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}
#endif

}  // namespace
}  // namespace systemtext
