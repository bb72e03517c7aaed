// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tableeditor/batch_write.h"
#include "tableeditor/entry_batch.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// The words of a many-entry write, made here only, so that `vesplin-cli
// apply` and the script window say a refusal alike. Entries are named in the
// code notation ("[15 01]"); each sentence starts in lower case, as it follows
// a program's name or a file and line.

// Sentences on one line, joined by blanks, as a program says them.
std::string OneLine(const std::vector<std::string>& sentences);

// "1 entry", "3 entries".
std::string CountWords(std::size_t count, std::string_view one, std::string_view many);

// "the text is 9 characters long, but entry [15 01] holds at most 8", without
// a full stop.
std::string TextLongerWords(const TextLongerThanEntry& refused);

// Why one entry's change is refused, in the words `set` uses, with a full stop.
std::string EditRefusalWords(const EditRefusal& refusal);

// What became of the image after a failed write; what failed (the file
// error, or the entries not read as written) is said first, on the line
// before, and so is the error of putting the old bytes back, when there is one.
std::string UndoneMessage(const WritesUndone& undone);
std::string HalfUndoneMessage(const WritesHalfUndone& halfUndone);

// After the writes, reading the dictionary back found `entries` not as written.
std::string NotAsWrittenMessage(const std::vector<std::size_t>& entries);

// After the writes, reading the dictionary back failed; the file error is on
// the line before.
std::string ReadBackFailedMessage(std::size_t written);

}  // namespace tableeditor
