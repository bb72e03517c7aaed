// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/dictionary_of_table.h"

#include <cstdint>
#include <string>
#include <vector>

#include "commandline/table_file_words.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

// Reads a whole table file into memory, parses it, and hands back the dictionary or nothing. A
// file that can't be read and a parse that is refused both end in a message and an empty result,
// while lines passed over are only counted aloud. RefusalWords picks the message by the kind of
// fault and starts it with the file's name.
std::string RefusalWords(const compressor::TableDictionaryRefusal& refusal,
                         const std::string& name) {
  const auto at = [&name](std::size_t line) { return name + ":" + std::to_string(line) + ": "; };
  switch (refusal.fault) {
    case compressor::TableDictionaryFault::kLine:
      // A fault of this kind keeps its line number inside lineFault; the two cases below take
      // theirs from refusal.line.
      return at(refusal.lineFault.line) + commandline::TableLineFaultWords(refusal.lineFault);
    case compressor::TableDictionaryFault::kCharacterChanged:
      return at(refusal.line) +
             commandline::CharacterChangedWords(refusal.byte, refusal.character, refusal.text);
    case compressor::TableDictionaryFault::kCharacterWithoutCode:
      return at(refusal.line) + "the character " + housewords::JsonString(refusal.character) +
             " has no byte in the game's character table.";
    case compressor::TableDictionaryFault::kNoEntry:
      return name +
             ": no line gives a dictionary entry (1501 to 17FF with a text), so there is no "
             "dictionary to use; a table of the script alone does not name one.";
  }
  return {};
}

}  // namespace

std::optional<compressor::TableDictionary> DictionaryOfTable(
    const std::filesystem::path& table, const commandline::Reporter& reporter) {
  const std::string name = systemtext::Utf8FromPath(table);
  std::string content;
  try {
    const std::vector<std::uint8_t> bytes = gametext::ReadFileBytes(table);
    content.assign(bytes.begin(), bytes.end());
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(table, error);
    return std::nullopt;
  }
  auto read = compressor::ReadTableDictionary(content);
  if (const auto* refusal = std::get_if<compressor::TableDictionaryRefusal>(&read)) {
    reporter.Say(RefusalWords(*refusal, name));
    return std::nullopt;
  }
  auto& dictionary = std::get<compressor::TableDictionary>(read);
  if (dictionary.passedOver > 0) {
    reporter.Say(name + ": " + commandline::PassedOverWords(dictionary.passedOver));
  }
  // `dictionary` is a reference into `read`, so a plain return would copy it. The move takes it
  // out of the variant, which is not used again.
  return std::move(dictionary);
}

}  // namespace tarvexcli
