// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace compressor {

// Why a script line's control codes could not be read: a "[" that does not
// open a group of two-digit hexadecimal bytes separated by single blanks, or
// a group that is still open when the line ends.
enum class CodeGroupFaultKind { kNotAGroup, kUnclosed };

struct CodeGroupFault {
  CodeGroupFaultKind kind;
  std::size_t position;  // 1-based, in characters of the line: where its "[" stands

  friend bool operator==(const CodeGroupFault&, const CodeGroupFault&) = default;
};

// What a reader meets in a script line, in order. A group's bytes are handed
// on one by one as they are read, so that a group of any length costs no
// memory; the line is refused if the group turns out malformed, so whoever
// listens drops what it was given for that line.
struct CodeGroupListener {
  std::function<void(std::string_view text)> text;
  std::function<void()> groupOpens;
  std::function<void(std::uint8_t byte)> groupByte;
  std::function<void()> groupCloses;
  // Optional: a well-formed group that lies whole in one piece, as written
  // from "[" to "]" (either case), instead of the three calls above. Most
  // groups come so, and a listener that writes groups out copies them.
  std::function<void(std::string_view written)> wholeGroup;
};

// Reads a script line that arrives in pieces and cuts it at its control-code
// groups ("[03]", "[1C 02 01]", either case): text between groups goes to the
// listener as it comes, and each group as its bytes.
class CodeGroupReader {
 public:
  explicit CodeGroupReader(CodeGroupListener listener);

  // Nothing reaches the listener after the first fault of a line.
  void Feed(std::string_view piece);

  // True once the line has shown a fault.
  bool Failed() const { return fault_.has_value(); }

  // Ends the line; its first fault, if any. Starts a new line.
  std::optional<CodeGroupFault> Finish();

 private:
  enum class State { kText, kOpened, kHighDigit, kByte, kBlank };

  void Fail(CodeGroupFaultKind kind);
  // The length of the well-formed group that begins at `open` and closes
  // inside the piece, or 0.
  static std::size_t WholeGroupLength(std::string_view piece, std::size_t open);

  CodeGroupListener listener_;
  State state_ = State::kText;
  std::uint8_t high_ = 0;
  std::size_t characters_ = 0;  // characters of the line before the piece being read
  std::size_t groupPosition_ = 0;
  std::optional<CodeGroupFault> fault_;
};

// A whole line cut at its groups: the text in front of each group, and after
// the last one (so `texts` has one more member than `groups`).
struct SplitLine {
  std::vector<std::string_view> texts;
  std::vector<std::vector<std::uint8_t>> groups;
};

std::variant<SplitLine, CodeGroupFault> SplitCodeGroups(std::string_view line);

// The group's bytes as the notation writes them: "[1C 02 01]".
std::string CodeGroupText(const std::vector<std::uint8_t>& bytes);

// "Character "[" at position 14 opens no code group: ..."
std::string CodeGroupMessage(const CodeGroupFault& fault);

}  // namespace compressor
