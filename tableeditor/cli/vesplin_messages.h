// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tableeditor/batch_write.h"
#include "tableeditor/cli/apply_input.h"
#include "tableeditor/cli/listed_lines.h"
#include "tableeditor/entry_batch.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/save_refusal.h"

namespace vesplincli {

// The words of `set` and `apply`, made here only, so that a refusal reads the
// same from either command. The Reporter puts "vesplin-cli: " in front.

// set's refusals of its own: the reason, then "; nothing was written.".
std::string SetCodeRefusal(std::string_view code);
std::string SetTooLongRefusal(const tableeditor::TextLongerThanEntry& refused);

// Every refused line of `apply`, in line order, each as "FILE:LINE: " and the
// refusal in set's words, without set's "nothing was written": `source` names
// the file of lines as given, or "-" for standard input.
std::vector<std::string> RefusedLineMessages(std::string_view source,
                                             const std::vector<UnreadableLine>& unreadable,
                                             const std::vector<tableeditor::RefusedEdit>& refused);

// A whole file refused at one line: "FILE:LINE: " and why; "nothing was
// written" follows on a line of its own.
std::string RefusedFileMessage(std::string_view source, const FileRefusal& refusal);

// How many lines of a table apply passed over (1500, control codes, other
// marks), said on standard error so that nothing is left out unseen: "FILE: "
// and the count in the words tarvex-cli says it in.
std::string PassedOverMessage(std::string_view source, std::size_t count);

// "3 lines refused; nothing was written."
std::string RefusedLinesSummary(std::size_t count);

// One change on standard output: the code, a tab, the old text, a tab and the
// new text, the texts as JSON strings, as list prints them.
std::string ChangeLine(std::size_t index, std::string_view oldText, std::string_view newText);

// The last line on standard output: "3 entries changed.", or with a dry run
// "3 entries would change; nothing was written."
std::string ChangedCount(std::size_t count, bool dryRun);
// "3 entries changed", without the full stop, which standard error says
// instead when standard output cannot take the report.
std::string ChangedWords(std::size_t count);

}  // namespace vesplincli
