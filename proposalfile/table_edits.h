// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gametext/table_file.h"
#include "proposalfile/listed_lines.h"

namespace proposalfile {

// What the lines of a table file ask of the dictionary, as the same changes a
// file of list lines gives, so that both go through one plan and one write.
//
// Only two kinds of line count. A line of two bytes from 1501 to 17FF gives
// its entry the line's text, as the list line of that entry would; an empty
// text there is refused (EntryWithEmptyText). A line of one byte that the game
// shows as a character must give that character, or an empty text (an editor
// may have trimmed "50= "), which is passed over; another text is refused
// (NotTheGamesCharacter). Every other line (1500, a byte the game shows as
// nothing, a control code, a line of another mark) is passed over too. The
// lines passed over are counted in `passedOver`, as tarvex-cli counts them.
ListedLines EditsOfTable(const gametext::TableLines& table);

}  // namespace proposalfile
