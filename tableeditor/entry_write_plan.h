// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "gametext/game_text.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// The game's space, which fills an edited entry up to its length.
inline constexpr gametext::GameByte kGameSpace = 0x50;

// The bytes a save puts over one entry, and what they replace.
struct EntryWrite {
  std::size_t index;
  std::uint64_t offset;         // of the entry's first byte
  gametext::GameText oldBytes;  // the entry's first newBytes.size() bytes as they are now
  gametext::GameText newBytes;
  std::string newText;  // the entry's text as the list will show it after the write
  friend bool operator==(const EntryWrite&, const EntryWrite&) = default;
};

// The checks every save of an entry goes through, one at a time from the
// window and `set` or many at once from `apply`: the entry as `found` in the
// image now, not as some list showed it, decides what may be written.
//
// Refuses, in this order: a file that ends before the entry or inside it, an
// entry holding a byte that reads as no character, an entry with no room
// (`limit` 0), a character without an editor code, a text of more than
// `limit` characters (never cut), an entry shorter than the bytes to be
// written. Else the write: the text encoded with the editor's codes and padded
// with kGameSpace to exactly `limit` bytes, never a 0x00 and never past the
// entry's end.
std::variant<EntryWrite, SaveRefusal> PlanEntryWrite(std::size_t index, const FoundEntry& found,
                                                     std::string_view text, std::size_t limit);

// The command line measures a text against the entry as `list` shows it,
// `listedLength` characters, before anything else: a text too long is refused
// as such whatever else is wrong with it.
std::optional<TextLongerThanEntry> CheckListedLength(std::size_t index, std::string_view text,
                                                     std::size_t listedLength);

}  // namespace tableeditor
