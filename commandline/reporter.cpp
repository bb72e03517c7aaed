// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/reporter.h"

namespace commandline {

void Reporter::Say(std::string_view sentence) const {
  err_ << program_ << ": " << sentence << "\n";
}

void Reporter::Say(const std::vector<std::string>& sentences) const {
  // The blank is written in front of each sentence, so the prefix ends in a bare colon: "A." and
  // "B." give "tarvex-cli: A. B.". An empty list still ends in a line, "tarvex-cli:".
  err_ << program_ << ":";
  for (const std::string& sentence : sentences) {
    err_ << " " << sentence;
  }
  err_ << "\n";
}

void Reporter::FileFailed(const std::filesystem::path& file,
                          const gametext::FileError& error) const {
  err_ << program_ << ": " << housewords::FileFailureWords(file, error) << "\n";
}

void Reporter::TemporaryFileFailed(const gametext::FileError& error) const {
  err_ << program_ << ": " << housewords::TemporaryFileFailureWords(error) << "\n";
}

void Reporter::StreamFailed(std::string_view stream, const gametext::FileError& error) const {
  // StatusAfterOutput comes here when no written files need mentioning; its tests compare the
  // whole line, so a change of wording or punctuation breaks them.
  err_ << program_ << ": " << housewords::StreamFailureWords(stream, error) << "\n";
}

void Reporter::SayUnprefixed(std::string_view line) const {
  err_ << line << "\n";
}

}  // namespace commandline
