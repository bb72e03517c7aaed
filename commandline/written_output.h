// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "commandline/reporter.h"

namespace commandline {

// What a command wrote into files, in words ("3 entries changed"), kept for
// the one case where its own report cannot say it: standard output failing
// after the write. A script that reads exit status 1 as "nothing written"
// must still learn that something was. Empty while nothing was written.
class WrittenFiles {
 public:
  void Say(std::string words) { words_ = std::move(words); }
  const std::string& Words() const { return words_; }

 private:
  std::string words_;
};

// The exit status of a program whose command gave `status`, once its output
// has been flushed: `status` when every byte reached standard output, else
// kExitRefused with the failure reported, after what the command wrote when
// it wrote anything. `failure` is the system's error number of the write that
// failed, 0 for none.
int StatusAfterOutput(int status, int failure, const Reporter& reporter,
                      std::string_view written = {});

}  // namespace commandline
