// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_module.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "compressor/script/ccscript_characters.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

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

std::size_t LineBreaks(std::string_view bytes, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                             '\n'));
}

// What a string is made of, in order; whatever reads a string reads it
// through these, so its grammar lives in `StringLexer` alone.
enum class PieceKind : std::uint8_t { kText, kOther, kEscape, kPause, kExpression, kRawGroup };

struct StringPiece {
  PieceKind kind;
  std::size_t begin;  // in the module
  std::size_t end;
  std::size_t line;
  std::size_t compiledBytes;
  char character;                           // kText: the compressor's character
  std::span<const gametext::GameByte> raw;  // kRawGroup: its bytes, until the next piece
  bool bytesOnly;  // kRawGroup: only pairs of hexadecimal digits and blanks
};

// Takes no piece: for a string only looked at to find its end.
struct IgnorePieces {
  void operator()(const StringPiece&) const {}
};

// Hands each piece over as it is read and keeps none, so that a string of
// any length costs the reader no more than its longest raw group.
class StringLexer {
 public:
  explicit StringLexer(std::string_view module) : module_(module) {}

  // Reads the string whose quote stands at `quote` on line `line`, handing
  // each piece to `take`; where it ends (behind its closing quote), with
  // `line` moved past the line breaks its expressions span, or the fault.
  template <typename PieceTaker>
  std::variant<std::size_t, CcsFault> Read(std::size_t quote, std::size_t& line,
                                           const PieceTaker& take) {
    const std::size_t stringLine = line;
    const CcsFault unterminated{CcsFaultKind::kUnterminatedString, stringLine};
    std::size_t at = quote + 1;
    while (true) {
      if (at >= module_.size() || module_[at] == '\n') {
        return unterminated;
      }
      const auto character = static_cast<unsigned char>(module_[at]);
      switch (character) {
        case '"':
          return at + 1;
        case '\\': {
          if (at + 1 >= module_.size() || module_[at + 1] == '\n') {
            return unterminated;
          }
          // Only a quote and a backslash give a byte; the compiler drops any
          // other escaped character.
          const char escaped = module_[at + 1];
          const std::size_t bytes = escaped == '"' || escaped == '\\' ? 1 : 0;
          take(StringPiece{PieceKind::kEscape, at, at + 2, line, bytes, '\0', {}, false});
          at += 2;
          break;
        }
        case '{': {
          const std::size_t close = module_.find('}', at + 1);
          if (close == kNowhere) {
            return CcsFault{CcsFaultKind::kUnterminatedExpression, line};
          }
          take(StringPiece{PieceKind::kExpression, at, close + 1, line, 0, '\0', {}, false});
          line += LineBreaks(module_, at, close);
          at = close + 1;
          break;
        }
        case '[': {
          const auto end = ReadRawGroup(at, line, unterminated, take);
          if (const auto* fault = std::get_if<CcsFault>(&end)) {
            return *fault;
          }
          at = std::get<std::size_t>(end);
          break;
        }
        case '/':
        case '|':
          take(StringPiece{PieceKind::kPause, at, at + 1, line, kPauseBytes, '\0', {}, false});
          ++at;
          break;
        default:
          if (const std::optional<char> text = CcsTextCharacter(character)) {
            take(StringPiece{PieceKind::kText, at, at + 1, line, 1, *text, {}, false});
          } else {
            take(StringPiece{PieceKind::kOther, at, at + 1, line, 1, '\0', {}, false});
          }
          ++at;
          break;
      }
    }
  }

  // The end of the string whose quote stands at `quote`, as Read finds it.
  std::variant<std::size_t, CcsFault> End(std::size_t quote, std::size_t& line) {
    return Read(quote, line, IgnorePieces{});
  }

 private:
  // Raw bytes run to the next "]" or to the string's closing quote, which
  // then closes the string too.
  template <typename PieceTaker>
  std::variant<std::size_t, CcsFault> ReadRawGroup(std::size_t open, std::size_t& line,
                                                   const CcsFault& unterminated,
                                                   const PieceTaker& take) {
    const std::size_t groupLine = line;
    rawBytes_.clear();
    bool bytesOnly = true;
    bool highDigit = false;
    std::uint8_t high = 0;
    std::size_t at = open + 1;
    std::size_t end = 0;
    while (true) {
      if (at >= module_.size() || module_[at] == '\n') {
        return unterminated;
      }
      const char character = module_[at];
      if (character == ']') {
        end = at + 1;
        break;
      }
      if (character == '"') {
        end = at;
        break;
      }
      if (character == '{') {
        const std::size_t close = module_.find('}', at + 1);
        if (close == kNowhere) {
          return CcsFault{CcsFaultKind::kUnterminatedExpression, line};
        }
        line += LineBreaks(module_, at, close);
        bytesOnly = false;
        at = close + 1;
        continue;
      }
      const int digit = gametext::kHexDigitValue[static_cast<unsigned char>(character)];
      if (digit != gametext::kNoHexDigitValue) {
        if (highDigit) {
          rawBytes_.push_back(static_cast<gametext::GameByte>(high * 16 + digit));
        }
        high = static_cast<std::uint8_t>(digit);
        highDigit = !highDigit;
      } else if (!IsBlank(character)) {
        bytesOnly = false;
      }
      ++at;
    }
    if (highDigit) {
      bytesOnly = false;
    }
    take(StringPiece{PieceKind::kRawGroup, open, end, groupLine, rawBytes_.size(), '\0', rawBytes_,
                     bytesOnly});
    return end;
  }

  std::string_view module_;
  std::vector<gametext::GameByte> rawBytes_;  // of the raw group being read
};

// Reads a module once from start to end: to check it and count it, handing
// over nothing, or to hand each part to `take` as it is found, keeping none,
// so that reading costs no more than the largest part.
class ModuleReader {
 public:
  ModuleReader(std::string_view module, const CcsPartTaker* take)
      : module_(module), lexer_(module), take_(take) {}

  std::optional<CcsFault> Read() {
    counts_.modules = 1;
    while (at_ < module_.size()) {
      if (const std::optional<CcsFault> fault = Step()) {
        return fault;
      }
    }
    FlushVerbatim(module_.size());
    return std::nullopt;
  }

  const CcsCounts& Counts() const { return counts_; }

 private:
  std::optional<CcsFault> Step() {
    const char character = module_[at_];
    const char next = at_ + 1 < module_.size() ? module_[at_ + 1] : '\0';
    if (character == '\n') {
      ++line_;
      ++at_;
    } else if (character == '/' && next == '/') {
      at_ = std::min(module_.find('\n', at_), module_.size());
    } else if (character == '/' && next == '*') {
      const std::size_t close = module_.find("*/", at_ + 2);
      if (close == kNowhere) {
        return CcsFault{CcsFaultKind::kUnterminatedComment, line_};
      }
      line_ += LineBreaks(module_, at_, close);
      at_ = close + 2;
    } else if (character == '"') {
      return ReadString();
    } else if (IsWordByte(character)) {
      const std::size_t end = WordEnd(at_);
      if (!InNonTextRegion()) {
        TakeWord(module_.substr(at_, end - at_), end);
      }
      at_ = end;
    } else {
      if (!InNonTextRegion()) {
        if (character == '{') {
          bracesAreMenus_.push_back(at_ == menuBrace_);
        } else if (character == '}' && !bracesAreMenus_.empty()) {
          bracesAreMenus_.pop_back();
        }
      }
      ++at_;
    }
    return std::nullopt;
  }

  bool InNonTextRegion() const { return at_ < nonTextUntil_; }

  std::size_t WordEnd(std::size_t from) const {
    std::size_t end = from;
    while (end < module_.size() && IsWordByte(module_[end])) {
      ++end;
    }
    return end;
  }

  // The keywords that make strings not text, or end menu text. Whatever
  // follows them is looked at ahead of the reading, which reaches it later.
  void TakeWord(std::string_view word, std::size_t end) {
    if (word == "import") {
      MarkStringAt(SkipBlanks(end));
    } else if (word == "count" || word == "setcount") {
      std::size_t first = SkipBlanks(end);
      if (ByteAt(first) == '(') {
        first = SkipBlanks(first + 1);
      }
      MarkStringAt(first);
    } else if (word == "ROM" || word == "ROMTBL") {
      const std::size_t index = SkipBlanks(end);
      if (ByteAt(index) != '[') {
        return;
      }
      const std::size_t equals = SkipBlanks(SkipBalanced(index, '[', ']'));
      if (ByteAt(equals) == '=' && ByteAt(equals + 1) != '=') {
        nonTextUntil_ = ValueEnd(equals + 1);
      }
    } else if (word == "command") {
      std::size_t name = SkipBlanks(end);
      if (!IsWordByte(ByteAt(name))) {
        return;
      }
      std::size_t body = SkipBlanks(WordEnd(name));
      if (ByteAt(body) == '(') {
        body = SkipBalanced(body, '(', ')');
      }
      nonTextUntil_ = ValueEnd(body);
    } else if (word == "menu") {
      std::size_t brace = SkipBlanks(end);
      if (ByteAt(brace) >= '0' && ByteAt(brace) <= '9') {
        brace = SkipBlanks(WordEnd(brace));
      }
      if (ByteAt(brace) == '{') {
        menuBrace_ = brace;
      }
    } else if (word == "eob") {
      inMenu_ = false;
    }
  }

  void MarkStringAt(std::size_t at) {
    if (ByteAt(at) == '"') {
      nonTextString_ = at;
    }
  }

  char ByteAt(std::size_t at) const { return at < module_.size() ? module_[at] : '\0'; }

  // Behind the blanks, line ends and comments from `from` on; an unclosed
  // comment runs to the module's end, where the reading will find it.
  std::size_t SkipBlanks(std::size_t from) const {
    std::size_t at = from;
    while (at < module_.size()) {
      const char character = module_[at];
      if (IsBlank(character) || character == '\r' || character == '\n') {
        ++at;
      } else if (character == '/' && ByteAt(at + 1) == '/') {
        at = std::min(module_.find('\n', at), module_.size());
      } else if (character == '/' && ByteAt(at + 1) == '*') {
        const std::size_t close = module_.find("*/", at + 2);
        at = close == kNowhere ? module_.size() : close + 2;
      } else {
        break;
      }
    }
    return at;
  }

  // Behind the string at `quote`; the module's end when it is unterminated,
  // a fault the reading will find when it gets there.
  std::size_t StringEnd(std::size_t quote) {
    std::size_t line = 0;
    const auto end = lexer_.End(quote, line);
    const auto* found = std::get_if<std::size_t>(&end);
    return found != nullptr ? *found : module_.size();
  }

  // Behind the `close` that matches the `open` at `from`, passing over
  // strings and comments.
  std::size_t SkipBalanced(std::size_t from, char open, char close) {
    std::size_t depth = 0;
    std::size_t at = from;
    while (at < module_.size()) {
      const char character = module_[at];
      if (character == '"') {
        at = StringEnd(at);
        continue;
      }
      if (character == '/' && (ByteAt(at + 1) == '/' || ByteAt(at + 1) == '*')) {
        at = SkipBlanks(at);
        continue;
      }
      if (character == open) {
        ++depth;
      } else if (character == close && --depth == 0) {
        return at + 1;
      }
      ++at;
    }
    return module_.size();
  }

  // Behind the one expression from `from` on that a ROM write stores or a
  // command definition has as its body: a string, a number, a name with an
  // optional ".name" and argument list, a block, or `byte`, `short` or
  // `long` with an optional count and the expression they write. Where no
  // such expression starts, the value ends where it began.
  std::size_t ValueEnd(std::size_t from) {
    std::size_t at = SkipBlanks(from);
    const char first = ByteAt(at);
    if ((first == '!' || first == '~') && ByteAt(at + 1) == '"') {
      ++at;
    }
    if (ByteAt(at) == '"') {
      return StringEnd(at);
    }
    if (first == '{') {
      return SkipBalanced(at, '{', '}');
    }
    if ((first == '-' || first == '+') && IsWordByte(ByteAt(at + 1))) {
      ++at;
    }
    if (!IsWordByte(ByteAt(at))) {
      return at;
    }
    const std::size_t end = WordEnd(at);
    const std::string_view word = module_.substr(at, end - at);
    const std::size_t after = SkipBlanks(end);
    if (word == "byte" || word == "short" || word == "long") {
      return ValueEnd(ByteAt(after) == '[' ? SkipBalanced(after, '[', ']') : end);
    }
    return ByteAt(after) == '(' ? SkipBalanced(after, '(', ')') : end;
  }

  // A string that is not text, or a menu's label, counts its compiled bytes;
  // a text string is read once more, as text, when it is not a label, which
  // only what follows it tells.
  std::optional<CcsFault> ReadString() {
    const std::size_t quote = at_;
    const bool notText = quote < nonTextUntil_ || quote == nonTextString_;
    if (notText || (!bracesAreMenus_.empty() && bracesAreMenus_.back())) {
      std::size_t line = line_;
      std::size_t bytes = 0;
      const auto read = lexer_.Read(
          quote, line, [&bytes](const StringPiece& piece) { bytes += piece.compiledBytes; });
      if (const auto* fault = std::get_if<CcsFault>(&read)) {
        return *fault;
      }
      const std::size_t end = std::get<std::size_t>(read);
      if (notText || ByteAt(SkipBlanks(end)) == ':') {
        (notText ? counts_.nonTextStringBytes : counts_.menuTextBytes) += bytes;
        line_ = line;
        at_ = end;
        return std::nullopt;
      }
    }
    const auto read =
        lexer_.Read(quote, line_, [this](const StringPiece& piece) { TakeTextPiece(piece); });
    if (const auto* fault = std::get_if<CcsFault>(&read)) {
      return *fault;
    }
    EndRun();
    ++counts_.textStrings;
    at_ = std::get<std::size_t>(read);
    return std::nullopt;
  }

  void TakeTextPiece(const StringPiece& piece) {
    CcsCounts& counts = counts_;
    if (piece.kind == PieceKind::kText && !inMenu_) {
      if (runBegin_ == kNowhere) {
        runBegin_ = piece.begin;
        runLine_ = piece.line;
      }
      ++runLength_;
      return;
    }
    EndRun();
    switch (piece.kind) {
      case PieceKind::kText:
        counts.menuTextBytes += piece.compiledBytes;
        break;
      case PieceKind::kOther:
        (inMenu_ ? counts.menuTextBytes : counts.otherCharacterBytes) += piece.compiledBytes;
        break;
      case PieceKind::kEscape:
        counts.escapeBytes += piece.compiledBytes;
        break;
      case PieceKind::kPause:
        counts.pauseBytes += piece.compiledBytes;
        break;
      case PieceKind::kExpression:
        break;
      case PieceKind::kRawGroup:
        counts.rawGroupBytes += piece.compiledBytes;
        TakeRawGroup(piece);
        break;
    }
  }

  void TakeRawGroup(const StringPiece& piece) {
    const std::span<const gametext::GameByte> raw = piece.raw;
    if (!inMenu_ && piece.bytesOnly && raw.size() == 2) {
      const std::size_t entry = gametext::IndexOfCode({raw[0], raw[1]});
      if (entry < gametext::kCompressionTableSize) {
        FlushVerbatim(piece.begin);
        if (take_ != nullptr) {
          (*take_)(CcsCodeGroup{std::string(module_.substr(piece.begin, piece.end - piece.begin)),
                                entry, piece.line});
        }
        verbatimFrom_ = piece.end;
      }
    }
    // Menu text starts behind 19 02 within one group. The 02 of such a pair
    // opens a menu even inside one, so that no option is taken for text.
    bool afterOpener = false;
    for (const gametext::GameByte byte : raw) {
      if (afterOpener && byte == kMenuByte) {
        inMenu_ = true;
      } else if (byte == kMenuByte) {
        inMenu_ = false;
      }
      afterOpener = byte == kMenuOpener;
    }
  }

  void EndRun() {
    if (runBegin_ == kNowhere) {
      return;
    }
    FlushVerbatim(runBegin_);
    if (take_ != nullptr) {
      const std::string_view written = module_.substr(runBegin_, runLength_);
      // Every character of a run is text, so each has its compressor's character.
      std::string text(written.size(), '\0');
      std::ranges::transform(written, text.begin(), [](char character) {
        return CcsTextCharacter(static_cast<unsigned char>(character)).value_or(character);
      });
      (*take_)(CcsTextRun{std::string(written), std::move(text), runLine_});
    }
    counts_.textBytes += runLength_;
    verbatimFrom_ = runBegin_ + runLength_;
    runBegin_ = kNowhere;
    runLength_ = 0;
  }

  void FlushVerbatim(std::size_t to) {
    if (to <= verbatimFrom_) {
      return;
    }
    // Flushed only in front of a run or a code and at the end, so that two
    // verbatim parts never follow each other.
    if (take_ != nullptr) {
      (*take_)(CcsVerbatim{std::string(module_.substr(verbatimFrom_, to - verbatimFrom_))});
    }
    verbatimFrom_ = to;
  }

  std::string_view module_;
  StringLexer lexer_;
  const CcsPartTaker* take_;  // nothing: the module is only checked and counted
  CcsCounts counts_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t verbatimFrom_ = 0;
  std::size_t runBegin_ = kNowhere;
  std::size_t runLength_ = 0;
  std::size_t runLine_ = 0;
  bool inMenu_ = false;
  // One entry per open brace outside strings: whether it opened a menu.
  std::vector<bool> bracesAreMenus_;
  std::size_t menuBrace_ = kNowhere;
  std::size_t nonTextString_ = kNowhere;
  std::size_t nonTextUntil_ = 0;
};

}  // namespace

std::size_t CcsCounts::CodeBytes() const {
  return rawGroupBytes + pauseBytes + escapeBytes + otherCharacterBytes + menuTextBytes +
         nonTextStringBytes;
}

CcsCounts& CcsCounts::operator+=(const CcsCounts& other) {
  modules += other.modules;
  textStrings += other.textStrings;
  textBytes += other.textBytes;
  rawGroupBytes += other.rawGroupBytes;
  pauseBytes += other.pauseBytes;
  escapeBytes += other.escapeBytes;
  otherCharacterBytes += other.otherCharacterBytes;
  menuTextBytes += other.menuTextBytes;
  nonTextStringBytes += other.nonTextStringBytes;
  return *this;
}

std::variant<CcsModule, CcsFault> ReadCcsModule(std::string bytes) {
  ModuleReader reader(bytes, nullptr);
  if (const std::optional<CcsFault> fault = reader.Read()) {
    return *fault;
  }
  const CcsCounts counts = reader.Counts();
  return CcsModule{std::move(bytes), counts};
}

void ForEachCcsPart(const CcsModule& module, const CcsPartTaker& take) {
  // The module was read once already, so no fault is found again.
  ModuleReader(module.bytes, &take).Read();
}

std::vector<CcsPart> CcsModuleParts(const CcsModule& module) {
  std::vector<CcsPart> parts;
  ForEachCcsPart(module, [&parts](const CcsPart& part) { parts.push_back(part); });
  return parts;
}

std::string CcsModuleBytes(const CcsModule& module) {
  std::string bytes;
  ForEachCcsPart(module, [&bytes](const CcsPart& part) {
    std::visit([&bytes](const auto& written) { bytes += written.written; }, part);
  });
  return bytes;
}

std::string CcsFaultMessage(const CcsFault& fault) {
  switch (fault.kind) {
    case CcsFaultKind::kUnterminatedString:
      return "A string is not closed on its line.";
    case CcsFaultKind::kUnterminatedComment:
      return "A comment \"/*\" is never closed with \"*/\".";
    case CcsFaultKind::kUnterminatedExpression:
      return "An expression \"{\" in a string is never closed with \"}\".";
  }
  return {};
}

}  // namespace compressor
