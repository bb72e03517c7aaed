// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/proposal_file_words.h"

#include <algorithm>
#include <utility>

#include "commandline/table_file_words.h"
#include "gametext/code_notation.h"
#include "housewords/json_string.h"
#include "tableeditor/write_words.h"

namespace proposalfile {
namespace {

// Turns refused lines and refused files into the sentences a user reads. Messages about a file
// begin with its name as given, followed by the line number where a single line is at fault.
// Visitors choose the words for each alternative of a fault, and RefusedLineMessages merges these
// with the refusals of edits, which tableeditor words. The functions only return strings, so
// printing them, and saying that nothing was written after a refused file, is left to the caller.
std::string JsonFaultReason(const TextNotAJsonString& refused) {
  using housewords::JsonStringFault;
  const std::string at = " at column " + std::to_string(refused.column);
  const std::string& written = refused.refusal.written;
  switch (refused.refusal.fault) {
    case JsonStringFault::kNoOpeningQuote:
      return "it does not begin with a double quote" + at;
    // The column is left out here, although the refusal carries one.
    case JsonStringFault::kNoClosingQuote:
      return "it has no closing double quote";
    case JsonStringFault::kTextAfterClosingQuote:
      return "more follows its closing double quote" + at;
    case JsonStringFault::kControlCharacter:
      return "a control character stands unescaped" + at;
    case JsonStringFault::kUnknownEscape:
      // In this case and the next two the escape itself leads the sentence, as in "\q at column 11
      // is no JSON escape".
      return written + at + " is no JSON escape";
    case JsonStringFault::kShortUnicodeEscape:
      return written + at + " has fewer than four hexadecimal digits";
    case JsonStringFault::kLoneSurrogate:
      return written + at + " is half of a surrogate pair without its other half";
  }
  // Reached only by a value outside the cases above. As the switch has no default, a compiler can
  // warn when a new fault has no words yet.
  return "it is not one";
}

// std::visit needs an overload for each alternative of LineFault, so a new kind of fault does not
// compile until it has its words here.
struct LineFaultReason {
  std::string operator()(const LineWithoutTab&) const {
    return "the line holds no tab; each line is a code, a tab and the text as a JSON string, as "
           "list prints them.";
  }
  std::string operator()(const NotADictionaryCode& refused) const {
    return NotADictionaryCodeReason(refused.code) + ".";
  }
  std::string operator()(const TextNotAJsonString& refused) const {
    return "the text is not a JSON string: " + JsonFaultReason(refused) + ".";
  }
  std::string operator()(const EntryWithEmptyText& refused) const {
    return "entry " + gametext::DictionaryCodeText(refused.index) +
           " is given an empty text, which in a table means that its text is unknown, not that "
           "the entry is blank; give its text, or take the line out.";
  }
  std::string operator()(const NotTheGamesCharacter& refused) const {
    // The length of 1 is needed because a lone char has no terminating null behind it.
    return commandline::CharacterChangedWords(refused.byte, std::string_view(&refused.character, 1),
                                              refused.text);
  }
};

struct FileRefusalReason {
  std::string operator()(const gametext::TableLineFault& fault) const {
    return commandline::TableLineFaultWords(fault);
  }
  std::string operator()(const LineOfOtherForm& refused) const {
    // `fileForm` is the form of the file, not of the line, so kTable means that a list line was
    // found.
    if (refused.fileForm == LinesForm::kTable) {
      return "a line in the form list prints, in a table file; a file is a table or a list, "
             "never both.";
    }
    return "a table line (HEX=text), in a file of lines in the form list prints; a file is a "
           "list or a table, never both.";
  }
};

}  // namespace

std::string NotADictionaryCodeReason(std::string_view code) {
  return housewords::JsonString(code) + " is not a dictionary code from [15 01] to [17 FF]";
}

std::vector<std::string> RefusedLineMessages(std::string_view source,
                                             const std::vector<UnreadableLine>& unreadable,
                                             const std::vector<tableeditor::RefusedEdit>& refused) {
  std::vector<std::pair<std::size_t, std::string>> byLine;
  for (const UnreadableLine& line : unreadable) {
    byLine.emplace_back(line.line, std::visit(LineFaultReason{}, line.fault));
  }
  for (const tableeditor::RefusedEdit& edit : refused) {
    byLine.emplace_back(edit.line, tableeditor::EditRefusalWords(edit.refusal));
  }
  std::stable_sort(byLine.begin(), byLine.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> messages;
  for (const auto& [line, reason] : byLine) {
    messages.push_back(std::string(source) + ":" + std::to_string(line) + ": " + reason);
  }
  return messages;
}

std::string RefusedFileMessage(std::string_view source, const FileRefusal& refusal) {
  // One generic lambda serves both alternatives because each has a `line`; an alternative added to
  // FileRefusal needs one too.
  const std::size_t line =
      std::visit([](const auto& refused) -> std::size_t { return refused.line; }, refusal);
  return std::string(source) + ":" + std::to_string(line) + ": " +
         std::visit(FileRefusalReason{}, refusal);
}

std::string PassedOverMessage(std::string_view source, std::size_t count) {
  return std::string(source) + ": " + commandline::PassedOverWords(count);
}

// The caller must say this only when it has written no part of the file.
std::string RefusedLinesSummary(std::size_t count) {
  return tableeditor::CountWords(count, "line", "lines") + " refused; nothing was written.";
}

}  // namespace proposalfile
