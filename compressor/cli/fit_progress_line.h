// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "compressor/fit/dictionary_fit.h"

namespace tarvexcli {

// What a fit on the command line shows while it runs: nothing for a fit done
// within a second, then a line redrawn in place on a terminal, else a plain
// line now and then, so that a log is not flooded.
class FitProgressLine {
 public:
  FitProgressLine(std::ostream& err, std::string_view program, bool terminal,
                  std::uint64_t codeBytes);

  void Show(const compressor::FitProgress& progress);

  // Takes a redrawn line away, so that the summary starts on a clean line.
  void End();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  std::string_view program_;
  bool terminal_;
  std::uint64_t codeBytes_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool shown_ = false;
  std::size_t width_ = 0;
};

}  // namespace tarvexcli
