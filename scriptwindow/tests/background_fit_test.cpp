// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/background_fit.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "compressor/fit/free_slots.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace scriptwindow {
namespace {

// With many lines, a fit long enough that a test cancels it while it runs
// even on a slow machine.
compressor::FitRequest Request(int lines = 400) {
  // Lines are built from a fixed pattern with no randomness, so two requests of the same length
  // are equal.
  compressor::FitRequest request;
  request.table = testsupport::SmcImageBuilder().ExpectedTable();
  // Entries below 10 are not offered, and each free slot is as large as the text it holds now.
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
  // One request serves both fits, so a difference can come only from running in the background.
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
  // With 20000 lines the cancel arrives while the fit runs; a finished fit would hand over a
  // result instead.
  fit.Cancel();
  EXPECT_TRUE(std::holds_alternative<compressor::FitCancelled>(fit.TakeOutcome()));
}

TEST(BackgroundFit, AFitThatFailsThrowsToItsCaller) {
  // The exception starts inside the background fit and has to come out of TakeOutcome with its
  // type kept.
  BackgroundFit fit(Request(), [](const auto&, const auto&, const auto&) -> FitOutcome {
    throw std::bad_alloc();
  });
  EXPECT_THROW(fit.TakeOutcome(), std::bad_alloc);
  EXPECT_TRUE(fit.IsDone());
}

TEST(BackgroundFit, GoingAwayWhileItRunsCancelsIt) {
  // Must end promptly and without touching freed memory (the sanitizers watch).
  const BackgroundFit fit(Request(20000));
}

}  // namespace
}  // namespace scriptwindow
