// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/common_requests.h"

#include "commandline/command_line_words.h"

namespace commandline {

// Help is tested before the version, so a line with both "--help" and "--version" gives
// HelpCommand; std::nullopt leaves the words to the caller.
std::optional<std::variant<HelpCommand, VersionCommand>> AskedForHelpOrVersion(
    const std::vector<std::string>& words) {
  if (AskedFor(words, "--help") || AskedFor(words, "-h")) {
    return HelpCommand{};
  }
  if (AskedFor(words, "--version")) {
    return VersionCommand{};
  }
  return std::nullopt;
}

}  // namespace commandline
