#include "tableeditor/cli/vesplin_arguments.h"

#include <algorithm>
#include <cctype>

#include "gametext/code_notation.h"
#include "gametext/command_line_words.h"
#include "systemtext/utf8_path.h"

namespace vesplincli {
namespace {

std::optional<int> HexPair(const std::string& text, std::size_t at) {
  if (at + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[at])) ||
      !std::isxdigit(static_cast<unsigned char>(text[at + 1]))) {
    return std::nullopt;
  }
  return std::stoi(text.substr(at, 2), nullptr, 16);
}

struct Words {
  std::vector<std::string> operands;
  std::optional<std::string> section;
  bool json = false;
};

std::optional<UsageError> ReadWords(const std::vector<std::string>& words, Words& read) {
  bool onlyOperands = false;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (onlyOperands || word.empty() || word[0] != '-' || word == "-") {
      read.operands.push_back(word);
    } else if (word == "--") {
      onlyOperands = true;
    } else if (word == "--json") {
      read.json = true;
    } else if (word == "--section") {
      if (at + 1 == words.size()) {
        return UsageError{"--section needs 15, 16 or 17"};
      }
      read.section = words[++at];
    } else if (word.starts_with("--section=")) {
      read.section = word.substr(10);
    } else {
      return UsageError{"unknown option " + word};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> IndexOfCodeText(const std::string& code) {
  std::string bare = code;
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
    bare = bare.substr(1, bare.size() - 2);
  }
  if (bare.size() != 5 || bare[2] != ' ') {
    return std::nullopt;
  }
  const auto section = HexPair(bare, 0);
  const auto entry = HexPair(bare, 3);
  if (!section || !entry) {
    return std::nullopt;
  }
  const std::size_t index = gametext::IndexOfCode(
      {static_cast<gametext::GameByte>(*section), static_cast<gametext::GameByte>(*entry)});
  if (index == 0 || index >= gametext::kCompressionTableSize) {
    return std::nullopt;
  }
  return index;
}

Arguments ParseArguments(const std::vector<std::string>& words) {
  if (gametext::AskedFor(words, "--help") || gametext::AskedFor(words, "-h")) {
    return HelpCommand{};
  }
  if (gametext::AskedFor(words, "--version")) {
    return VersionCommand{};
  }
  Words read;
  if (const auto error = ReadWords(words, read)) {
    return *error;
  }
  if (read.operands.empty()) {
    return UsageError{"no command given"};
  }
  const std::string command = read.operands.front();
  const std::vector<std::string> rest(read.operands.begin() + 1, read.operands.end());
  if (command != "list" && (read.section || read.json)) {
    return UsageError{"--section and --json go with list"};
  }
  if (command == "list") {
    if (rest.size() != 1) {
      return UsageError{"list takes a ROM image"};
    }
    ListCommand list{systemtext::PathFromUtf8(rest[0]), std::nullopt, read.json};
    if (read.section) {
      if (*read.section == "15" || *read.section == "16" || *read.section == "17") {
        list.WhichList = std::stoi(*read.section) - 14;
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
    return FindCommand{systemtext::PathFromUtf8(rest[0]), rest[1]};
  }
  if (command == "set") {
    if (rest.size() != 3) {
      return UsageError{"set takes a ROM image, a code and a text"};
    }
    return SetCommand{systemtext::PathFromUtf8(rest[0]), rest[1], rest[2]};
  }
  return UsageError{"unknown command " + command};
}

}  // namespace vesplincli
