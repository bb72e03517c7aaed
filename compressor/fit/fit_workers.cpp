// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/fit_workers.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "compressor/fit/checkpoint.h"

namespace compressor {
namespace {

std::atomic<std::size_t> runningHelpers{0};

}  // namespace

std::size_t RunningFitHelpers() {
  return runningHelpers.load();
}

FitWorkers::FitWorkers(std::size_t threads) {
  if (threads == 0) {
    threads = std::max<std::size_t>(1, std::thread::hardware_concurrency());
  }
  helpers_.reserve(threads - 1);
  for (std::size_t worker = 1; worker < threads; ++worker) {
    ++runningHelpers;
    try {
      helpers_.emplace_back([this, worker] { Help(worker); });
    } catch (const std::system_error&) {
      --runningHelpers;
      break;
    }
  }
}

FitWorkers::~FitWorkers() {
  {
    const std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  passStarted_.notify_all();
  for (std::thread& helper : helpers_) {
    helper.join();
  }
}

void FitWorkers::Help(std::size_t worker) {
  std::size_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      passStarted_.wait(lock, [&] { return quitting_ || pass_ != seen; });
      if (quitting_) {
        break;
      }
      seen = pass_;
    }
    std::exception_ptr failure = TakePieces(worker, nullptr);
    const std::lock_guard lock(mutex_);
    if (failure && !helperFailure_) {
      helperFailure_ = std::move(failure);
    }
    if (--busyHelpers_ == 0) {
      helpersDone_.notify_one();
    }
  }
  --runningHelpers;
}

std::exception_ptr FitWorkers::TakePieces(std::size_t worker,
                                          const std::function<void()>* checkpoint) {
  try {
    while (!stopped_.load(std::memory_order_relaxed)) {
      if (checkpoint != nullptr) {
        PassCheckpoint(*checkpoint);
      }
      const std::size_t piece = nextPiece_.fetch_add(1, std::memory_order_relaxed);
      if (piece >= pieces_) {
        break;
      }
      (*work_)(piece, worker);
    }
  } catch (...) {
    stopped_.store(true, std::memory_order_relaxed);
    return std::current_exception();
  }
  return nullptr;
}

void FitWorkers::ForEachPiece(
    std::size_t pieces, const std::function<void(std::size_t piece, std::size_t worker)>& work,
    const std::function<void()>& checkpoint) {
  if (helpers_.empty() || pieces <= 1) {
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      PassCheckpoint(checkpoint);
      work(piece, 0);
    }
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    work_ = &work;
    pieces_ = pieces;
    nextPiece_.store(0, std::memory_order_relaxed);
    stopped_.store(false, std::memory_order_relaxed);
    busyHelpers_ = helpers_.size();
    helperFailure_ = nullptr;
    ++pass_;
  }
  passStarted_.notify_all();
  const std::exception_ptr failure = TakePieces(0, &checkpoint);
  std::unique_lock lock(mutex_);
  helpersDone_.wait(lock, [&] { return busyHelpers_ == 0; });
  work_ = nullptr;
  if (failure) {
    std::rethrow_exception(failure);
  }
  if (helperFailure_) {
    std::rethrow_exception(std::exchange(helperFailure_, nullptr));
  }
}

}  // namespace compressor
