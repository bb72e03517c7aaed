// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commandline/exit_status.h"
#include "commandline/reporter.h"

namespace commandline {

// What `--version` says after the version: under which licence the program
// may be shared, in the words GNU programs use.
inline constexpr std::string_view kLicenceLines =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// What every program answers alike, whatever its commands.
struct HelpCommand {};
struct VersionCommand {};
struct UsageError {
  std::string message;
};

struct ProgramInfo {
  std::string_view name;  // "tarvex-cli"
  std::string_view version;
  std::string_view help;
};

// "--help" or "-h" anywhere among the options asks for help, else "--version"
// for the version, before any other word is looked at.
std::optional<std::variant<HelpCommand, VersionCommand>> AskedForHelpOrVersion(
    const std::vector<std::string>& words);

// Answers help, version and a usage error, and gives the exit status; nothing
// when `arguments` holds one of the program's own commands.
template <typename Arguments>
std::optional<int> AnswerCommonRequests(const ProgramInfo& program, const Arguments& arguments,
                                        std::ostream& out, std::ostream& err) {
  if (const auto* usage = std::get_if<UsageError>(&arguments)) {
    const Reporter reporter(program.name, err);
    reporter.Say(usage->message);
    reporter.SayUnprefixed("Try '" + std::string(program.name) + " --help'.");
    return kExitUsage;
  }
  if (std::holds_alternative<HelpCommand>(arguments)) {
    out << program.help;
    return kExitSuccess;
  }
  if (std::holds_alternative<VersionCommand>(arguments)) {
    out << program.name << " " << program.version << "\n" << kLicenceLines;
    return kExitSuccess;
  }
  return std::nullopt;
}

}  // namespace commandline
