// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/save_refusal.h"

#include "gametext/code_notation.h"
#include "gametext/hex_text.h"
#include "tableeditor/list_sections.h"

namespace tableeditor {
namespace {

constexpr char kNothingWritten[] = "Nothing was written.";

// The form picks the spelling of the code: index 1 gives "entry [15 01]" for kNotation and "entry
// [15 1]" for kListLabel. The result must keep its lowercase "e" in front, because
// ReplacedWhileWritingSentences cuts that one letter off to start a sentence.
std::string Entry(std::size_t index, EntryCodeForm form) {
  return "entry " + (form == EntryCodeForm::kNotation ? gametext::DictionaryCodeText(index)
                                                      : CodeLabelText(index));
}

// Only a count of 1 takes the singular, so 0 reads "0 bytes".
std::string Bytes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// The visitor that RefusalReason hands to std::visit, with one overload for each alternative of
// SaveRefusal. An alternative added to the variant needs an overload here too, or the visit does
// not compile. `form` travels as a member because std::visit passes the overloads nothing but the
// refusal.
struct ReasonOf {
  EntryCodeForm form;

  std::vector<std::string> operator()(const NoRowSelected&) const {
    return {"Select an entry in the list before saving."};
  }
  std::vector<std::string> operator()(const NoImageOpen&) const {
    return {"No ROM image is open. Open one before saving."};
  }
  std::vector<std::string> operator()(const ImageReplaced&) const {
    return {
        "The ROM image is no longer the file that was opened: it was renamed, replaced or "
        "deleted. Open it again."};
  }
  // Two elements rather than one string, so that a front end can set each sentence on a line of
  // its own.
  std::vector<std::string> operator()(const TestByteNotZero& refused) const {
    return {"The test byte of the ROM image, used to check for the compression table, is " +
                gametext::HexText(refused.testByte) + "; it should be 0.",
            "The list does not show this image's dictionary: make sure it is an EarthBound ROM "
            "(SMC or headerless) and not corrupted."};
  }
  std::vector<std::string> operator()(const EntryHoldsUnreadableByte& refused) const {
    return {"In the ROM image, " + Entry(refused.index, form) + " holds the byte " +
            gametext::HexText(refused.byte) + " at position " + std::to_string(refused.position) +
            ", which stands for no character this editor can show; saving over it would "
            "garble the entry."};
  }
  std::vector<std::string> operator()(const EntryHasNoRoom& refused) const {
    return {"In the ROM image, " + Entry(refused.index, form) +
            " holds no character, so there is no room for any text."};
  }
  std::vector<std::string> operator()(const TextLongerThanEntry& refused) const {
    return {"The text is " + std::to_string(refused.length) + " characters long, but " +
            Entry(refused.index, form) + " holds at most " + std::to_string(refused.limit) + "."};
  }
  // The wording comes whole from gametext, so `form` has no effect on this refusal.
  std::vector<std::string> operator()(const gametext::UnencodableCharacter& refused) const {
    return {gametext::UnencodableMessage(refused)};
  }
  std::vector<std::string> operator()(const FileEndsBeforeEntry& refused) const {
    return {"The ROM image ends before " + Entry(refused.index, form) + " begins."};
  }
  std::vector<std::string> operator()(const FileEndsInsideEntry& refused) const {
    return {"The ROM image ends inside " + Entry(refused.index, form) + ", before its end marker."};
  }
  // Both counts are in bytes, where TextLongerThanEntry counts characters: an entryLength of 1 and
  // a bytesToWrite of 3 read "holds 1 byte, fewer than the 3 bytes to be written".
  std::vector<std::string> operator()(const EntryShorterThanText& refused) const {
    return {"In the ROM image, " + Entry(refused.index, form) + " holds " +
            Bytes(refused.entryLength) + ", fewer than the " + Bytes(refused.bytesToWrite) +
            " to be written. The list does not show this image as it is now; open it again."};
  }
};

}  // namespace

std::vector<std::string> RefusalReason(const SaveRefusal& refusal, EntryCodeForm form) {
  return std::visit(ReasonOf{form}, refusal);
}

std::vector<std::string> ReplacedWhileWritingSentences(const ImageReplacedWhileWriting& replaced,
                                                       EntryCodeForm form) {
  // The count decides the subject and its verb together: index 1 alone in notation form gives
  // "Entry [15 01] was", four indices give "The 4 entries were". front() is evaluated only for a
  // count of 1, so an empty list does not reach it.
  const std::size_t count = replaced.written.size();
  // "entry [15 01]" begins the sentence here.
  std::string written = count == 1 ? "E" + Entry(replaced.written.front(), form).substr(1) + " was"
                                   : "The " + std::to_string(count) + " entries were";
  // kNothingWritten has no place after these sentences, since here the bytes did reach the opened
  // file.
  return {
      "The ROM image is no longer the file that was opened: it was renamed, replaced or "
      "deleted while it was written.",
      written +
          " written into the file that was opened, which its name no longer names, and into "
          "nothing else."};
}

// Built on RefusalReason, so the two differ by the closing sentence alone: TestByteNotZero gives
// two sentences there and three here, NoRowSelected one in both.
std::vector<std::string> RefusalSentences(const SaveRefusal& refusal, EntryCodeForm form) {
  std::vector<std::string> sentences = RefusalReason(refusal, form);
  // Saving with no entry selected was never an attempt to write.
  if (!std::holds_alternative<NoRowSelected>(refusal)) {
    sentences.push_back(kNothingWritten);
  }
  return sentences;
}

}  // namespace tableeditor
