// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "proposalfile/apply_line_faults.h"
#include "tableeditor/entry_batch.h"

namespace proposalfile {

// The changes a file of lines asks for, and the lines that ask for none that
// can be made.
struct ListedLines {
  std::vector<tableeditor::EntryEdit> edits;
  std::vector<UnreadableLine> unreadable;
  // Lines of a table that name no dictionary entry, read and left alone.
  std::size_t passedOver = 0;
};

// One line of a file, without its line break.
struct NumberedLine {
  std::size_t number;  // 1-based, as an editor counts
  std::string_view text;
};

// The lines of `content` that are not empty, without their line breaks (LF or
// CRLF) and without a UTF-8 byte-order mark in front of the first.
std::vector<NumberedLine> NonEmptyLines(std::string_view content);

// Whether `line` has the form of the lines `list` prints: a dictionary code in
// front of its first tab, whatever follows.
bool HasListLineForm(std::string_view line);

// Reads `content` as the lines `list` prints: a code ("[15 01]", read as
// `set` reads one), a tab and the text as a JSON string. Lines end with LF or
// CRLF; a UTF-8 byte-order mark in front of the first line and empty lines are
// passed over, but count in the line numbers an editor shows.
ListedLines ReadListedLines(std::string_view content);

}  // namespace proposalfile
