// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/fit_progress_line.h"

#include <string>

#include "scriptjobs/fit_progress_words.h"

namespace tarvexcli {

// Thins the reports of a running fit to one line every 200 milliseconds at most on a terminal and
// every 2 seconds elsewhere, the first no sooner than a second after construction.
FitProgressLine::FitProgressLine(std::ostream& err, std::string_view program, bool terminal,
                                 std::uint64_t codeBytes)
    : err_(err),
      program_(program),
      terminal_(terminal),
      codeBytes_(codeBytes),
      start_(Clock::now()) {}

void FitProgressLine::Show(const compressor::FitProgress& progress) {
  const auto now = Clock::now();
  if (now - start_ < std::chrono::seconds(1) ||
      (shown_ && now - last_ < (terminal_ ? std::chrono::milliseconds(200)
                                          : std::chrono::milliseconds(2000)))) {
    return;
  }
  std::string line =
      std::string(program_) + ": fitting: " + scriptjobs::FitProgressWords(progress, codeBytes_);
  if (terminal_) {
    const std::size_t width = line.size();
    // A shorter line must cover the end of a longer one: after 40 characters, a line of 34 gets 6
    // spaces. width_ then becomes 34, enough for End(), since the rest is already blank.
    line.append(width_ > width ? width_ - width : 0, ' ');
    width_ = width;
    err_ << '\r' << line << std::flush;
  } else {
    err_ << line << '\n' << std::flush;
  }
  shown_ = true;
  last_ = now;
}

void FitProgressLine::End() {
  if (terminal_ && shown_) {
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  }
}

}  // namespace tarvexcli
