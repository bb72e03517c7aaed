// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/fit_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

namespace compressor {
namespace {

struct Stop {};

TEST(FitWorkers, DoesEveryPieceOnceOnAWorkerOfItsOwn) {
  for (const std::size_t threads : std::vector<std::size_t>{1, 2, 3, 8}) {
    FitWorkers workers(threads);
    EXPECT_EQ(workers.Count(), threads);
    EXPECT_EQ(RunningFitHelpers(), threads - 1);
    for (const std::size_t pieces : std::vector<std::size_t>{0, 1, 2, 1000}) {
      std::vector<std::atomic<int>> done(pieces);
      std::atomic<bool> badWorker{false};
      std::size_t checks = 0;
      workers.ForEachPiece(
          pieces,
          [&](std::size_t piece, std::size_t worker) {
            ++done[piece];
            badWorker = badWorker || worker >= threads;
          },
          [&] { ++checks; });
      for (std::size_t piece = 0; piece < pieces; ++piece) {
        EXPECT_EQ(done[piece], 1) << threads << " threads, piece " << piece << " of " << pieces;
      }
      EXPECT_FALSE(badWorker);
      EXPECT_LE(checks, pieces + threads);
      if (threads == 1) {
        EXPECT_EQ(checks, pieces);
      }
    }
  }
  EXPECT_EQ(RunningFitHelpers(), 0u);
}

// The helpers are each in a piece when the fit's thread stops the pass, and
// take a while to finish it.
TEST(FitWorkers, AThrowingCheckpointEndsThePassOnceEveryWorkerHasStopped) {
  for (const std::size_t threads : std::vector<std::size_t>{1, 3, 8}) {
    FitWorkers workers(threads);
    std::atomic<int> running{0};
    std::atomic<std::size_t> started{0};
    std::atomic<bool> thrown{false};
    std::size_t checks = 0;
    EXPECT_THROW(workers.ForEachPiece(
                     1000,
                     [&](std::size_t, std::size_t worker) {
                       ++running;
                       ++started;
                       while (worker != 0 && !thrown) {
                         std::this_thread::yield();
                       }
                       if (worker != 0) {
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       }
                       --running;
                     },
                     [&] {
                       // The second check comes before the fit's thread takes
                       // its second piece, or its second block.
                       if (++checks == 2) {
                         thrown = true;
                         throw Stop{};
                       }
                     }),
                 Stop);
    // Nothing runs once ForEachPiece has left, the rest of the pieces were
    // left alone, and the pool takes the next pass as if nothing had happened.
    EXPECT_EQ(running, 0);
    EXPECT_LT(started, 1000u);
    std::atomic<std::size_t> done{0};
    workers.ForEachPiece(50, [&](std::size_t, std::size_t) { ++done; }, {});
    EXPECT_EQ(done, 50u);
  }
  EXPECT_EQ(RunningFitHelpers(), 0u);
}

TEST(FitWorkers, WhatAPieceThrowsOnAnyWorkerLeavesThePass) {
  for (const std::size_t threads : std::vector<std::size_t>{1, 2, 8}) {
    FitWorkers workers(threads);
    for (const std::size_t failing : std::vector<std::size_t>{0, 1, 499}) {
      EXPECT_THROW(workers.ForEachPiece(500,
                                        [&](std::size_t piece, std::size_t) {
                                          if (piece == failing) {
                                            throw std::runtime_error("piece");
                                          }
                                        },
                                        {}),
                   std::runtime_error);
    }
  }
  EXPECT_EQ(RunningFitHelpers(), 0u);
}

}  // namespace
}  // namespace compressor
