// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "gametext/game_text.h"
#include "tableeditor/image_name_check.h"

namespace tableeditor {

// Why a save wrote nothing. Each is an outcome the editor expects, reported
// to the user; none of them leaves a byte of the image changed.
struct NoRowSelected {
  friend bool operator==(const NoRowSelected&, const NoRowSelected&) = default;
};

struct NoImageOpen {
  friend bool operator==(const NoImageOpen&, const NoImageOpen&) = default;
};

// The file ends before the entry walk reaches the first byte of `index`.
struct FileEndsBeforeEntry {
  std::size_t index;
  friend bool operator==(const FileEndsBeforeEntry&, const FileEndsBeforeEntry&) = default;
};

// The entry `index` begins but the file ends before its 0x00.
struct FileEndsInsideEntry {
  std::size_t index;
  friend bool operator==(const FileEndsInsideEntry&, const FileEndsInsideEntry&) = default;
};

// The entry in the file holds fewer bytes before its 0x00 than the save would
// write, so the write would run over its end: the list no longer shows this
// file's dictionary.
struct EntryShorterThanText {
  std::size_t index;
  std::size_t entryLength;
  std::size_t bytesToWrite;
  friend bool operator==(const EntryShorterThanText&, const EntryShorterThanText&) = default;
};

// The entry holds a byte that reads as no character: its text as shown is not
// what the game shows, and writing over its first bytes would garble the rest.
struct EntryHoldsUnreadableByte {
  std::size_t index;
  gametext::GameByte byte;
  std::size_t position;  // 1-based, in the entry's bytes
  friend bool operator==(const EntryHoldsUnreadableByte&,
                         const EntryHoldsUnreadableByte&) = default;
};

// The text has more characters than the entry may hold; it is never cut.
struct TextLongerThanEntry {
  std::size_t index;
  std::size_t length;  // in characters
  std::size_t limit;
  friend bool operator==(const TextLongerThanEntry&, const TextLongerThanEntry&) = default;
};

// The entry holds no character, so no text fits.
struct EntryHasNoRoom {
  std::size_t index;
  friend bool operator==(const EntryHasNoRoom&, const EntryHasNoRoom&) = default;
};

// The name the image was opened under now names another file, or none.
struct ImageReplaced {
  friend bool operator==(const ImageReplaced&, const ImageReplaced&) = default;
};

// The image's test byte is not 0: the dictionary is not where the editor
// reads it, so the list shows other bytes of the image as entries, and a
// write would land inside them.
struct TestByteNotZero {
  std::uint8_t testByte;
  friend bool operator==(const TestByteNotZero&, const TestByteNotZero&) = default;
};

using SaveRefusal = std::variant<NoRowSelected, NoImageOpen, ImageReplaced, TestByteNotZero,
                                 gametext::UnencodableCharacter, FileEndsBeforeEntry,
                                 FileEndsInsideEntry, EntryShorterThanText,
                                 EntryHoldsUnreadableByte, EntryHasNoRoom, TextLongerThanEntry>;

// How a message writes an entry's code: as the editor's list labels it,
// "[15 1]", or in the code notation that the command line reads and writes,
// "[15 01]".
enum class EntryCodeForm { kListLabel, kNotation };

// The sentences that tell the user about `refusal`, in order, ending with
// "Nothing was written." (except for NoRowSelected, which tried no write);
// each front end joins them its own way (the window on lines of their own, the
// command line on one line).
std::vector<std::string> RefusalSentences(const SaveRefusal& refusal,
                                          EntryCodeForm form = EntryCodeForm::kListLabel);

// The same sentences without the closing "Nothing was written.", for a front
// end that refuses many entries at once and says so once after them all.
std::vector<std::string> RefusalReason(const SaveRefusal& refusal,
                                       EntryCodeForm form = EntryCodeForm::kListLabel);

// The sentences that tell the user that the entries went into the file that
// was opened, which its name no longer names, and into nothing else.
std::vector<std::string> ReplacedWhileWritingSentences(
    const ImageReplacedWhileWriting& replaced, EntryCodeForm form = EntryCodeForm::kListLabel);

}  // namespace tableeditor
