// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "gametext/compression_table.h"
#include "gametext/table_file.h"

namespace compressor {

// A dictionary as a table file gives it. Only two kinds of line count: the
// lines 1501 to 17FF give the entries, and a line of one of the game's
// character bytes must carry that character. Every other well-formed line
// says nothing of the dictionary and is passed over.
struct TableDictionary {
  gametext::CompressionTable table;  // an unknown entry's text is empty
  UnknownEntries unknown;            // the entries no line gives a text for; entry 0 always
  std::size_t passedOver = 0;        // lines passed over, lines of other marks included
};

enum class TableDictionaryFault {
  kLine,                  // the line itself is no table line: see `lineFault`
  kCharacterChanged,      // a character byte's line carries another character
  kCharacterWithoutCode,  // an entry's text holds a character the game has no byte for
  kNoEntry,               // no line gives an entry from 1501 to 17FF
};

struct TableDictionaryRefusal {
  TableDictionaryFault fault = TableDictionaryFault::kLine;
  gametext::TableLineFault lineFault{};  // for kLine
  std::size_t line = 0;                  // 1-based; for kCharacterChanged and kCharacterWithoutCode
  gametext::GameByte byte = 0;           // for kCharacterChanged
  std::string character;                 // the game's character, or the one without a code
  std::string text;                      // for kCharacterChanged: what the line carries
  friend bool operator==(const TableDictionaryRefusal&, const TableDictionaryRefusal&) = default;
};

// Reads `file`, the whole content of a table file. A line 15XX, 16XX or 17XX
// with an empty text gives nothing (another tool's "unknown"), and neither
// does a character byte's line with an empty text (an editor may have trimmed
// "50= "); both are passed over.
std::variant<TableDictionary, TableDictionaryRefusal> ReadTableDictionary(std::string_view file);

}  // namespace compressor
