// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gametext {

// A text table file (".tbl"), the form hex editors, script dumpers and
// inserters share: one "HEX=text" line for each byte sequence. Only its
// lines are read here; what they mean for a dictionary is up to the reader's
// caller.

// One "HEX=text" line.
struct TableLine {
  std::size_t line = 0;             // 1-based, as an editor counts
  std::vector<std::uint8_t> bytes;  // in the order the game stores them
  std::string text;                 // everything after the first '=', blanks included
  friend bool operator==(const TableLine&, const TableLine&) = default;
};

enum class TableLineFaultKind {
  kNotUtf8,         // the file is no UTF-8 text
  kWithoutEquals,   // a "HEX=text" line (see ReadTableLines) without '='
  kOddDigits,       // an odd number of hexadecimal digits in front of '='
  kNotHexadecimal,  // something else than a hexadecimal digit, or nothing, in front of '='
  kBytesGivenTwice  // the same byte sequence on an earlier line
};

struct TableLineFault {
  TableLineFaultKind kind;
  std::size_t line = 0;         // 1-based
  std::size_t earlierLine = 0;  // for kBytesGivenTwice: where they were first given
  friend bool operator==(const TableLineFault&, const TableLineFault&) = default;
};

struct TableLines {
  std::vector<TableLine> lines;  // in the order of the file
  // Lines that begin with another mark ('*', '/', '\\', '$', '!', '@', '(', ...):
  // line breaks, end tokens, control codes, table switches or bookmarks of a
  // script, which say nothing of a dictionary.
  std::size_t otherMarkLines = 0;
  friend bool operator==(const TableLines&, const TableLines&) = default;
};

// Reads a whole table file. A UTF-8 byte-order mark and CRLF line ends are
// accepted; empty lines (or lines of blanks and tabs only) and lines whose
// first character is '#' are comments. A line that begins with ASCII
// punctuation other than '#' and '=' is a line of another mark; every other
// line (beginning with a letter, a digit, '=', a blank or a character outside
// ASCII) is read as a "HEX=text" line, so that a mistyped code is refused with
// its line rather than passed over. The whole file must be UTF-8, comments
// included. The first fault ends the reading.
std::variant<TableLines, TableLineFault> ReadTableLines(std::string_view file);

// Whether ReadTableLines passes `line` (without its line break) over as a
// comment: empty, blanks and tabs only, or beginning with '#'.
bool IsTableComment(std::string_view line);

// Whether `line` (neither empty nor a comment) has the "HEX=..." form, one
// or more hexadecimal digits and then '=' (their number may still be odd,
// which ReadTableLines refuses with the line): how a file that may be a table
// or another kind of list is told apart by its first such line.
bool HasTableLineForm(std::string_view line);

}  // namespace gametext
