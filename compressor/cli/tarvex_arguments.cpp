// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/tarvex_arguments.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "commandline/option_words.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

// Turns the words of a command line into one request, or into a UsageError whose text says what is
// wrong; no file is opened here. ParseArguments reads the options first, takes the first operand
// as the command, and settles the dictionary source before it looks at what the command allows.
// pack then goes to PackArguments with its own set of rules, while the other commands pass through
// shared checks of which option goes with which command. Later steps count on the earlier
// refusals, so the order of the checks decides both which message is given and what may be assumed
// further down.
constexpr std::size_t kMostThreads = 256;
constexpr char kThreadsNeedANumber[] = "--threads needs a number from 1 to 256";

// An option with an empty second string is a plain flag and is looked up in `flags`; one with a
// message takes a value and is looked up in `values`. A new entry must be asked for in the
// matching one, and the checks below must say which commands it goes with, since being listed here
// does not tie it to a command.
constexpr commandline::KnownOption kOptions[] = {
    {"--json", ""},
    {"--shortest", ""},
    {"--codes", ""},
    {"--force", ""},
    {"--rom", "--rom needs a file"},
    {"--keep", "--keep needs codes, such as [15 01],[16 20], or @FILE"},
    {"--greedy", ""},
    {"--table", "--table needs a file"},
    {"--as-table", ""},
    {"--ccs", ""},
    {"--out", "--out needs a folder"},
    {"--in-place", ""},
    {"--threads", kThreadsNeedANumber},
    {"--thorough", ""},
    {"--fit", ""},
    {"--proposal", "--proposal needs a file"},
};

// With --ccs the operands are modules; none is a mistake, since standard
// input holds no module's name.
std::variant<CcsModulesRequest, UsageError> ModulesRequest(const commandline::OptionWords& options,
                                                           const std::string& command) {
  CcsModulesRequest request;
  for (const std::string& path : options.operands) {
    request.paths.push_back(systemtext::PathFromUtf8(path));
  }
  if (request.paths.empty()) {
    return UsageError{command + " --ccs needs modules: .ccs files, folders or project folders"};
  }
  // Without --out and --in-place the request leaves both unset, which stands for standard output.
  // ParseArguments has refused the two together before it calls this.
  if (const auto out = options.values.find("--out"); out != options.values.end()) {
    if (out->second.empty()) {
      return UsageError{"--out needs a folder"};
    }
    request.out = systemtext::PathFromUtf8(out->second);
  }
  request.inPlace = options.flags.contains("--in-place");
  return request;
}

// Decimal digits alone, so that "4x", "-1" or " 4" are refused rather than
// read in part.
std::optional<std::size_t> ThreadCount(const std::string& word) {
  // Three digits at most keep std::stoul from ever overflowing, and the digit test keeps it from
  // throwing on a word without a number.
  if (word.empty() || word.size() > 3 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const std::size_t count = std::stoul(word);
  // "256" passes and "257" does not; "007" is read as 7 and "000" is refused as 0. As 0 never
  // comes back from here, the callers can use it for "no --threads given".
  if (count < 1 || count > kMostThreads) {
    return std::nullopt;
  }
  return count;
}

// pack takes the image, the project and the folder of the copy, and only the
// options that choose its dictionary and encoding.
Arguments PackArguments(const commandline::OptionWords& options, const DictionarySource& source) {
  // Each of these is refused by name, so the message shows the first one in this list, not the
  // first one typed. --force, --rom and --greedy are missing on purpose: pack takes them.
  for (const char* option :
       {"--json", "--shortest", "--codes", "--as-table", "--ccs", "--in-place"}) {
    if (options.flags.contains(option)) {
      return UsageError{std::string(option) + " does not go with pack"};
    }
  }
  for (const char* option : {"--table", "--out"}) {
    if (options.values.contains(option)) {
      return UsageError{std::string(option) + " does not go with pack"};
    }
  }
  const bool fit = options.flags.contains("--fit");
  const bool thorough = options.flags.contains("--thorough");
  std::size_t threads = 0;
  if (const auto found = options.values.find("--threads"); found != options.values.end()) {
    const std::optional<std::size_t> count = ThreadCount(found->second);
    if (!count) {
      return UsageError{kThreadsNeedANumber};
    }
    threads = *count;
  }
  std::optional<std::string> keep;
  if (const auto found = options.values.find("--keep"); found != options.values.end()) {
    keep = found->second;
  }
  // A nonzero `threads` means that --threads was given, and `keep` counts as given even when its
  // value is an empty string. --greedy is not tested, since it also chooses the encoding of a pack
  // without --fit.
  if ((thorough || threads != 0 || keep) && !fit) {
    return UsageError{"--keep, --threads and --thorough go with pack --fit"};
  }
  std::optional<std::filesystem::path> proposal;
  if (const auto found = options.values.find("--proposal"); found != options.values.end()) {
    if (found->second.empty()) {
      return UsageError{"--proposal needs a file"};
    }
    if (fit) {
      return UsageError{"--proposal and --fit do not go together: the dictionary comes from one"};
    }
    proposal = systemtext::PathFromUtf8(found->second);
  }
  // ParseArguments has already refused an empty --rom path, so the path is known to hold something
  // once it is set. The dereference in the PackCommand below depends on this check.
  if (!source.rom) {
    return UsageError{
        "pack needs --rom: the base ROM whose dictionary the modules are compressed "
        "with"};
  }
  if (options.operands.size() != 2) {
    return UsageError{"pack takes a project folder and the folder of its copy"};
  }
  // The values are matched to the members of PackCommand by position. `force`, `greedy` and `fit`
  // are neighbours of the same type, as are the project and output paths at the end, so a swap
  // would compile without a word.
  return PackCommand{*source.rom,
                     source.force,
                     options.flags.contains("--greedy"),
                     fit,
                     proposal,
                     keep,
                     threads,
                     thorough,
                     systemtext::PathFromUtf8(options.operands[0]),
                     systemtext::PathFromUtf8(options.operands[1])};
}

}  // namespace

// Reads options wherever ReadOptionWords finds them and leaves the command and its operands in
// order. For `compress --json Hello` the operands are first "compress" and "Hello"; the command is
// taken off, and "Hello" alone is left for the branch of compress.
Arguments ParseArguments(const std::vector<std::string>& words) {
  // A request found here is returned before the options are read, so no option error is reported
  // beside it. The visitor names Arguments as its return type because std::visit needs the same
  // type from every alternative.
  if (const auto request = commandline::AskedForHelpOrVersion(words)) {
    return std::visit([](auto command) -> Arguments { return command; }, *request);
  }
  auto read = commandline::ReadOptionWords(words, kOptions);
  if (const auto* error = std::get_if<UsageError>(&read)) {
    return *error;
  }
  commandline::OptionWords& options = std::get<commandline::OptionWords>(read);
  if (options.operands.empty()) {
    return UsageError{"no command given"};
  }
  // This has to be a copy: the erase below moves the other operands forward, and a reference to
  // the front would then show the first operand, or nothing at all.
  const std::string command = options.operands.front();
  options.operands.erase(options.operands.begin());
  DictionarySource source;
  source.force = options.flags.contains("--force");
  if (const auto rom = options.values.find("--rom"); rom != options.values.end()) {
    source.rom = systemtext::PathFromUtf8(rom->second);
  }
  const bool json = options.flags.contains("--json");
  if (source.force && !source.rom) {
    return UsageError{"--force goes with --rom"};
  }
  if (source.rom && source.rom->empty()) {
    return UsageError{"--rom needs a file"};
  }
  // From here on at most one of `rom` and `table` is set, which is what lets the code that loads
  // the dictionary test them one after the other.
  if (const auto table = options.values.find("--table"); table != options.values.end()) {
    if (source.rom) {
      return UsageError{"--table and --rom do not go together: the dictionary comes from one"};
    }
    if (table->second.empty()) {
      return UsageError{"--table needs a file"};
    }
    if (command == "fit") {
      return UsageError{"fit needs --rom: it fits the entries of a ROM image, not of a table"};
    }
    source.table = systemtext::PathFromUtf8(table->second);
  }
  // pack must leave before the checks below, which would refuse its --greedy, --keep, --threads
  // and --thorough as options of fit.
  if (command == "pack") {
    return PackArguments(options, source);
  }
  if (options.flags.contains("--fit") || options.values.contains("--proposal")) {
    return UsageError{"--fit and --proposal go with pack"};
  }
  const bool shortest = options.flags.contains("--shortest");
  // The option checks come before the command itself is known to exist, so an unknown command with
  // --shortest gets this message, and "unknown command" only when no option is refused first.
  if (shortest && command != "compress" && command != "usage") {
    return UsageError{"--shortest goes with compress or usage"};
  }
  const bool codes = options.flags.contains("--codes");
  if (codes && (command == "dictionary" || command == "table")) {
    return UsageError{"--codes goes with compress, decompress, usage or fit"};
  }
  const bool greedy = options.flags.contains("--greedy");
  std::optional<std::string> keep;
  if (const auto found = options.values.find("--keep"); found != options.values.end()) {
    keep = found->second;
  }
  if ((greedy || keep) && command != "fit") {
    return UsageError{"--keep and --greedy go with fit"};
  }
  const bool asTable = options.flags.contains("--as-table");
  if (asTable && command != "fit") {
    return UsageError{"--as-table goes with fit"};
  }
  const bool ccs = options.flags.contains("--ccs");
  if (ccs && command != "compress" && command != "decompress" && command != "usage" &&
      command != "fit" && command != "check") {
    return UsageError{"--ccs goes with compress, decompress, usage, fit or check"};
  }
  std::size_t threads = 0;
  if (const auto found = options.values.find("--threads"); found != options.values.end()) {
    if (command != "fit") {
      return UsageError{"--threads goes with fit"};
    }
    const std::optional<std::size_t> count = ThreadCount(found->second);
    if (!count) {
      return UsageError{kThreadsNeedANumber};
    }
    threads = *count;
  }
  const bool thorough = options.flags.contains("--thorough");
  if (thorough && command != "fit") {
    return UsageError{"--thorough goes with fit"};
  }
  const bool out = options.values.contains("--out");
  const bool inPlace = options.flags.contains("--in-place");
  // After these three checks, --out or --in-place implies --ccs with compress or decompress, and
  // only one of them is set. ModulesRequest builds on that.
  if ((out || inPlace) && !ccs) {
    return UsageError{"--out and --in-place go with --ccs"};
  }
  if ((out || inPlace) && command != "compress" && command != "decompress") {
    return UsageError{"--out and --in-place go with compress --ccs or decompress --ccs"};
  }
  if (out && inPlace) {
    return UsageError{"--out and --in-place do not go together: the modules go to one place"};
  }
  // usage is the one command that may have both --ccs and --json; fit and check refuse --json in
  // their own branches.
  if (ccs && json && (command == "compress" || command == "decompress")) {
    return UsageError{command + " --ccs writes modules; --json does not go with it"};
  }
  if (ccs && (command == "compress" || command == "decompress")) {
    auto request = ModulesRequest(options, command);
    if (const auto* error = std::get_if<UsageError>(&request)) {
      return *error;
    }
    if (command == "compress") {
      // `codes` is true whatever was typed, because --ccs implies --codes. `text` stays empty: the
      // operands have become module paths.
      return CompressCommand{source,   false, std::nullopt,
                             shortest, true,  std::get<CcsModulesRequest>(std::move(request))};
    }
    return DecompressCommand{source, false, std::nullopt, true,
                             std::get<CcsModulesRequest>(std::move(request))};
  }
  // This is for usage, fit and check. Without it an empty list would reach usage as a request to
  // read standard input, which cannot name a module.
  if (ccs && options.operands.empty()) {
    return UsageError{command + " --ccs needs modules: .ccs files, folders or project folders"};
  }
  if (command == "check") {
    if (!ccs) {
      return UsageError{"check needs --ccs: it checks the dictionary that modules name"};
    }
    if (!source.rom) {
      return UsageError{"check needs --rom: the image that should hold the modules' dictionary"};
    }
    if (json) {
      return UsageError{"check says its answer in a sentence; --json does not go with it"};
    }
    CheckCommand check{*source.rom, source.force, {}};
    for (const std::string& path : options.operands) {
      check.paths.push_back(systemtext::PathFromUtf8(path));
    }
    return check;
  }
  if (command == "compress") {
    if (options.operands.size() > 1) {
      return UsageError{"compress takes one text; quote it to keep its blanks together"};
    }
    CompressCommand compress{source, json, std::nullopt, shortest, codes, std::nullopt};
    // No operand and an empty one differ: `compress` leaves `text` unset and reads standard input,
    // while `compress ""` sets it and compresses one empty text.
    if (!options.operands.empty()) {
      compress.text = options.operands.front();
    }
    return compress;
  }
  if (command == "decompress") {
    if (options.operands.size() > 1) {
      return UsageError{"decompress takes one code text; quote it or leave out the blanks"};
    }
    DecompressCommand decompress{source, json, std::nullopt, codes, std::nullopt};
    if (!options.operands.empty()) {
      decompress.codes = options.operands.front();
    }
    return decompress;
  }
  if (command == "dictionary") {
    if (!options.operands.empty()) {
      return UsageError{"dictionary takes no text"};
    }
    return DictionaryCommand{source, json};
  }
  if (command == "fit") {
    if (!source.rom) {
      return UsageError{"fit needs --rom: it fits the entries of a ROM image"};
    }
    if (json) {
      return UsageError{
          "fit prints its entries as vesplin-cli list does; --json does not go with it"};
    }
    // Positional again, with `codes || ccs` because modules imply control-code groups. The empty
    // braces are the file list, filled below; when it stays empty, the script comes from standard
    // input.
    FitCommand fit{*source.rom, source.force, keep, greedy,  codes || ccs,
                   {},          asTable,      ccs,  threads, thorough};
    for (const std::string& file : options.operands) {
      fit.files.push_back(systemtext::PathFromUtf8(file));
    }
    return fit;
  }
  if (command == "table") {
    if (!options.operands.empty()) {
      return UsageError{"table takes no text"};
    }
    if (json) {
      return UsageError{"table prints a table file; --json does not go with it"};
    }
    return TableCommand{source};
  }
  if (command == "usage") {
    // No operand is needed here: an empty list means standard input, and the case of --ccs without
    // paths was refused above.
    EntryUsageCommand usage{source, json, shortest, codes || ccs, {}, ccs};
    for (const std::string& file : options.operands) {
      usage.files.push_back(systemtext::PathFromUtf8(file));
    }
    return usage;
  }
  return UsageError{"unknown command " + command};
}

}  // namespace tarvexcli
