// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/listed_lines.h"

#include "gametext/byte_order_mark.h"
#include "gametext/code_notation.h"
#include "gametext/utf8.h"

namespace proposalfile {
namespace {

// One line, without its line break.
std::variant<tableeditor::EntryEdit, LineFault> ReadLine(std::size_t number,
                                                         std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    return LineWithoutTab{};
  }
  const std::string code(line.substr(0, tab));
  const auto index = gametext::EntryOfCodeText(code);
  if (!index) {
    return NotADictionaryCode{code};
  }
  auto text = housewords::ReadJsonString(line.substr(tab + 1));
  if (auto* refused = std::get_if<housewords::JsonStringRefusal>(&text)) {
    // The offset counts bytes behind the tab, but the column counts characters of the whole line.
    // If the code is "[15 03]" and the text holds one é before the fault at offset 6, the 8 + 6 =
    // 14 bytes in front are 13 characters, so the column is 14.
    const std::size_t column =
        gametext::DecodeUtf8(line.substr(0, tab + 1 + refused->offset)).size() + 1;
    return TextNotAJsonString{std::move(*refused), column};
  }
  return tableeditor::EntryEdit{number, *index, std::move(std::get<std::string>(text))};
}

}  // namespace

// The lines are views, not copies, so the caller's content must outlive them.
std::vector<NumberedLine> NonEmptyLines(std::string_view content) {
  content = gametext::WithoutByteOrderMark(content);
  std::vector<NumberedLine> lines;
  std::size_t number = 0;
  while (!content.empty()) {
    // Counted before the test for emptiness, so that empty lines keep their numbers.
    ++number;
    const std::size_t lineFeed = content.find('\n');
    std::string_view line = content.substr(0, lineFeed);
    // Without a line feed the rest of the content is the last line, and removing all of it ends
    // the loop.
    content.remove_prefix(lineFeed == std::string_view::npos ? content.size() : lineFeed + 1);
    // Only one carriage return belongs to the line break; a second stays in the text.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!line.empty()) {
      lines.push_back({number, line});
    }
  }
  return lines;
}

bool HasListLineForm(std::string_view line) {
  const std::size_t tab = line.find('\t');
  return tab != std::string_view::npos && gametext::EntryOfCodeText(line.substr(0, tab));
}

ListedLines ReadListedLines(std::string_view content) {
  ListedLines read;
  for (const auto& [number, line] : NonEmptyLines(content)) {
    auto edit = ReadLine(number, line);
    // A fault does not stop the reading, so one pass finds all of them.
    if (auto* fault = std::get_if<LineFault>(&edit)) {
      read.unreadable.push_back({number, std::move(*fault)});
    } else {
      read.edits.push_back(std::move(std::get<tableeditor::EntryEdit>(edit)));
    }
  }
  return read;
}

}  // namespace proposalfile
