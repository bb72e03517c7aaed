// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/background_fit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "compressor/fit/free_slots.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace scriptjobs {
namespace {

// With many lines, a fit long enough that a test cancels it while it runs
// even on a slow machine.
compressor::FitRequest Request(int lines = 400) {
  compressor::FitRequest request;
  request.table = testsupport::SmcImageBuilder().ExpectedTable();
  for (std::size_t index = 10; index < gametext::kCompressionTableSize; ++index) {
    request.freeSlots.push_back({index, request.table[index].size()});
  }
  for (int line = 0; line < lines; ++line) {
    request.runs.push_back("Would you like to save your game, Ness? Line " +
                           std::to_string(line % 37) + " of the town of Onett.");
  }
  return request;
}

TEST(BackgroundFit, GivesWhatTheFitGivesOnTheCallersThread) {
  const compressor::FitRequest request = Request();
  const compressor::FitResult expected = compressor::FitDictionary(request);
  BackgroundFit fit(request);
  FitOutcome outcome = fit.TakeOutcome();
  ASSERT_TRUE(std::holds_alternative<compressor::FitResult>(outcome));
  const auto& result = std::get<compressor::FitResult>(outcome);
  EXPECT_EQ(result.table, expected.table);
  EXPECT_EQ(result.after, expected.after);
  EXPECT_TRUE(fit.IsDone());
  EXPECT_TRUE(fit.LatestProgress().has_value());
}

TEST(BackgroundFit, CancelledItGivesNoTable) {
  BackgroundFit fit(Request(20000));
  fit.Cancel();
  EXPECT_TRUE(std::holds_alternative<compressor::FitCancelled>(fit.TakeOutcome()));
}

TEST(BackgroundFit, AFitThatFailsThrowsToItsCaller) {
  BackgroundFit fit(Request(), [](const auto&, const auto&, const auto&) -> FitOutcome {
    throw std::bad_alloc();
  });
  EXPECT_THROW(fit.TakeOutcome(), std::bad_alloc);
  EXPECT_TRUE(fit.IsDone());
}

TEST(BackgroundFit, GoingAwayWhileItRunsCancelsIt) {
  // A fit that runs until it is told to stop, with a bound so that a destructor
  // that never cancels ends the test instead of hanging it. What it saw lives
  // on after the object, so it can be checked once the object is gone.
  const auto sawCancel = std::make_shared<std::atomic<bool>>(false);
  const auto waitForCancel = [sawCancel](const compressor::FitRequest&,
                                         const std::function<bool()>& shouldStop,
                                         const auto&) -> FitOutcome {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < giveUp) {
      if (shouldStop()) {
        sawCancel->store(true);
        return compressor::FitCancelled{};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return compressor::FitCancelled{};
  };
  {
    // Also must not touch freed memory on the way out (the sanitizers watch).
    const BackgroundFit fit(Request(), waitForCancel);
  }
  EXPECT_TRUE(sawCancel->load());
}

}  // namespace
}  // namespace scriptjobs
