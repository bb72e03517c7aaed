// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "compressor/script/line_outcome.h"
#include "gametext/code_group.h"

namespace compressor {

// What a closed control-code group is, beyond how it is written.
struct CodeGroup {
  std::size_t byteCount;
  // The dictionary entry the group names: two bytes, the first a section
  // byte (0x15 to 0x17), as the game reads them.
  std::optional<std::size_t> entry;

  friend bool operator==(const CodeGroup&, const CodeGroup&) = default;
};

// What a reader meets in a script line, in order. A group is handed on as
// written ("[1c 02 01]", either case, from "[" to "]"): whole in `groupEnds`
// when it lies in one piece, else its front in `groupGoesOn` as each piece
// ends inside it, so a group of any length costs no memory. The line is
// refused if a group turns out malformed, so whoever listens drops what it
// was given for that line.
struct ScriptLineListener {
  std::function<void(std::string_view text)> text;
  std::function<void(std::string_view written)> groupGoesOn;
  std::function<void(std::string_view written, const CodeGroup& group)> groupEnds;
};

// The one reader of a script line's grammar. With `readGroups`, the line is
// text cut by control-code groups, as gametext::AdvanceCodeGroup reads them. Without it, a "[" is
// text like any other character. The line arrives in pieces, any of which may end inside a
// character or a group.
class ScriptLineReader {
 public:
  ScriptLineReader(bool readGroups, ScriptLineListener listener);

  // Nothing reaches the listener after the first fault of a line.
  void Feed(std::string_view piece);

  // True once the line has shown a fault.
  bool Failed() const { return fault_.has_value(); }

  // Ends the line; its first fault, if any. Starts a new line.
  std::optional<CodeGroupFault> Finish();

 private:
  using GroupState = gametext::CodeGroupState;
  using Step = gametext::CodeGroupStep;

  // Reads on from `at` in the group whose part in this piece starts at
  // `start`, as far as the piece goes; where it stopped: behind its "]", at
  // the piece's end, or at a fault.
  std::size_t ReadGroup(std::string_view piece, std::size_t start, std::size_t at);
  void TakeByte(std::uint8_t byte);
  CodeGroup ClosedGroup() const;

  const bool readGroups_;
  ScriptLineListener listener_;
  GroupState state_ = GroupState::kOutside;
  std::uint8_t high_ = 0;
  std::size_t byteCount_ = 0;
  std::uint8_t first_ = 0;
  std::uint8_t second_ = 0;
  std::size_t characters_ = 0;  // of the line before the piece being read
  std::size_t groupPosition_ = 0;
  std::optional<CodeGroupFault> fault_;
};

}  // namespace compressor
