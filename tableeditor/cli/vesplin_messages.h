// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tableeditor/batch_write.h"
#include "tableeditor/entry_batch.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/save_refusal.h"

namespace vesplincli {

// The words of `set` and `apply`, made here only, so that a refusal reads the
// same from either command (a refused file of changes is said in
// proposalfile/proposal_file_words.h). The Reporter puts "vesplin-cli: " in
// front.

// set's refusals of its own: the reason, then "; nothing was written.".
std::string SetCodeRefusal(std::string_view code);
std::string SetTooLongRefusal(const tableeditor::TextLongerThanEntry& refused);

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
