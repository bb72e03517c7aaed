// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "compressor/fit/dictionary_fit.h"

namespace scriptwindow {

// One fit running on a thread of its own, so that the window stays live. The
// window polls it: where the fit is, and whether it is done. Destroying a
// run that has not ended cancels it and waits for its thread.
class FitRun {
 public:
  using Outcome = std::variant<compressor::FitResult, compressor::FitCancelled>;

  explicit FitRun(compressor::FitRequest request);
  FitRun(const FitRun&) = delete;
  FitRun& operator=(const FitRun&) = delete;
  ~FitRun();

  const compressor::FitRequest& Request() const { return request_; }

  // The last progress the fit reported; nothing before its first.
  std::optional<compressor::FitProgress> Progress() const;
  bool IsDone() const { return done_.load(); }

  // Stops the fit and waits for its thread; whatever it found is dropped.
  void Cancel();

  // Once done: what the fit gave. Rethrows what the fit threw (it runs out
  // of memory on a script too large for the machine).
  Outcome TakeOutcome();

 private:
  void Run();

  compressor::FitRequest request_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;  // guards progress_, outcome_ and failure_
  std::optional<compressor::FitProgress> progress_;
  std::optional<Outcome> outcome_;
  std::exception_ptr failure_;
  std::thread thread_;  // last, so that it starts once the rest is ready
};

}  // namespace scriptwindow
