// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/fit_run.h"

#include <utility>

namespace scriptwindow {

// Runs a fit on its own thread, started by the constructor and joined by Cancel, TakeOutcome or
// the destructor. Progress and result cross over under mutex_; cancelled_ and done_ are atomic, so
// the fit can ask after a cancel and the window after the end without the lock.
FitRun::FitRun(compressor::FitRequest request)
    : request_(std::move(request)), thread_([this] { Run(); }) {}

FitRun::~FitRun() {
  Cancel();
}

void FitRun::Run() {
  try {
    Outcome outcome = compressor::FitDictionaryUnlessCancelled(
        request_, [this] { return cancelled_.load(); },
        [this](const compressor::FitProgress& progress) {
          const std::lock_guard lock(mutex_);
          progress_ = progress;
        });
    const std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  // Set last, so whoever sees it true finds the outcome or failure already stored.
  done_.store(true);
}

std::optional<compressor::FitProgress> FitRun::Progress() const {
  const std::lock_guard lock(mutex_);
  return progress_;
}

void FitRun::Cancel() {
  cancelled_.store(true);
  if (thread_.joinable()) {
    thread_.join();
  }
}

FitRun::Outcome FitRun::TakeOutcome() {
  if (thread_.joinable()) {
    thread_.join();
  }
  const std::lock_guard lock(mutex_);
  if (failure_) {
    std::rethrow_exception(failure_);
  }
  // A cancel wins even over a fit that had finished, but not over a failure.
  if (cancelled_.load() || !outcome_) {
    return compressor::FitCancelled{};
  }
  // Moved out, so the result is there to be taken once.
  return std::move(*outcome_);
}

}  // namespace scriptwindow
