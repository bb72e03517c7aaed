// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "compressor/fit/dictionary_fit.h"

namespace scriptjobs {

using FitOutcome = std::variant<compressor::FitResult, compressor::FitCancelled>;

// A fit on a thread of its own, so that a window stays live while it runs:
// the window asks for the latest progress whenever it repaints and for the
// outcome once it is done, and may cancel it at any time. Nothing the fit
// does reaches the window but through these calls.
class BackgroundFit {
 public:
  // The fit to run: compressor::FitDictionaryUnlessCancelled, or in a test
  // one that fails.
  using Fit = std::function<FitOutcome(const compressor::FitRequest&, const std::function<bool()>&,
                                       const std::function<void(const compressor::FitProgress&)>&)>;

  explicit BackgroundFit(compressor::FitRequest request,
                         Fit fit = compressor::FitDictionaryUnlessCancelled);
  BackgroundFit(const BackgroundFit&) = delete;
  BackgroundFit& operator=(const BackgroundFit&) = delete;
  // Cancels a fit still running and waits for its thread.
  ~BackgroundFit();

  // Asks the fit to stop; it returns FitCancelled within a few checks.
  void Cancel() { cancelled_.store(true); }

  // The last progress the fit reported, if any.
  std::optional<compressor::FitProgress> LatestProgress() const;

  bool IsDone() const;

  // Waits for the fit to end and gives its outcome; once only. A fit that
  // failed throws what it threw.
  FitOutcome TakeOutcome();

 private:
  void Run();

  const compressor::FitRequest request_;
  const Fit fit_;
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::optional<compressor::FitProgress> progress_;
  std::optional<FitOutcome> outcome_;
  std::exception_ptr failure_;
  bool finished_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace scriptjobs
