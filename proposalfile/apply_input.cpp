// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/apply_input.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "proposalfile/table_edits.h"

namespace proposalfile {
namespace {

// Lines the table reader passes over say nothing in a list either.
bool SaysNothing(const NumberedLine& line) {
  return gametext::IsTableComment(line.text);
}

// The number of the first line that says something and has `form`, if any.
template <typename HasForm>
std::optional<std::size_t> FirstLineOfForm(const std::vector<NumberedLine>& lines,
                                           HasForm hasForm) {
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const NumberedLine& line) {
    return !SaysNothing(line) && hasForm(line.text);
  });
  if (found == lines.end()) {
    return std::nullopt;
  }
  return found->number;
}

std::variant<ListedLines, FileRefusal> ReadTable(std::string_view content,
                                                 const std::vector<NumberedLine>& lines) {
  // Looked for even if the table reader finds a fault, because whichever of the two stands first
  // in the file decides the refusal.
  const auto listLine = FirstLineOfForm(lines, HasListLineForm);
  auto read = gametext::ReadTableLines(content);
  if (const auto* fault = std::get_if<gametext::TableLineFault>(&read)) {
    if (!listLine || fault->line < *listLine) {
      return *fault;
    }
  }
  if (listLine) {
    return LineOfOtherForm{*listLine, LinesForm::kTable};
  }
  // A fault has returned by now, with or without a list line, so std::get finds the table.
  return EditsOfTable(std::get<gametext::TableLines>(read));
}

}  // namespace

std::variant<ListedLines, FileRefusal> ReadApplyInput(std::string_view content) {
  const std::vector<NumberedLine> lines = NonEmptyLines(content);
  const auto first = std::find_if_not(lines.begin(), lines.end(), SaysNothing);
  if (first != lines.end() && gametext::HasTableLineForm(first->text)) {
    return ReadTable(content, lines);
  }
  if (const auto tableLine = FirstLineOfForm(lines, gametext::HasTableLineForm)) {
    // One table line refuses the whole file, before ReadListedLines gathers the faults of single
    // lines.
    return LineOfOtherForm{*tableLine, LinesForm::kList};
  }
  return ReadListedLines(content);
}

}  // namespace proposalfile
