#include "compressor/cli/tarvex_arguments.h"

#include <algorithm>

#include "gametext/command_line_words.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

struct Options {
  std::optional<std::string> command;
  std::vector<std::string> operands;
  DictionarySource source;
  bool json = false;
};

std::optional<UsageError> ReadOptions(const std::vector<std::string>& words, Options& options) {
  bool onlyOperands = false;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (onlyOperands || word.empty() || word[0] != '-' || word == "-") {
      if (!options.command) {
        options.command = word;
      } else {
        options.operands.push_back(word);
      }
    } else if (word == "--") {
      onlyOperands = true;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "--force") {
      options.source.force = true;
    } else if (word == "--rom") {
      if (at + 1 == words.size()) {
        return UsageError{"--rom needs a file"};
      }
      options.source.rom = systemtext::PathFromUtf8(words[++at]);
    } else if (word.starts_with("--rom=")) {
      options.source.rom = systemtext::PathFromUtf8(word.substr(6));
    } else {
      return UsageError{"unknown option " + word};
    }
  }
  return std::nullopt;
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& words) {
  if (gametext::AskedFor(words, "--help") || gametext::AskedFor(words, "-h")) {
    return HelpCommand{};
  }
  if (gametext::AskedFor(words, "--version")) {
    return VersionCommand{};
  }
  Options options;
  if (const auto error = ReadOptions(words, options)) {
    return *error;
  }
  if (!options.command) {
    return UsageError{"no command given"};
  }
  if (options.source.force && !options.source.rom) {
    return UsageError{"--force goes with --rom"};
  }
  if (options.source.rom && options.source.rom->empty()) {
    return UsageError{"--rom needs a file"};
  }
  if (*options.command == "compress") {
    if (options.operands.size() > 1) {
      return UsageError{"compress takes one text; quote it to keep its blanks together"};
    }
    CompressCommand command{options.source, options.json, std::nullopt};
    if (!options.operands.empty()) {
      command.text = options.operands.front();
    }
    return command;
  }
  if (*options.command == "dictionary") {
    if (!options.operands.empty()) {
      return UsageError{"dictionary takes no text"};
    }
    return DictionaryCommand{options.source, options.json};
  }
  return UsageError{"unknown command " + *options.command};
}

}  // namespace tarvexcli
