// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commandline/common_requests.h"
#include "compressor/cli/fit_command.h"

namespace tarvexcli {

// Where the dictionary comes from: built in, a ROM image whose title check
// `force` may override, or a table file (never both).
struct DictionarySource {
  std::optional<std::filesystem::path> rom;
  bool force = false;
  std::optional<std::filesystem::path> table;
};

// The modules compress and decompress rewrite, and where the new ones go:
// under `out`, over the modules themselves, or else standard output (one
// module only).
struct CcsModulesRequest {
  std::vector<std::filesystem::path> paths;  // .ccs files, folders, project folders
  std::optional<std::filesystem::path> out;
  bool inPlace = false;
};

struct CompressCommand {
  DictionarySource source;
  bool json = false;
  std::optional<std::string> text;  // none: each line of standard input
  bool shortest = false;            // the fewest bytes instead of the longest match at each step
  bool codes = false;               // control-code groups pass through
  std::optional<CcsModulesRequest> ccs;  // set: rewrites modules instead of text
};

struct DecompressCommand {
  DictionarySource source;
  bool json = false;
  std::optional<std::string> codes;  // none: each line of standard input
  bool passGroups = false;           // groups without a text come back as written
  std::optional<CcsModulesRequest> ccs;
};

// What each dictionary entry earns on a script.
struct EntryUsageCommand {
  DictionarySource source;
  bool json = false;
  bool shortest = false;
  bool codes = false;
  std::vector<std::filesystem::path> files;  // none: standard input; "-" is standard input
  bool ccs = false;                          // `files` are modules, folders or project folders
};

struct DictionaryCommand {
  DictionarySource source;
  bool json = false;
};

// A CoilSnake project copied with its modules compressed and a module that
// installs the dictionary they were compressed with.
struct PackCommand {
  std::filesystem::path rom;
  bool force = false;
  bool greedy = false;  // the greedy encoding instead of the fewest bytes
  bool fit = false;     // the image's dictionary fitted to the project's modules first
  std::optional<std::filesystem::path> proposal;  // a list or table applied to it in memory
  std::optional<std::string> keep;                // with `fit`: as fit's --keep takes it
  std::size_t threads = 0;
  bool thorough = false;
  std::filesystem::path project;
  std::filesystem::path out;
};

// The active dictionary as a table file.
struct TableCommand {
  DictionarySource source;
};

// Whether a ROM image holds the dictionary the modules name.
struct CheckCommand {
  std::filesystem::path rom;
  bool force = false;
  std::vector<std::filesystem::path> paths;  // .ccs files, folders, project folders
};

using commandline::HelpCommand;
using commandline::UsageError;
using commandline::VersionCommand;

using Arguments = std::variant<CompressCommand, DecompressCommand, DictionaryCommand,
                               EntryUsageCommand, FitCommand, TableCommand, CheckCommand,
                               PackCommand, HelpCommand, VersionCommand, UsageError>;

// `words` are the command line without the program's name.
Arguments ParseArguments(const std::vector<std::string>& words);

}  // namespace tarvexcli
