// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/background_fit.h"

#include <utility>

namespace scriptwindow {

// Runs one dictionary fit on a thread that starts with the object. Run stores progress and then
// the outcome under mutex_, the getters read them under the same lock, and destruction cancels the
// fit and waits for the thread.
BackgroundFit::BackgroundFit(compressor::FitRequest request)
    : request_(std::move(request)), thread_([this] { Run(); }) {}

BackgroundFit::~BackgroundFit() {
  Cancel();
  thread_.join();
}

void BackgroundFit::Run() {
  FitOutcome outcome = compressor::FitDictionaryUnlessCancelled(
      request_, [this] { return cancelled_.load(std::memory_order_relaxed); },
      [this](const compressor::FitProgress& progress) {
        const std::lock_guard<std::mutex> lock(mutex_);
        progress_ = progress;
      });
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    outcome_ = std::move(outcome);
  }
  done_.notify_all();
}

std::optional<compressor::FitProgress> BackgroundFit::LatestProgress() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

bool BackgroundFit::IsDone() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return outcome_.has_value();
}

FitOutcome BackgroundFit::TakeOutcome() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return outcome_.has_value(); });
  // The optional stays engaged after the move, so IsDone remains true, but a second call would
  // return a moved-from outcome.
  return std::move(*outcome_);
}

}  // namespace scriptwindow
