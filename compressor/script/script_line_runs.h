// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/script/line_outcome.h"
#include "compressor/script/script_line_reader.h"

namespace compressor {

// Reads the lines of a script for whoever measures its text without encoding
// it (the fit): each line's runs of text between its groups, and the entries
// its groups name. A line is refused for a fault of its groups before any
// character without a code, wherever either stands.
class ScriptLineRuns {
 public:
  explicit ScriptLineRuns(bool readGroups);

  // Takes the next piece of the line; any piece may end inside a character
  // or a group.
  void Feed(std::string_view piece);

  // Ends the line and says how it went. Its size counts the text's
  // characters and the groups' bytes; no text is encoded, so the bytes it
  // gives are the groups' alone. Until the next Feed, an accepted line's
  // runs (none empty) and the entries its groups name can be read.
  LineOutcome Finish();

  const std::vector<std::string>& Runs() const { return runs_; }
  const std::vector<std::size_t>& NamedEntries() const { return namedEntries_; }

 private:
  void Clear();

  ScriptLineReader reader_;
  bool finished_ = false;
  bool runOpen_ = false;
  std::vector<std::string> runs_;
  std::vector<std::size_t> runPositions_;  // characters of the line in front of each run
  std::vector<std::size_t> namedEntries_;
  std::size_t groupBytes_ = 0;
  std::size_t lineCharacters_ = 0;  // as bytes: counted only while all of them are ASCII
};

}  // namespace compressor
