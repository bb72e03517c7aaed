// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/vesplin_arguments.h"

#include "commandline/option_words.h"
#include "systemtext/utf8_path.h"

namespace vesplincli {
namespace {

constexpr commandline::KnownOption kOptions[] = {
    {"--dry-run", ""},
    {"--force", ""},
    {"--json", ""},
    {"--section", "--section needs 15, 16 or 17"},
};

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& words) {
  if (const auto request = commandline::AskedForHelpOrVersion(words)) {
    return std::visit([](auto command) -> Arguments { return command; }, *request);
  }
  auto sorted = commandline::ReadOptionWords(words, kOptions);
  if (const auto* error = std::get_if<UsageError>(&sorted)) {
    return *error;
  }
  const commandline::OptionWords& read = std::get<commandline::OptionWords>(sorted);
  std::optional<std::string> section;
  if (const auto found = read.values.find("--section"); found != read.values.end()) {
    section = found->second;
  }
  const bool json = read.flags.contains("--json");
  const bool dryRun = read.flags.contains("--dry-run");
  const bool force = read.flags.contains("--force");
  if (read.operands.empty()) {
    return UsageError{"no command given"};
  }
  const std::string command = read.operands.front();
  const std::vector<std::string> rest(read.operands.begin() + 1, read.operands.end());
  if (command != "list" && (section || json)) {
    return UsageError{"--section and --json go with list"};
  }
  if (command != "apply" && dryRun) {
    return UsageError{"--dry-run goes with apply"};
  }
  if (command == "list") {
    if (rest.size() != 1) {
      return UsageError{"list takes a ROM image"};
    }
    ListCommand list{systemtext::PathFromUtf8(rest[0]), std::nullopt, json, force};
    if (section) {
      if (*section == "15" || *section == "16" || *section == "17") {
        list.WhichList = std::stoi(*section) - 14;
      } else {
        return UsageError{"--section needs 15, 16 or 17"};
      }
    }
    return list;
  }
  if (command == "find") {
    if (rest.size() != 2) {
      return UsageError{"find takes a ROM image and a text"};
    }
    return FindCommand{systemtext::PathFromUtf8(rest[0]), rest[1], force};
  }
  if (command == "set") {
    if (rest.size() != 3) {
      return UsageError{"set takes a ROM image, a code and a text"};
    }
    return SetCommand{systemtext::PathFromUtf8(rest[0]), rest[1], rest[2], force};
  }
  if (command == "apply") {
    if (rest.empty() || rest.size() > 2) {
      return UsageError{"apply takes a ROM image and at most one file of lines"};
    }
    ApplyCommand apply{systemtext::PathFromUtf8(rest[0]), std::nullopt, dryRun, force};
    if (rest.size() == 2 && rest[1] != "-") {
      apply.lines = systemtext::PathFromUtf8(rest[1]);
    }
    return apply;
  }
  return UsageError{"unknown command " + command};
}

}  // namespace vesplincli
