// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gametext/file_error.h"
#include "housewords/file_words.h"

namespace commandline {

// Where a command-line program says what it refused and what failed: standard
// error, one line each, behind the program's name ("tarvex-cli: "), so that a
// script's log shows which program spoke.
class Reporter {
 public:
  Reporter(std::string_view program, std::ostream& err) : program_(program), err_(err) {}

  std::string_view Program() const { return program_; }

  // The sentences on one line, joined by blanks.
  void Say(std::string_view sentence) const;
  void Say(const std::vector<std::string>& sentences) const;

  // A failure of the file system on `file`: its name as a JSON string, then
  // FileErrorWords.
  void FileFailed(const std::filesystem::path& file, const gametext::FileError& error) const;

  // The same for a temporary file: never the script that needed it.
  void TemporaryFileFailed(const gametext::FileError& error) const;

  // The same for what has no file name of its own ("standard output").
  void StreamFailed(std::string_view stream, const gametext::FileError& error) const;

  // The only lines without the program's name, on purpose: the words the
  // windows say too ("Entry not found", the ghost's words), which scripts
  // match as they are, and the hint that goes on from the line above it.
  void SayUnprefixed(std::string_view line) const;

 private:
  std::string_view program_;
  std::ostream& err_;
};

}  // namespace commandline
