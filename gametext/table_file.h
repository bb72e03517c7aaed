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
  kWithoutEquals,   // begins with a digit but has no '='
  kOddDigits,       // an odd number of hexadecimal digits in front of '='
  kNotHexDigit,     // something else than a hexadecimal digit in front of '='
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
// accepted; empty lines and lines whose first character is '#' are comments.
// The first fault ends the reading.
std::variant<TableLines, TableLineFault> ReadTableLines(std::string_view file);

// Whether `line` (neither empty nor a comment) has the "HEX=..." form: how a
// file that may be a table or another kind of list is told apart by its first
// such line.
bool HasTableLineForm(std::string_view line);

}  // namespace gametext
