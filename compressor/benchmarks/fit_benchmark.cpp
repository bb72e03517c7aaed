// SPDX-License-Identifier: GPL-3.0-or-later
// Fits the built-in dictionary's slots to a script read from a file and
// prints one line of figures: the fewest-bytes size with the built-in
// dictionary and with the fitted one, their ratio, and the process's CPU time
// and peak memory. With --part N/D only the first N/D of the characters are
// used (whole lines); with --held-out the fit sees the odd lines and the
// sizes are those of the even lines. Each measurement is a process of its
// own, so that the peak memory is that measurement's.
//
// The fit is asked to stop as a window asks it, through a flag that another
// thread may set, so that the CPU time includes what the checks cost. With
// --check-intervals the flag's reader also notes the time of every check and
// prints the longest wall-clock time between two checks (from the start to
// the first and from the last to the return included), the stage it fell in,
// and how many checks there were. With --cancel-after MS another thread sets
// the flag after MS milliseconds, and the line says how long the fit took to
// return after that.
//
// With --threads N the fit shares its work between N threads (by default as
// many as the machine has cores), and the line gives the wall-clock time of
// the fit beside its CPU time. With --thorough the fit searches longer.
//
// Usage: fit_benchmark FILE [--part N/D] [--held-out] [--greedy] [--trace]
//                          [--threads N] [--thorough]
//                          [--check-intervals | --cancel-after MS]

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/fit/dictionary_fit.h"

namespace {

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

const char* StageName(compressor::FitProgress::Stage stage) {
  switch (stage) {
    case compressor::FitProgress::Stage::kIndexing:
      return "indexing";
    case compressor::FitProgress::Stage::kPruning:
      return "pruning";
    case compressor::FitProgress::Stage::kSwapping:
      return "swapping";
    case compressor::FitProgress::Stage::kMeasuring:
      break;
  }
  return "measuring";
}

// The longest time between two checks of the cancel flag, and where it fell.
class CheckIntervals {
 public:
  explicit CheckIntervals(Clock::time_point start) : last_(start) {}

  void Stage(compressor::FitProgress::Stage stage) { stage_ = stage; }
  compressor::FitProgress::Stage LastStage() const { return stage_; }

  void Check(Clock::time_point now) {
    Note(now);
    ++checks_;
  }

  // The interval from the last check to the fit's return counts too.
  void Print(Clock::time_point end) {
    Note(end);
    std::printf("%zu checks; longest interval between two checks %.1f ms, while %s\n", checks_,
                Milliseconds(longest_), StageName(longestStage_));
  }

 private:
  void Note(Clock::time_point now) {
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestStage_ = stage_;
    }
    last_ = now;
  }

  Clock::time_point last_;
  Clock::duration longest_{};
  compressor::FitProgress::Stage stage_ = compressor::FitProgress::Stage::kIndexing;
  compressor::FitProgress::Stage longestStage_ = stage_;
  std::size_t checks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fit_benchmark FILE [--part N/D] [--held-out] [--greedy] [--trace]\n"
                 "                          [--threads N] [--thorough]\n"
                 "                          [--check-intervals | --cancel-after MS]\n";
    return 2;
  }
  std::size_t numerator = 1;
  std::size_t denominator = 1;
  bool heldOut = false;
  bool greedy = false;
  bool trace = false;
  bool checkIntervals = false;
  std::optional<long> cancelAfter;
  std::size_t threads = 0;
  bool thorough = false;
  for (int k = 2; k < argc; ++k) {
    const std::string word = argv[k];
    if (word == "--part" && k + 1 < argc) {
      const std::string part = argv[++k];
      numerator = std::stoul(part.substr(0, part.find('/')));
      denominator = std::stoul(part.substr(part.find('/') + 1));
    } else if (word == "--held-out") {
      heldOut = true;
    } else if (word == "--trace") {
      trace = true;
    } else if (word == "--threads" && k + 1 < argc) {
      threads = std::stoul(argv[++k]);
    } else if (word == "--thorough") {
      thorough = true;
    } else if (word == "--greedy") {
      greedy = true;
    } else if (word == "--check-intervals") {
      checkIntervals = true;
    } else if (word == "--cancel-after" && k + 1 < argc) {
      cancelAfter = std::stol(argv[++k]);
    } else {
      std::cerr << "unknown option " << word << "\n";
      return 2;
    }
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::vector<std::string> lines;
  std::size_t characters = 0;
  for (std::string line; std::getline(file, line);) {
    characters += line.size();
    lines.push_back(std::move(line));
  }
  const std::size_t wanted = characters * numerator / denominator;
  std::vector<std::string> script;
  std::size_t taken = 0;
  for (std::string& line : lines) {
    if (taken >= wanted) {
      break;
    }
    taken += line.size();
    script.push_back(std::move(line));
  }
  lines.clear();
  lines.shrink_to_fit();

  std::vector<std::string> fitted;
  std::vector<std::string> measured;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (!heldOut) {
      fitted.push_back(script[k]);
      measured.push_back(script[k]);
    } else if (k % 2 == 0) {
      fitted.push_back(script[k]);  // line 1, 3, 5, ... counted from 1
    } else {
      measured.push_back(script[k]);
    }
  }
  script.clear();

  compressor::FitRequest request;
  request.table = compressor::Dictionary::BuiltIn().Table();
  for (std::size_t index = 1; index < request.table.size(); ++index) {
    const std::size_t size = request.table[index].size();
    if (size >= 3 && size <= 16) {
      request.freeSlots.push_back({index, size});
    }
  }
  request.runs = std::move(fitted);
  request.encoding = greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest;
  request.threads = threads;
  request.thorough = thorough;
  std::size_t fittedCharacters = 0;
  for (const std::string& run : request.runs) {
    fittedCharacters += run.size();
  }
  std::atomic<bool> cancel{false};
  Clock::time_point cancelledAt{};
  std::thread canceller;
  rusage start{};
  getrusage(RUSAGE_SELF, &start);
  const Clock::time_point started = Clock::now();
  CheckIntervals intervals(started);
  if (cancelAfter) {
    canceller = std::thread([&] {
      std::this_thread::sleep_until(started + std::chrono::milliseconds(*cancelAfter));
      cancelledAt = Clock::now();
      cancel = true;
    });
  }
  const auto outcome = compressor::FitDictionaryUnlessCancelled(
      request,
      [&] {
        if (checkIntervals) {
          intervals.Check(Clock::now());
        }
        return cancel.load(std::memory_order_relaxed);
      },
      [&](const compressor::FitProgress& progress) {
        intervals.Stage(progress.stage);
        if (trace) {
          std::fprintf(stderr, "stage %d round %zu bytes %llu\n", static_cast<int>(progress.stage),
                       progress.round, static_cast<unsigned long long>(progress.bytes));
        }
      });
  const Clock::time_point ended = Clock::now();
  rusage end{};
  getrusage(RUSAGE_SELF, &end);
  if (canceller.joinable()) {
    canceller.join();
  }
  if (checkIntervals) {
    intervals.Print(ended);
  }
  if (std::holds_alternative<compressor::FitCancelled>(outcome)) {
    std::printf("cancelled after %ld ms while %s; returned %.1f ms after the flag was set\n",
                *cancelAfter, StageName(intervals.LastStage()), Milliseconds(ended - cancelledAt));
    return 0;
  }
  if (cancelAfter) {
    std::printf("finished %.1f ms after the start, before the flag was set\n",
                Milliseconds(ended - started));
  }
  const compressor::FitResult& result = std::get<compressor::FitResult>(outcome);

  compressor::ScriptSizes before = result.before;
  compressor::ScriptSizes after = result.after;
  if (heldOut) {
    const auto sizesOf = [&](const gametext::CompressionTable& table) {
      return compressor::ScriptSizes{
          compressor::EncodedRunsSize(measured, table, compressor::EncoderKind::kShortest),
          compressor::EncodedRunsSize(measured, table, compressor::EncoderKind::kGreedy)};
    };
    before = sizesOf(request.table);
    after = sizesOf(result.table);
  }
  std::size_t changed = 0;
  for (std::size_t index = 0; index < request.table.size(); ++index) {
    changed += result.table[index] != request.table[index] ? 1u : 0u;
  }
  std::printf(
      "fitted on %zu characters%s: fewest bytes %llu with the built-in dictionary, %llu fitted, "
      "ratio %.4f; greedy %llu -> %llu; %zu entries changed; fit CPU %.2f s; peak memory %.1f "
      "MB; fit wall %.3f s\n",
      fittedCharacters, heldOut ? " (sizes of the other half)" : "",
      static_cast<unsigned long long>(before.shortest),
      static_cast<unsigned long long>(after.shortest),
      static_cast<double>(after.shortest) / static_cast<double>(before.shortest),
      static_cast<unsigned long long>(before.greedy), static_cast<unsigned long long>(after.greedy),
      changed, CpuSeconds(end) - CpuSeconds(start), static_cast<double>(end.ru_maxrss) / 1024.0,
      Milliseconds(ended - started) / 1000.0);
  return 0;
}
