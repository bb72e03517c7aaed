// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commandline/common_requests.h"

namespace vesplincli {

struct ListCommand {
  std::filesystem::path rom;
  std::optional<int> WhichList;  // 1, 2 or 3; none: every section
  bool json = false;
};

struct FindCommand {
  std::filesystem::path rom;
  std::string text;
};

struct SetCommand {
  std::filesystem::path rom;
  std::string code;  // checked when the command runs: a wrong code is a refused input
  std::string text;
};

struct ApplyCommand {
  std::filesystem::path rom;
  std::optional<std::filesystem::path> lines;  // none: standard input
  bool dryRun = false;
};

using commandline::HelpCommand;
using commandline::UsageError;
using commandline::VersionCommand;

using Arguments = std::variant<ListCommand, FindCommand, SetCommand, ApplyCommand, HelpCommand,
                               VersionCommand, UsageError>;

// `words` are the command line without the program's name.
Arguments ParseArguments(const std::vector<std::string>& words);

}  // namespace vesplincli
