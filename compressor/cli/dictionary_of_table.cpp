// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/dictionary_of_table.h"

#include <array>
#include <cstdint>
#include <string>

#include "commandline/json_string.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

std::string LineFaultWords(const gametext::TableLineFault& fault) {
  switch (fault.kind) {
    case gametext::TableLineFaultKind::kNotUtf8:
      return "this is not UTF-8 text; a table file must be saved as UTF-8.";
    case gametext::TableLineFaultKind::kWithoutEquals:
      return "no '=' on this line; a table line is HEX=text, such as 1501= in the .";
    case gametext::TableLineFaultKind::kOddDigits:
      return "an odd number of hexadecimal digits in front of '='; each byte takes two.";
    case gametext::TableLineFaultKind::kNotHexDigit:
      return "in front of '=' a table line holds hexadecimal digits only, two for each byte.";
    case gametext::TableLineFaultKind::kBytesGivenTwice:
      return "these bytes were already given on line " + std::to_string(fault.earlierLine) + ".";
  }
  return {};
}

std::string RefusalWords(const compressor::TableDictionaryRefusal& refusal,
                         const std::string& name) {
  const auto at = [&name](std::size_t line) { return name + ":" + std::to_string(line) + ": "; };
  switch (refusal.fault) {
    case compressor::TableDictionaryFault::kLine:
      return at(refusal.lineFault.line) + LineFaultWords(refusal.lineFault);
    case compressor::TableDictionaryFault::kCharacterChanged: {
      std::string byte;
      gametext::AppendHexByte(byte, refusal.byte);
      return at(refusal.line) + "byte " + byte + " is " +
             commandline::JsonString(refusal.character) + " in the game's character table, not " +
             commandline::JsonString(refusal.text) + "; that table cannot be changed here.";
    }
    case compressor::TableDictionaryFault::kCharacterWithoutCode:
      return at(refusal.line) + "the character " + commandline::JsonString(refusal.character) +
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
    const auto file = gametext::OpenByteFile(table, gametext::OpenMode::kRead);
    std::array<std::uint8_t, 1 << 16> block;
    while (const std::size_t read = file->ReadSome(block)) {
      content.append(reinterpret_cast<const char*>(block.data()), read);
    }
    file->Close();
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
    reporter.Say(name + ": " + std::to_string(dictionary.passedOver) +
                 (dictionary.passedOver == 1 ? " line" : " lines") +
                 " passed over: they give no dictionary entry.");
  }
  return std::move(dictionary);
}

}  // namespace tarvexcli
