// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_module.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "compressor/script/ccscript_characters.h"
#include "compressor/script/ccscript_tokens.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

bool IsPunctuation(const CcsToken& token, char character) {
  return token.kind == CcsTokenKind::kPunctuation && token.character == character;
}

// Behind the string whose opening quote `tokens` has just read; nothing when
// it is not closed, a fault the reading finds when it gets there.
std::optional<std::size_t> StringEnd(CcsTokenizer& tokens) {
  while (true) {
    const CcsToken token = tokens.Next();
    if (token.kind == CcsTokenKind::kStringClose) {
      return token.end;
    }
    if (token.kind == CcsTokenKind::kEnd || token.kind == CcsTokenKind::kFault) {
      return std::nullopt;
    }
  }
}

// Behind the `close` that matches the `open` that `tokens` has just read,
// passing over strings and comments; the module's end when there is none.
std::size_t BalancedEnd(CcsTokenizer& tokens, char open, char close, std::size_t moduleEnd) {
  std::size_t depth = 1;
  while (true) {
    const CcsToken token = tokens.Next();
    if (token.kind == CcsTokenKind::kEnd || token.kind == CcsTokenKind::kFault) {
      return moduleEnd;
    }
    if (token.kind == CcsTokenKind::kStringOpen) {
      if (!StringEnd(tokens)) {
        return moduleEnd;
      }
    } else if (IsPunctuation(token, open)) {
      ++depth;
    } else if (IsPunctuation(token, close) && --depth == 0) {
      return token.end;
    }
  }
}

// Which strings are text, and what becomes of the text: the reading's rules
// over the tokens, in one walk from the module's start to its end that
// counts, and hands each part to `take` as it is found, keeping none.
class ModuleReader {
 public:
  ModuleReader(std::string_view module, const CcsPartTaker* take)
      : module_(module), tokens_(module), take_(take) {}

  std::optional<CcsFault> Read() {
    counts_.modules = 1;
    while (true) {
      const CcsToken token = tokens_.Next();
      switch (token.kind) {
        case CcsTokenKind::kEnd:
          FlushVerbatim(module_.size());
          return std::nullopt;
        case CcsTokenKind::kFault:
          return token.Fault();
        case CcsTokenKind::kComment:
          break;
        case CcsTokenKind::kWord:
          if (!InNonTextRegion(token)) {
            TakeWord(token);
          }
          break;
        case CcsTokenKind::kPunctuation:
          if (!InNonTextRegion(token)) {
            TakePunctuation(token);
          }
          break;
        case CcsTokenKind::kStringOpen:
          string_ = ClassOfString(token);
          break;
        case CcsTokenKind::kStringClose:
          if (string_ == StringClass::kText) {
            EndRun();
            ++counts_.textStrings;
          }
          break;
        default:
          TakePiece(token);
          break;
      }
    }
  }

  const CcsCounts& Counts() const { return counts_; }

 private:
  enum class StringClass : std::uint8_t { kText, kNotText, kMenuLabel };

  bool InNonTextRegion(const CcsToken& token) const { return token.begin < nonTextUntil_; }

  // A copy of the tokens where the reading stands, to look ahead with: it
  // moves on alone, so no order of calls can disturb the reading.
  CcsTokenizer Ahead() const { return tokens_; }

  void TakePunctuation(const CcsToken& token) {
    if (token.character == '{') {
      bracesAreMenus_.push_back(token.begin == menuBrace_);
    } else if (token.character == '}' && !bracesAreMenus_.empty()) {
      bracesAreMenus_.pop_back();
    }
  }

  // The keywords that make strings not text, or end menu text. What follows
  // them is looked at ahead of the reading, which reaches it later.
  void TakeWord(const CcsToken& token) {
    const std::string_view word = module_.substr(token.begin, token.end - token.begin);
    CcsTokenizer ahead = Ahead();
    if (word == "import") {
      MarkString(ahead.NextSignificant());
    } else if (word == "count" || word == "setcount") {
      const CcsToken first = ahead.NextSignificant();
      MarkString(IsPunctuation(first, '(') ? ahead.NextSignificant() : first);
    } else if (word == "ROM" || word == "ROMTBL") {
      if (!IsPunctuation(ahead.NextSignificant(), '[')) {
        return;
      }
      BalancedEnd(ahead, '[', ']', module_.size());
      const CcsToken equals = ahead.NextSignificant();
      CcsTokenizer afterEquals = ahead;
      const CcsToken next = afterEquals.Next();
      if (IsPunctuation(equals, '=') && !(IsPunctuation(next, '=') && next.begin == equals.end)) {
        nonTextUntil_ = ValueEnd(ahead);
      }
    } else if (word == "command") {
      if (ahead.NextSignificant().kind != CcsTokenKind::kWord) {
        return;
      }
      CcsTokenizer afterName = ahead;
      if (IsPunctuation(afterName.NextSignificant(), '(')) {
        BalancedEnd(afterName, '(', ')', module_.size());
        ahead = afterName;
      }
      nonTextUntil_ = ValueEnd(ahead);
    } else if (word == "menu") {
      CcsToken brace = ahead.NextSignificant();
      if (brace.kind == CcsTokenKind::kWord && module_[brace.begin] >= '0' &&
          module_[brace.begin] <= '9') {
        brace = ahead.NextSignificant();
      }
      if (IsPunctuation(brace, '{')) {
        menuBrace_ = brace.begin;
      }
    } else if (word == "eob") {
      inMenu_ = false;
    }
  }

  void MarkString(const CcsToken& token) {
    if (token.kind == CcsTokenKind::kStringOpen) {
      nonTextString_ = token.begin;
    }
  }

  // Behind the one expression that `tokens` reads next, which a ROM write
  // stores or a command definition has as its body: a string, a number, a
  // name with an optional ".name" and argument list, a block, or `byte`,
  // `short` or `long` with an optional count and the expression they write.
  // Where no such expression starts, the value ends where it began.
  std::size_t ValueEnd(CcsTokenizer& tokens) const {
    CcsToken first = tokens.NextSignificant();
    if (first.kind == CcsTokenKind::kEnd || first.kind == CcsTokenKind::kFault) {
      return module_.size();
    }
    // A sign counts only right in front of what it signs.
    const auto signs = [&tokens, &first](char a, char b, CcsTokenKind kind) {
      if (!IsPunctuation(first, a) && !IsPunctuation(first, b)) {
        return;
      }
      CcsTokenizer behind = tokens;
      const CcsToken next = behind.Next();
      if (next.kind == kind && next.begin == first.end) {
        first = next;
        tokens = behind;
      }
    };
    signs('!', '~', CcsTokenKind::kStringOpen);
    if (first.kind == CcsTokenKind::kStringOpen) {
      return StringEnd(tokens).value_or(module_.size());
    }
    if (IsPunctuation(first, '{')) {
      return BalancedEnd(tokens, '{', '}', module_.size());
    }
    signs('-', '+', CcsTokenKind::kWord);
    if (first.kind != CcsTokenKind::kWord) {
      return first.begin;
    }
    const std::string_view word = module_.substr(first.begin, first.end - first.begin);
    CcsTokenizer behindWord = tokens;
    const CcsToken after = behindWord.NextSignificant();
    if (word == "byte" || word == "short" || word == "long") {
      if (IsPunctuation(after, '[')) {
        BalancedEnd(behindWord, '[', ']', module_.size());
        return ValueEnd(behindWord);
      }
      return ValueEnd(tokens);
    }
    return IsPunctuation(after, '(') ? BalancedEnd(behindWord, '(', ')', module_.size())
                                     : first.end;
  }

  // A menu's label is no text, which only what follows the string tells.
  StringClass ClassOfString(const CcsToken& quote) const {
    if (quote.begin < nonTextUntil_ || quote.begin == nonTextString_) {
      return StringClass::kNotText;
    }
    if (!bracesAreMenus_.empty() && bracesAreMenus_.back()) {
      CcsTokenizer ahead = Ahead();
      if (StringEnd(ahead) && IsPunctuation(ahead.NextSignificant(), ':')) {
        return StringClass::kMenuLabel;
      }
    }
    return StringClass::kText;
  }

  void TakePiece(const CcsToken& piece) {
    switch (string_) {
      case StringClass::kNotText:
        counts_.nonTextStringBytes += piece.compiledBytes;
        return;
      case StringClass::kMenuLabel:
        counts_.menuTextBytes += piece.compiledBytes;
        return;
      case StringClass::kText:
        TakeTextPiece(piece);
        return;
    }
  }

  void TakeTextPiece(const CcsToken& piece) {
    CcsCounts& counts = counts_;
    if (piece.kind == CcsTokenKind::kText && !inMenu_) {
      if (runBegin_ == kNowhere) {
        runBegin_ = piece.begin;
        runLine_ = piece.line;
      }
      runLength_ += piece.end - piece.begin;
      return;
    }
    EndRun();
    switch (piece.kind) {
      case CcsTokenKind::kText:
        counts.menuTextBytes += piece.compiledBytes;
        break;
      case CcsTokenKind::kOther:
        (inMenu_ ? counts.menuTextBytes : counts.otherCharacterBytes) += piece.compiledBytes;
        break;
      case CcsTokenKind::kEscape:
        counts.escapeBytes += piece.compiledBytes;
        break;
      case CcsTokenKind::kPause:
        counts.pauseBytes += piece.compiledBytes;
        break;
      case CcsTokenKind::kRawGroup:
        counts.rawGroupBytes += piece.compiledBytes;
        TakeRawGroup(piece);
        break;
      default:  // an expression compiles to bytes only the compiler knows
        break;
    }
  }

  void TakeRawGroup(const CcsToken& group) {
    if (!inMenu_ && group.bytesOnly && group.compiledBytes == 2) {
      const std::size_t entry = gametext::IndexOfCode({group.firstBytes[0], group.firstBytes[1]});
      if (entry < gametext::kCompressionTableSize) {
        FlushVerbatim(group.begin);
        if (take_ != nullptr) {
          (*take_)(CcsCodeGroup{std::string(module_.substr(group.begin, group.end - group.begin)),
                                entry, group.line});
        }
        verbatimFrom_ = group.end;
      }
    }
    if (group.menuMark != CcsMenuMark::kNone) {
      inMenu_ = group.menuMark == CcsMenuMark::kOpens;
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
  CcsTokenizer tokens_;
  const CcsPartTaker* take_;  // nothing: the module is only checked and counted
  CcsCounts counts_;
  StringClass string_ = StringClass::kText;  // of the string being read
  std::size_t verbatimFrom_ = 0;
  std::size_t runBegin_ = kNowhere;
  std::size_t runLength_ = 0;
  std::size_t runLine_ = 0;
  bool inMenu_ = false;
  // One entry per open brace outside strings: whether it opened a menu.
  std::vector<bool> bracesAreMenus_;
  std::size_t menuBrace_ = kNowhere;
  std::size_t nonTextString_ = kNowhere;
  // Exclusive end of the latest skipped value, so 0 stands for no region.
  std::size_t nonTextUntil_ = 0;
};

}  // namespace

// Leaves out textBytes, the bytes that went into text runs.
std::size_t CcsCounts::CodeBytes() const {
  return rawGroupBytes + pauseBytes + escapeBytes + otherCharacterBytes + menuTextBytes +
         nonTextStringBytes;
}

// Adds field by field, so a new counter must be added here too, or totals over several modules
// would miss it.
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

std::variant<CcsModule, CcsFault> ParseCcsModule(std::string bytes) {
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

// The text does not include the fault's line, so a caller that wants to show it must add it.
std::string CcsFaultMessage(const CcsFault& fault) {
  switch (fault.kind) {
    case CcsFaultKind::kUnterminatedString:
      return "A string is not closed on its line.";
    case CcsFaultKind::kUnterminatedComment:
      return "A comment \"/*\" is never closed with \"*/\".";
    case CcsFaultKind::kUnterminatedExpression:
      return "An expression \"{\" in a string is never closed with \"}\".";
  }
  // Reached only when the kind is none of the values listed above.
  return {};
}

}  // namespace compressor
