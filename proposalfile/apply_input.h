// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "gametext/table_file.h"
#include "proposalfile/listed_lines.h"

namespace proposalfile {

// The two forms of a file apply reads.
enum class LinesForm {
  kList,   // the lines `list` prints
  kTable,  // a text table file, "HEX=text"
};

// A line of the other form than the file's: a table line in a file of list
// lines, or a list line in a table. Which one was meant is not for us to
// guess, so nothing of the file is taken.
struct LineOfOtherForm {
  std::size_t line;
  LinesForm fileForm;
  friend bool operator==(const LineOfOtherForm&, const LineOfOtherForm&) = default;
};

// Why a whole file is refused, at its first such line: a table that cannot be
// read as one, or lines of both forms.
using FileRefusal = std::variant<gametext::TableLineFault, LineOfOtherForm>;

// Reads the file given to apply. It is a table when its first line that is
// neither empty (or blanks only) nor a '#' comment has the table form
// (gametext::HasTableLineForm), and then is read by ReadTableLines and
// EditsOfTable; else it is read by ReadListedLines, as ever. Either way the
// changes come as the same EntryEdit values. A line of the other form is
// refused with the whole file; of a table, so is its first fault.
std::variant<ListedLines, FileRefusal> ReadApplyInput(std::string_view content);

}  // namespace proposalfile
