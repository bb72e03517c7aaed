// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_tokens.h"

#include <algorithm>
#include <optional>

#include "compressor/script/ccscript_characters.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

// Two readers share one position and one line counter. Outside strings, blanks are skipped and
// comments, words and single bytes are cut; an opening quote sets inString_, which sends the
// following calls to the piece reader until a closing quote or a fault clears it. The piece reader
// looks at one sign to pick the kind of piece, and hands expressions and raw groups to helpers.
// Tokens carry offsets into the module instead of copied text, so the module must outlive their
// use. Line breaks inside block comments and expressions are counted in bulk, once the closing
// mark is found.
constexpr std::size_t kNowhere = std::string_view::npos;
constexpr std::size_t kPauseBytes = 2;
constexpr gametext::GameByte kMenuOpener = 0x19;
constexpr gametext::GameByte kMenuByte = 0x02;

bool IsWordByte(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9') || character == '_' || character == '.';
}

bool IsBlank(char character) {
  return character == ' ' || character == '\t';
}

// Counts over the half-open range from `from` to `to`, so a line break standing at `to` is left
// for whoever reads on from there.
std::size_t LineBreaks(std::string_view bytes, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                             '\n'));
}

}  // namespace

// `line` is passed in because a fault may belong to an earlier line than the current one: an
// unterminated string is reported where its quote opened.
CcsToken CcsTokenizer::Fault(CcsFaultKind kind, std::size_t line) {
  const CcsToken token{
      .kind = CcsTokenKind::kFault, .faultKind = kind, .begin = at_, .end = at_, .line = line};
  // Nothing is read behind a fault.
  at_ = module_.size();
  // With the position at the end, a tokenizer still in a string would report an unterminated
  // string on each further call; outside one it gives kEnd.
  inString_ = false;
  return token;
}

CcsToken CcsTokenizer::NextOutsideString() {
  while (at_ < module_.size()) {
    const char character = module_[at_];
    if (character == '\n') {
      ++line_;
      ++at_;
    } else if (IsBlank(character) || character == '\r') {
      ++at_;
    } else {
      break;
    }
  }
  if (at_ >= module_.size()) {
    return CcsToken{
        .kind = CcsTokenKind::kEnd, .begin = module_.size(), .end = module_.size(), .line = line_};
  }
  const std::size_t begin = at_;
  const char character = module_[at_];
  // The zero stands in at the module's last byte, so that a final "/" becomes punctuation without
  // reading past the end.
  const char next = at_ + 1 < module_.size() ? module_[at_ + 1] : '\0';
  if (character == '/' && next == '/') {
    // Stops in front of the line break, which the next call then counts. Without one, find gives
    // npos and the minimum turns that into the module's end.
    at_ = std::min(module_.find('\n', at_), module_.size());
    return CcsToken{.kind = CcsTokenKind::kComment, .begin = begin, .end = at_, .line = line_};
  }
  if (character == '/' && next == '*') {
    const std::size_t close = module_.find("*/", at_ + 2);
    if (close == kNowhere) {
      return Fault(CcsFaultKind::kUnterminatedComment, line_);
    }
    const CcsToken comment{
        .kind = CcsTokenKind::kComment, .begin = begin, .end = close + 2, .line = line_};
    // Done after the token is built, which must carry the line the comment starts on.
    line_ += LineBreaks(module_, at_, close);
    at_ = close + 2;
    return comment;
  }
  if (character == '"') {
    inString_ = true;
    // Kept apart from line_, which an expression inside the string may move on before a fault is
    // found.
    stringLine_ = line_;
    ++at_;
    return CcsToken{.kind = CcsTokenKind::kStringOpen, .begin = begin, .end = at_, .line = line_};
  }
  if (IsWordByte(character)) {
    while (at_ < module_.size() && IsWordByte(module_[at_])) {
      ++at_;
    }
    return CcsToken{.kind = CcsTokenKind::kWord, .begin = begin, .end = at_, .line = line_};
  }
  ++at_;
  return CcsToken{.kind = CcsTokenKind::kPunctuation,
                  .character = character,
                  .begin = begin,
                  .end = at_,
                  .line = line_};
}

CcsToken CcsTokenizer::NextPiece() {
  // A bare line break ends the module's reading here; one inside "{…}" never reaches this test,
  // since the whole expression is skipped at once.
  if (at_ >= module_.size() || module_[at_] == '\n') {
    return Fault(CcsFaultKind::kUnterminatedString, stringLine_);
  }
  const std::size_t begin = at_;
  const auto character = static_cast<unsigned char>(module_[at_]);
  switch (CcsSignOf(character)) {
    case CcsSign::kQuote:
      inString_ = false;
      ++at_;
      return CcsToken{
          .kind = CcsTokenKind::kStringClose, .begin = begin, .end = at_, .line = line_};
    case CcsSign::kEscape: {
      if (at_ + 1 >= module_.size() || module_[at_ + 1] == '\n') {
        return Fault(CcsFaultKind::kUnterminatedString, stringLine_);
      }
      // Only a quote and a backslash give a byte; the compiler drops any
      // other escaped character.
      const char escaped = module_[at_ + 1];
      at_ += 2;
      return CcsToken{.kind = CcsTokenKind::kEscape,
                      .begin = begin,
                      .end = at_,
                      .line = line_,
                      .compiledBytes = escaped == '"' || escaped == '\\' ? 1u : 0u};
    }
    case CcsSign::kExpression: {
      const std::size_t line = line_;
      const std::size_t end = ExpressionEnd(at_);
      if (end == kNowhere) {
        return Fault(CcsFaultKind::kUnterminatedExpression, line_);
      }
      at_ = end;
      return CcsToken{.kind = CcsTokenKind::kExpression, .begin = begin, .end = end, .line = line};
    }
    case CcsSign::kRawGroup:
      return RawGroup(at_);
    case CcsSign::kPause: {
      ++at_;
      return CcsToken{.kind = CcsTokenKind::kPause,
                      .begin = begin,
                      .end = at_,
                      .line = line_,
                      .compiledBytes = kPauseBytes};
    }
    case CcsSign::kNone:
      break;
  }
  // Plain characters come as one piece as long as they are all text or all
  // not: a token a character would cost more than the rest of the reading.
  const bool text = CcsTextCharacter(character).has_value();
  // The first byte is taken untested, as the checks above have ruled out a line break and a sign;
  // each piece therefore holds at least one byte and the reading always advances.
  ++at_;
  while (at_ < module_.size()) {
    const auto next = static_cast<unsigned char>(module_[at_]);
    if (next == '\n' || CcsSignOf(next) != CcsSign::kNone ||
        CcsTextCharacter(next).has_value() != text) {
      break;
    }
    ++at_;
  }
  return CcsToken{.kind = text ? CcsTokenKind::kText : CcsTokenKind::kOther,
                  .begin = begin,
                  .end = at_,
                  .line = line_,
                  .compiledBytes = at_ - begin};
}

std::size_t CcsTokenizer::ExpressionEnd(std::size_t open) {
  // The first "}" ends the expression: braces do not nest, and quotes or line breaks on the way do
  // not stop the search. When none is found, line_ stays put, so the caller's fault names the line
  // of the "{".
  const std::size_t close = module_.find('}', open + 1);
  if (close == kNowhere) {
    return kNowhere;
  }
  line_ += LineBreaks(module_, open, close);
  return close + 1;
}

// Raw bytes run to the next "]" or to the string's closing quote, which then
// closes the string too.
CcsToken CcsTokenizer::RawGroup(std::size_t open) {
  // The line is fixed here, before an expression in the group can move line_ on.
  CcsToken group{.kind = CcsTokenKind::kRawGroup, .begin = open, .end = open, .line = line_};
  group.bytesOnly = true;
  // True while the first digit of a pair waits in `high` for its second.
  bool highDigit = false;
  bool afterOpener = false;
  std::uint8_t high = 0;
  std::size_t at = open + 1;
  while (true) {
    if (at >= module_.size() || module_[at] == '\n') {
      return Fault(CcsFaultKind::kUnterminatedString, stringLine_);
    }
    const char character = module_[at];
    if (character == ']') {
      group.end = at + 1;
      break;
    }
    if (character == '"') {
      // The quote is left outside the group, so the next call reads it and gives kStringClose.
      group.end = at;
      break;
    }
    if (CcsSignOf(static_cast<unsigned char>(character)) == CcsSign::kExpression) {
      const std::size_t end = ExpressionEnd(at);
      if (end == kNowhere) {
        return Fault(CcsFaultKind::kUnterminatedExpression, line_);
      }
      // What the expression yields is unknown here, so it adds nothing to compiledBytes; a group
      // with this flag off may compile to more bytes than counted.
      group.bytesOnly = false;
      at = end;
      continue;
    }
    const int digit = gametext::kHexDigitValue[static_cast<unsigned char>(character)];
    if (digit != gametext::kNoHexDigitValue) {
      if (highDigit) {
        const auto byte = static_cast<gametext::GameByte>(high * 16 + digit);
        // Bytes past the second are counted but not kept. "[1C 02 01]" leaves 1C and 02 in
        // firstBytes and a count of 3, and its 02 marks kCloses because 1C, not 19, precedes it.
        if (group.compiledBytes < group.firstBytes.size()) {
          group.firstBytes[group.compiledBytes] = byte;
        }
        ++group.compiledBytes;
        // Menu text starts behind 19 02 within one group. The 02 of such a
        // pair opens a menu even inside one, so that no option is taken for
        // text.
        if (byte == kMenuByte) {
          group.menuMark = afterOpener ? CcsMenuMark::kOpens : CcsMenuMark::kCloses;
        }
        // Set after the test above, so that it speaks of the byte before the current one: in "[19
        // 02]" the 19 sets it and the 02 then finds it true.
        afterOpener = byte == kMenuOpener;
      }
      high = static_cast<std::uint8_t>(digit);
      highDigit = !highDigit;
    } else if (!IsBlank(character)) {
      group.bytesOnly = false;
    }
    ++at;
  }
  // A digit without a partner, as in "[15 0]", gives no byte: the count stays 1 and the group no
  // longer passes as plain bytes.
  if (highDigit) {
    group.bytesOnly = false;
  }
  at_ = group.end;
  return group;
}

}  // namespace compressor
