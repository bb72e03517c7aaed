// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/vesplin_messages.h"

#include "gametext/code_notation.h"
#include "housewords/json_string.h"
#include "proposalfile/proposal_file_words.h"
#include "tableeditor/write_words.h"

namespace vesplincli {

std::string SetCodeRefusal(std::string_view code) {
  return proposalfile::NotADictionaryCodeReason(code) + "; nothing was written.";
}

std::string SetTooLongRefusal(const tableeditor::TextLongerThanEntry& refused) {
  return tableeditor::TextLongerWords(refused) + "; nothing was written.";
}

std::string ChangeLine(std::size_t index, std::string_view oldText, std::string_view newText) {
  return gametext::DictionaryCodeText(index) + "\t" + housewords::JsonString(oldText) + "\t" +
         housewords::JsonString(newText);
}

std::string ChangedCount(std::size_t count, bool dryRun) {
  if (dryRun) {
    return tableeditor::CountWords(count, "entry", "entries") +
           " would change; nothing was written.";
  }
  return ChangedWords(count) + ".";
}

std::string ChangedWords(std::size_t count) {
  return tableeditor::CountWords(count, "entry", "entries") + " changed";
}

}  // namespace vesplincli
