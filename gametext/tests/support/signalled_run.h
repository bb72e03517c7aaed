// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct SignalledRun {
  int status;       // the exit status, or -1 when the signal itself ended it
  std::string err;  // what it wrote to standard error
};

// Starts `program` with `words` (standard output to nothing, standard error
// into the file `err`), sends it `signal` as soon as `ready()` holds, and
// waits for it: a real signal at a moment the test chooses, for the programs'
// interrupt handling. POSIX only.
SignalledRun RunAndSignalWhen(const std::string& program, const std::vector<std::string>& words,
                              const std::filesystem::path& err, int signal,
                              const std::function<bool()>& ready);

// Whether a file or folder whose name holds `part` stands in `folder`.
bool AnyNamedWith(const std::filesystem::path& folder, const std::string& part);

}  // namespace testsupport
