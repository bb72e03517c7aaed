// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commandline/json_string.h"
#include "tableeditor/entry_batch.h"

namespace vesplincli {

// Why a line is not one of the lines `list` prints.
struct LineWithoutTab {
  friend bool operator==(const LineWithoutTab&, const LineWithoutTab&) = default;
};

struct NotADictionaryCode {
  std::string code;  // what stands before the tab
  friend bool operator==(const NotADictionaryCode&, const NotADictionaryCode&) = default;
};

struct TextNotAJsonString {
  commandline::JsonStringRefusal refusal;
  std::size_t column;  // 1-based, in characters of the line
  friend bool operator==(const TextNotAJsonString&, const TextNotAJsonString&) = default;
};

using LineFault = std::variant<LineWithoutTab, NotADictionaryCode, TextNotAJsonString>;

struct UnreadableLine {
  std::size_t line;
  LineFault fault;
  friend bool operator==(const UnreadableLine&, const UnreadableLine&) = default;
};

struct ListedLines {
  std::vector<tableeditor::EntryEdit> edits;
  std::vector<UnreadableLine> unreadable;
};

// Reads `content` as the lines `list` prints: a code ("[15 01]", read as
// `set` reads one), a tab and the text as a JSON string. Lines end with LF or
// CRLF; a UTF-8 byte-order mark in front of the first line and empty lines are
// passed over, but count in the line numbers an editor shows.
ListedLines ReadListedLines(std::string_view content);

}  // namespace vesplincli
