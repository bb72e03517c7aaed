// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/dictionary_table_text.h"

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"
#include "gametext/hex_text.h"

namespace compressor {

// Turns a dictionary into table-file text by appending to one string, first the character lines,
// then a line for each entry from 1 on. An entry without a usable text still gets its line, as a
// comment with the reason.
std::string DictionaryTableText(std::string_view header, const gametext::CompressionTable& table,
                                const UnknownEntries& unknown,
                                const gametext::FirstUnreadableBytes& unreadable) {
  std::string text(header);
  text += '\n';
  for (unsigned byte = 0; byte < 256; ++byte) {
    const gametext::DecodedGameChar decoded =
        gametext::DecodeGameChar(static_cast<gametext::GameByte>(byte));
    if (decoded.kind == gametext::DecodedKind::kCharacter) {
      gametext::AppendHexByte(text, static_cast<gametext::GameByte>(byte));
      text += '=';
      text += decoded.character;
      text += '\n';
    }
  }
  for (std::size_t index = 1; index < table.size(); ++index) {
    std::string code;
    // Index 1 becomes 1501 and index 258, which is 256 + 2, becomes 1602.
    const gametext::DictionaryCode dictionaryCode = gametext::CodeOfIndex(index);
    gametext::AppendHexByte(code, dictionaryCode.section);
    gametext::AppendHexByte(code, dictionaryCode.entry);
    // This is asked first because an unknown entry's text is empty as well, and the later test
    // would report it as "empty".
    if (unknown[index]) {
      text += "# " + code + ": unknown\n";
    } else if (const auto& byte = unreadable[index]) {
      std::string hexByte;
      gametext::AppendHexByte(hexByte, byte->byte);
      text += "# " + code + ": byte " + hexByte + " at position " + std::to_string(byte->position) +
              " has no character\n";
    } else if (table[index].empty()) {
      text += "# " + code + ": empty\n";
    } else {
      text += code + '=' + table[index] + '\n';
    }
  }
  return text;
}

}  // namespace compressor
