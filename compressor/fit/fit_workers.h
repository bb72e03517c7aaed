// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace compressor {

// The threads of one fit. A pass of the search is cut into pieces that are
// the same for any number of threads; the threads take the pieces as they
// come free, and each piece leaves its result in a place of its own (or adds
// integers to its worker's sums) for the caller to combine in a fixed order,
// so that a pass gives the same result however many threads share it and
// however they are timed.
//
// The calling thread is worker 0 and works too; it alone calls the
// checkpoint, before each piece it takes, so that the caller's hooks are
// only ever called on the fit's thread. When the checkpoint (or a piece)
// throws, the other workers finish the piece they are on and take no more,
// and the exception leaves ForEachPiece once every one of them has stopped.
// The destructor joins every thread.
class FitWorkers {
 public:
  // `threads` 0: as many as the machine has cores. A thread the system will
  // not start leaves the work to fewer, which changes nothing but the time.
  explicit FitWorkers(std::size_t threads);
  ~FitWorkers();
  FitWorkers(const FitWorkers&) = delete;
  FitWorkers& operator=(const FitWorkers&) = delete;

  // The workers, the calling thread included; at least 1.
  std::size_t Count() const { return helpers_.size() + 1; }

  // Calls work(piece, worker) once for every piece in [0, pieces), worker
  // being below Count(), and returns when all are done.
  void ForEachPiece(std::size_t pieces,
                    const std::function<void(std::size_t piece, std::size_t worker)>& work,
                    const std::function<void()>& checkpoint);

 private:
  void Help(std::size_t worker);
  // Takes pieces until none is left or the pass is stopped; returns what a
  // piece threw, if one did.
  std::exception_ptr TakePieces(std::size_t worker, const std::function<void()>* checkpoint);

  std::mutex mutex_;
  std::condition_variable passStarted_;
  std::condition_variable helpersDone_;
  // Guarded by mutex_, but for the two atomics below.
  const std::function<void(std::size_t, std::size_t)>* work_ = nullptr;
  // Each worker's share of a pass's pieces, next to be taken and end, kept
  // on cache lines of their own: a worker takes the same stretch of the
  // script pass after pass, which its core's cache still holds, and takes
  // over what is left of the others' once its own is done.
  struct alignas(64) Block {
    std::atomic<std::size_t> next{0};
    std::size_t end = 0;
  };
  std::unique_ptr<Block[]> blocks_;
  std::size_t pass_ = 0;
  // pass_ and workingHelpers_ as they were last set, read without the lock
  // while a thread waits a little before it sleeps.
  std::atomic<std::size_t> passNow_{0};
  std::atomic<std::size_t> helpersNow_{0};
  bool passOpen_ = false;  // pieces may be left to take
  std::size_t workingHelpers_ = 0;
  std::exception_ptr helperFailure_;
  bool quitting_ = false;
  std::atomic<bool> stopped_{false};
  // Last, so that they start once everything above exists.
  std::vector<std::thread> helpers_;
};

// How many threads that fits started are running in this process now; a
// fit that has returned, cancelled or not, leaves none.
std::size_t RunningFitHelpers();

}  // namespace compressor
