// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/fit_workers.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

#include "compressor/fit/checkpoint.h"

namespace compressor {
namespace {

std::atomic<std::size_t> runningHelpers{0};

// A fit's passes follow each other within a fraction of a millisecond, and
// waking a thread that sleeps takes tens of microseconds: a helper waiting
// for the next pass, and the fit's thread waiting for the helpers' last
// pieces, first wait this long awake. Only the time depends on it, and only
// with helpers: one thread never waits.
constexpr auto kWaitAwake = std::chrono::microseconds(100);

template <typename Condition>
void WaitAwakeWhile(const Condition& condition) {
  const auto until = std::chrono::steady_clock::now() + kWaitAwake;
  while (condition() && std::chrono::steady_clock::now() < until) {
    for (int k = 0; k < 16; ++k) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
}

}  // namespace

std::size_t RunningFitHelpers() {
  return runningHelpers.load();
}

FitWorkers::FitWorkers(std::size_t threads) {
  if (threads == 0) {
    threads = std::max<std::size_t>(1, std::thread::hardware_concurrency());
  }
  blocks_ = std::make_unique<Block[]>(threads);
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
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!quitting_ && pass_ == seen) {
      lock.unlock();
      WaitAwakeWhile([&] { return passNow_.load(std::memory_order_acquire) == seen; });
      lock.lock();
    }
    passStarted_.wait(lock, [&] { return quitting_ || pass_ != seen; });
    if (quitting_) {
      break;
    }
    seen = pass_;
    // A helper that wakes once the fit's thread has run out of pieces has
    // nothing to do, and the pass does not wait for it.
    if (!passOpen_) {
      continue;
    }
    helpersNow_.store(++workingHelpers_, std::memory_order_release);
    lock.unlock();
    std::exception_ptr failure = TakePieces(worker, nullptr);
    lock.lock();
    if (failure && !helperFailure_) {
      helperFailure_ = std::move(failure);
    }
    helpersNow_.store(--workingHelpers_, std::memory_order_release);
    if (workingHelpers_ == 0) {
      helpersDone_.notify_all();
    }
  }
  lock.unlock();
  --runningHelpers;
}

std::exception_ptr FitWorkers::TakePieces(std::size_t worker,
                                          const std::function<void()>* checkpoint) {
  try {
    // Its own block first, then what is left of the others'.
    for (std::size_t k = 0; k < Count(); ++k) {
      Block& block = blocks_[(worker + k) % Count()];
      while (!stopped_.load(std::memory_order_relaxed)) {
        if (checkpoint != nullptr) {
          PassCheckpoint(*checkpoint);
        }
        const std::size_t piece = block.next.fetch_add(1, std::memory_order_relaxed);
        if (piece >= block.end) {
          break;
        }
        (*work_)(piece, worker);
      }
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
    for (std::size_t worker = 0; worker < Count(); ++worker) {
      blocks_[worker].next.store(pieces * worker / Count(), std::memory_order_relaxed);
      blocks_[worker].end = pieces * (worker + 1) / Count();
    }
    stopped_.store(false, std::memory_order_relaxed);
    helperFailure_ = nullptr;
    passOpen_ = true;
    ++pass_;
    passNow_.store(pass_, std::memory_order_release);
  }
  passStarted_.notify_all();
  const std::exception_ptr failure = TakePieces(0, &checkpoint);
  // Every piece is taken (or the pass stopped): what is left is the pieces
  // the helpers are on.
  std::unique_lock lock(mutex_);
  passOpen_ = false;
  if (workingHelpers_ != 0) {
    lock.unlock();
    WaitAwakeWhile([&] { return helpersNow_.load(std::memory_order_acquire) != 0; });
    lock.lock();
  }
  helpersDone_.wait(lock, [&] { return workingHelpers_ == 0; });
  work_ = nullptr;
  if (failure) {
    std::rethrow_exception(failure);
  }
  if (helperFailure_) {
    std::rethrow_exception(std::exchange(helperFailure_, nullptr));
  }
}

}  // namespace compressor
