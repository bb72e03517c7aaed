// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compressor/script/ccscript_module.h"
#include "gametext/game_charset.h"

namespace compressor {

// What a module is made of, outside its strings and inside them. Blanks and
// line ends are no tokens: they only move the line on.
enum class CcsTokenKind : std::uint8_t {
  kEnd,          // the module is over
  kFault,        // the module is refused: see CcsToken::fault
  kComment,      // "// …" to the line end, or "/* … */"
  kWord,         // letters, digits, "_" and ".": a keyword, a name, a number
  kPunctuation,  // any other byte outside strings, one at a time
  kStringOpen,   // the quote that opens a string
  kStringClose,  // the quote that closes it
  // The pieces of a string, between its two quotes:
  kText,        // characters that are text (see CcsTextCharacter), as many as follow
  kOther,       // any other plain characters, as many as follow
  kEscape,      // "\"" and "\\" give a byte, any other escape none
  kPause,       // "/" or "|"
  kExpression,  // "{…}", which only the compiler turns into bytes
  kRawGroup,    // "[…]", to its "]" or to the string's closing quote
};

// What the raw bytes 02 of a group do to menu text: the last of them opens
// it when raw byte 19 stands right in front of it, and closes it otherwise.
enum class CcsMenuMark : std::uint8_t { kNone, kOpens, kCloses };

struct CcsToken {
  CcsTokenKind kind = CcsTokenKind::kEnd;
  char character = '\0';  // kPunctuation: the byte
  // kRawGroup: only pairs of hexadecimal digits and blanks, what the group
  // does to menu text, and its first two bytes.
  bool bytesOnly = false;
  CcsMenuMark menuMark = CcsMenuMark::kNone;
  std::array<gametext::GameByte, 2> firstBytes{};
  CcsFaultKind faultKind{};  // kFault, at `line`
  std::size_t begin = 0;     // in the module
  std::size_t end = 0;
  std::size_t line = 1;           // 1-based: where the token starts
  std::size_t compiledBytes = 0;  // the bytes a piece of a string compiles to

  CcsFault Fault() const { return {faultKind, line}; }
};

// Cuts a module into tokens, one at a time, from its start. It holds nothing
// but where it is, so a copy reads on from the same place without touching
// the original: that is how the reader looks ahead.
class CcsTokenizer {
 public:
  explicit CcsTokenizer(std::string_view module) : module_(module) {}

  // The next token; kEnd from the module's end on, and kFault, once, where
  // the module is refused.
  CcsToken Next() { return inString_ ? NextPiece() : NextOutsideString(); }

  // The next token that is no comment.
  CcsToken NextSignificant() {
    CcsToken token = Next();
    while (token.kind == CcsTokenKind::kComment) {
      token = Next();
    }
    return token;
  }

 private:
  CcsToken Fault(CcsFaultKind kind, std::size_t line);
  CcsToken NextOutsideString();
  CcsToken NextPiece();
  // Behind the "}" of the expression whose "{" stands at `open`, with the
  // line moved past its line breaks; kNowhere when it is not closed.
  std::size_t ExpressionEnd(std::size_t open);
  CcsToken RawGroup(std::size_t open);

  std::string_view module_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  bool inString_ = false;
  std::size_t stringLine_ = 0;
};

}  // namespace compressor
