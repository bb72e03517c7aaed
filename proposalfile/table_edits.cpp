// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/table_edits.h"

#include <utility>

#include "gametext/table_line_meaning.h"

namespace proposalfile {
namespace {

// Builds the refusal where it stays: gcc 12 warns that a variant moved into
// the list may hold an alternative left uninitialized.
template <typename Fault>
void Refuse(ListedLines& read, std::size_t line, Fault fault) {
  UnreadableLine& refused = read.unreadable.emplace_back();
  refused.line = line;
  refused.fault.template emplace<Fault>(std::move(fault));
}

}  // namespace

ListedLines EditsOfTable(const gametext::TableLines& table) {
  ListedLines read;
  read.passedOver = table.otherMarkLines;
  for (const gametext::TableLine& line : table.lines) {
    const gametext::TableLineMeaning meaning = gametext::MeaningOf(line);
    if (meaning.kind == gametext::TableLineMeaning::Kind::kEntry) {
      if (line.text.empty()) {
        Refuse(read, line.line, EntryWithEmptyText{meaning.entry});
      } else {
        read.edits.push_back({line.line, meaning.entry, line.text});
      }
    } else if (meaning.kind == gametext::TableLineMeaning::Kind::kCharacter && !line.text.empty()) {
      if (line.text != std::string(1, meaning.character)) {
        Refuse(read, line.line, NotTheGamesCharacter{line.bytes[0], meaning.character, line.text});
      }
    } else {
      ++read.passedOver;
    }
  }
  return read;
}

}  // namespace proposalfile
