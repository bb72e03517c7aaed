// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/table_dictionary.h"

#include "gametext/game_charset.h"
#include "gametext/table_line_meaning.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// The first character of `text` that the compressor has no code for.
std::optional<char32_t> CharacterWithoutCode(std::string_view text) {
  for (const char32_t character : gametext::DecodeUtf8(text)) {
    if (!gametext::CompressorCode(character)) {
      return character;
    }
  }
  return std::nullopt;
}

}  // namespace

// Starts with every entry unknown and clears the mark of each entry a line gives. The first fault
// ends the reading with a refusal, so a part-filled dictionary is never returned.
std::variant<TableDictionary, TableDictionaryRefusal> ReadTableDictionary(std::string_view file) {
  auto lines = gametext::ReadTableLines(file);
  if (const auto* fault = std::get_if<gametext::TableLineFault>(&lines)) {
    TableDictionaryRefusal refusal;
    // The refusal's fault keeps its default, kLine, which sends the caller to lineFault.
    refusal.lineFault = *fault;
    return refusal;
  }
  const gametext::TableLines& read = std::get<gametext::TableLines>(lines);
  TableDictionary dictionary;
  dictionary.unknown.set();
  dictionary.passedOver = read.otherMarkLines;
  for (const gametext::TableLine& line : read.lines) {
    // This comes before the line's meaning is asked: an empty "50=" would otherwise be refused as
    // a changed character, and an empty entry would lose its unknown mark.
    if (line.text.empty()) {
      ++dictionary.passedOver;
      continue;
    }
    const gametext::TableLineMeaning meaning = gametext::MeaningOf(line);
    if (meaning.kind == gametext::TableLineMeaning::Kind::kEntry) {
      // The phrase index silently leaves out a text with such a character, so it is refused here,
      // where the line number is still known.
      if (const auto character = CharacterWithoutCode(line.text)) {
        TableDictionaryRefusal refusal;
        refusal.fault = TableDictionaryFault::kCharacterWithoutCode;
        refusal.line = line.line;
        refusal.character = gametext::EncodeUtf8(*character);
        return refusal;
      }
      dictionary.table[meaning.entry] = line.text;
      dictionary.unknown.reset(meaning.entry);
    } else if (meaning.kind == gametext::TableLineMeaning::Kind::kCharacter) {
      // The whole text must be that one character: "13=/" passes, "13=x" and "13=//" are refused.
      if (line.text != std::string_view(&meaning.character, 1)) {
        TableDictionaryRefusal refusal;
        refusal.fault = TableDictionaryFault::kCharacterChanged;
        refusal.line = line.line;
        refusal.byte = line.bytes[0];
        refusal.character = std::string(1, meaning.character);
        refusal.text = line.text;
        return refusal;
      }
    } else {
      ++dictionary.passedOver;
    }
  }
  // Character lines clear no mark, so a file with nothing else ends here.
  if (dictionary.unknown.all()) {
    TableDictionaryRefusal refusal;
    refusal.fault = TableDictionaryFault::kNoEntry;
    return refusal;
  }
  return dictionary;
}

}  // namespace compressor
