// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "commandline/reporter.h"

namespace tarvexcli {

// `tarvex-cli fit --rom FILE [--force] [--keep CODES] [--greedy] [--codes] [--threads N]
// [--thorough] [FILE...]`
struct FitCommand {
  std::filesystem::path rom;
  bool force = false;
  // As given: "[15 01],[16 20]", or "@FILE" with one code a line.
  std::optional<std::string> keep;
  bool greedy = false;  // fit for the greedy encoding instead of the fewest bytes
  bool codes = false;   // control-code groups cut the text and keep the entries they name
  std::vector<std::filesystem::path> files;  // none: standard input
  bool asTable = false;     // the whole dictionary as a table file instead of the changed entries
  bool ccs = false;         // `files` are modules, folders or project folders
  std::size_t threads = 0;  // 0: as many as the machine has cores
  bool thorough = false;    // search longer from the fit's proposal
};

// The entries --keep names ("[15 01],[16 20]", or "@FILE" with one code a
// line), or the exit status of a list that could not be read (a file that
// failed, a word that is no code), which has been told.
std::variant<std::set<std::size_t>, int> KeptEntries(const std::optional<std::string>& keep,
                                                     std::istream& in,
                                                     const commandline::Reporter& reporter);

// Fits the image's free entries to the script and prints the entries it
// would change as `vesplin-cli list` prints them, in code order, or with
// `asTable` the whole dictionary with them as a table file. Progress
// and the summary go to `err` (the progress line redrawn in place when
// `errIsTerminal`), refusals to `reporter`. A refused line is left out and
// makes the exit status kExitRefused; a refused image, an unreadable file,
// a malformed keep list or an empty script print nothing on `out`.
int RunFit(const FitCommand& command, std::istream& in, std::ostream& out, std::ostream& err,
           const commandline::Reporter& reporter, bool errIsTerminal);

}  // namespace tarvexcli
