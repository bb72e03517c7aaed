// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace scriptjobs {

// Where a line of a script or of standard input came from, as messages name
// it. A text given on the command line has no place and no prefix.
struct ScriptPlace {
  std::string file;  // as given, or "-" for standard input
  std::size_t line;  // 1-based

  // "script.txt:3: ", "-:3: "
  std::string Prefix() const { return file + ":" + std::to_string(line) + ": "; }
};

// The words in front of a message about a text from `place`, or none for a
// text from the command line (nullptr); made only when a message needs them.
inline std::string PrefixOf(const ScriptPlace* place) {
  return place == nullptr ? std::string() : place->Prefix();
}

}  // namespace scriptjobs
