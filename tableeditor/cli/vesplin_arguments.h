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

// Every command checks its image first as tarvex-cli does; `force` takes an
// image whose title is not the game's all the same (never one whose test
// byte is wrong).

struct ListCommand {
  std::filesystem::path rom;
  std::optional<int> WhichList;  // 1, 2 or 3; none: every section
  bool json = false;
  bool force = false;
};

struct FindCommand {
  std::filesystem::path rom;
  std::string text;
  bool force = false;
};

struct SetCommand {
  std::filesystem::path rom;
  std::string code;  // checked when the command runs: a wrong code is a refused input
  std::string text;
  bool force = false;
};

struct ApplyCommand {
  std::filesystem::path rom;
  std::optional<std::filesystem::path> lines;  // none: standard input
  bool dryRun = false;
  bool force = false;
};

using commandline::HelpCommand;
using commandline::UsageError;
using commandline::VersionCommand;

using Arguments = std::variant<ListCommand, FindCommand, SetCommand, ApplyCommand, HelpCommand,
                               VersionCommand, UsageError>;

// `words` are the command line without the program's name.
Arguments ParseArguments(const std::vector<std::string>& words);

}  // namespace vesplincli
