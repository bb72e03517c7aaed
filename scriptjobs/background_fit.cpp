// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/background_fit.h"

#include <exception>
#include <utility>

namespace scriptjobs {

BackgroundFit::BackgroundFit(compressor::FitRequest request, Fit fit)
    : request_(std::move(request)), fit_(std::move(fit)), thread_([this] { Run(); }) {}

BackgroundFit::~BackgroundFit() {
  Cancel();
  thread_.join();
}

void BackgroundFit::Run() {
  // A fit that fails (out of memory) must reach the window as a failure, not
  // end the program from a thread no one catches on.
  std::optional<FitOutcome> outcome;
  std::exception_ptr failure;
  try {
    outcome = fit_(
        request_, [this] { return cancelled_.load(std::memory_order_relaxed); },
        [this](const compressor::FitProgress& progress) {
          const std::lock_guard<std::mutex> lock(mutex_);
          progress_ = progress;
        });
  } catch (...) {
    failure = std::current_exception();
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    outcome_ = std::move(outcome);
    failure_ = failure;
    finished_ = true;
  }
  done_.notify_all();
}

std::optional<compressor::FitProgress> BackgroundFit::LatestProgress() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

bool BackgroundFit::IsDone() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

FitOutcome BackgroundFit::TakeOutcome() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return finished_; });
  if (failure_) {
    std::rethrow_exception(failure_);
  }
  return std::move(*outcome_);
}

}  // namespace scriptjobs
