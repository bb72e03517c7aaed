// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/write_words.h"

#include "gametext/code_notation.h"

namespace tableeditor {
namespace {

// "entry [15 01]", "entries [15 01], [15 02]".
std::string Entries(const std::vector<std::size_t>& indices) {
  // Only a count of exactly one takes the singular, so an empty list would give "entries " with no
  // code after it.
  std::string named = indices.size() == 1 ? "entry " : "entries ";
  for (std::size_t at = 0; at < indices.size(); ++at) {
    named += (at == 0 ? "" : ", ") + gametext::DictionaryCodeText(indices[at]);
  }
  return named;
}

// Visitor for EditRefusalWords(): std::visit needs a call that fits each alternative of
// EditRefusal, so a kind added there must be handled here too.
struct EditRefusalReason {
  std::string operator()(const SaveRefusal& refusal) const {
    // Picked out before the general wording; TextLongerWords() ends without a full stop, so it is
    // added here.
    if (const auto* tooLong = std::get_if<TextLongerThanEntry>(&refusal)) {
      return TextLongerWords(*tooLong) + ".";
    }
    return OneLine(RefusalReason(refusal, EntryCodeForm::kNotation));
  }
  std::string operator()(const EntryGivenTwice& refused) const {
    return "entry " + gametext::DictionaryCodeText(refused.index) + " is given on line " +
           std::to_string(refused.firstLine) + " too; each entry may be given once.";
  }
};

}  // namespace

std::string OneLine(const std::vector<std::string>& sentences) {
  std::string joined;
  for (const std::string& sentence : sentences) {
    // The blank depends on what is joined so far, not on the position: an empty first sentence
    // adds none, while an empty last one leaves a blank at the end.
    joined += (joined.empty() ? "" : " ") + sentence;
  }
  return joined;
}

std::string CountWords(std::size_t count, std::string_view one, std::string_view many) {
  // Zero takes `many`, as in "0 entries".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string TextLongerWords(const TextLongerThanEntry& refused) {
  return "the text is " + std::to_string(refused.length) + " characters long, but entry " +
         gametext::DictionaryCodeText(refused.index) + " holds at most " +
         std::to_string(refused.limit);
}

std::string EditRefusalWords(const EditRefusal& refusal) {
  return std::visit(EditRefusalReason{}, refusal);
}

std::string UndoneMessage(const WritesUndone& undone) {
  return "the " + CountWords(undone.entriesUndone, "entry", "entries") + " written so far got " +
         (undone.entriesUndone == 1 ? "its" : "their") +
         " old bytes back, so the image is as it was.";
}

std::string HalfUndoneMessage(const WritesHalfUndone& halfUndone) {
  const bool one = halfUndone.mayHoldNewBytes.size() == 1;
  // Without an error the old bytes were written, yet the entries read differently; the error
  // itself is not worded here, only tested for.
  if (!halfUndone.undoError) {
    return "the old bytes were put back, but reading the dictionary again, " +
           Entries(halfUndone.mayHoldNewBytes) + (one ? " does" : " do") +
           " not read as before, so the image is not as it was.";
  }
  return "putting the old bytes back failed too, with the error above, so " +
         Entries(halfUndone.mayHoldNewBytes) + " may hold " + (one ? "its" : "their") +
         " new bytes.";
}

std::string NotAsWrittenMessage(const std::vector<std::size_t>& entries) {
  return "reading the dictionary back after writing, " + Entries(entries) +
         (entries.size() == 1 ? " does" : " do") + " not read as written.";
}

std::string ReadBackFailedMessage(std::size_t written) {
  // The verb is passed along with the noun: 1 gives "the 1 entry was written, but reading it back
  // to check failed."
  return "the " + CountWords(written, "entry was", "entries were") + " written, but reading " +
         (written == 1 ? "it" : "them") + " back to check failed.";
}

}  // namespace tableeditor
