// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/table_edits.h"

#include <utility>

#include "gametext/code_notation.h"

namespace vesplincli {
namespace {

// Builds the refusal where it stays: gcc 12 warns that a variant moved into
// the list may hold an alternative left uninitialized.
template <typename Fault>
void Refuse(ListedLines& read, std::size_t line, Fault fault) {
  // The reference is good only until the next emplace_back, which may move the list's elements.
  UnreadableLine& refused = read.unreadable.emplace_back();
  refused.line = line;
  refused.fault.template emplace<Fault>(std::move(fault));
}

}  // namespace

ListedLines EditsOfTable(const gametext::TableLines& table) {
  ListedLines read;
  read.passedOver = table.otherMarkLines;
  for (const gametext::TableLine& line : table.lines) {
    if (line.bytes.size() == 2) {
      const std::size_t index = gametext::IndexOfCode({line.bytes[0], line.bytes[1]});
      // Code 1500 is index 0, which is no editable entry; 17FF is 767, the last one accepted.
      if (index == 0 || index >= gametext::kCompressionTableSize) {
        ++read.passedOver;
      } else if (line.text.empty()) {
        Refuse(read, line.line, EntryWithEmptyText{index});
      } else {
        read.edits.push_back({line.line, index, line.text});
      }
      continue;
    }
    if (line.bytes.size() == 1) {
      const gametext::DecodedGameChar shown = gametext::DecodeGameChar(line.bytes[0]);
      // An empty text, as in \"50=\", makes no claim about the character, so it falls through and
      // is counted as passed over.
      if (shown.kind == gametext::DecodedKind::kCharacter && !line.text.empty()) {
        if (line.text != std::string(1, shown.character)) {
          Refuse(read, line.line, NotTheGamesCharacter{line.bytes[0], shown.character, line.text});
        }
        // A line that agrees with the game needs no edit, and one that differs is already refused;
        // going on would count either as passed over too.
        continue;
      }
    }
    // Reached by codes of three or more bytes, single bytes that show no character, and single
    // bytes given an empty text.
    ++read.passedOver;
  }
  return read;
}

}  // namespace vesplincli
