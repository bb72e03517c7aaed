// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "proposalfile/apply_input.h"
#include "proposalfile/listed_lines.h"
#include "tableeditor/entry_batch.h"

namespace proposalfile {

// The words in which a file of changes (a list or a table) is refused, made
// here only, so that `vesplin-cli apply` and `tarvex-cli pack --proposal`
// say the same of the same file. The caller puts its program's name in front.

// Why `code` is no dictionary code, without a full stop.
std::string NotADictionaryCodeReason(std::string_view code);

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

}  // namespace proposalfile
