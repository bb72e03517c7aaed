// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_dictionary_line.h"

namespace compressor {
namespace {

// Reads, writes, replaces and removes the first line of a module, which tells the encoding and the
// dictionary its codes were written with. `FirstLineOf` finds the line's bounds after an optional
// byte order mark, and `ReadLine` parses its text strictly from left to right.
// `ReadCcsDictionaryLine` sorts the result into absent, broken or found, and both editing
// functions rely on that answer. Reading and writing share the phrases below, so a changed phrase
// also stops older lines from being recognised.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFewestBytes = "fewest bytes";
constexpr std::string_view kGreedy = "greedy";
constexpr std::string_view kFingerprinted = "dictionary ";
constexpr std::string_view kBuiltIn = "the built-in dictionary";
constexpr std::string_view kTableFile = "a table file's dictionary";

std::size_t AfterByteOrderMark(std::string_view module) {
  return module.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// The first line after the mark: where its text ends and where the next
// line starts.
struct FirstLine {
  // Offsets into the whole module, mark included. The line break lies between `textEnd` and `end`,
  // which are equal when the line has none.
  std::size_t start;
  std::size_t textEnd;
  std::size_t end;
};

FirstLine FirstLineOf(std::string_view module) {
  const std::size_t start = AfterByteOrderMark(module);
  const std::size_t newline = module.find('\n', start);
  if (newline == std::string_view::npos) {
    return {start, module.size(), module.size()};
  }
  // A '\r' belongs to the break only when it is on this line; the `newline > start` test keeps an
  // empty line from looking at the byte before it. For "a\r\nb" the newline is at 2, so `textEnd`
  // is 1 and `end` is 3.
  const std::size_t textEnd =
      newline > start && module[newline - 1] == '\r' ? newline - 1 : newline;
  return {start, textEnd, newline + 1};
}

std::optional<CcsDictionaryName> ReadName(std::string_view words) {
  // The two fixed names must match to the last character, so trailing words or spaces make the
  // line unreadable.
  if (words == kBuiltIn) {
    return CcsDictionaryName{CcsDictionaryName::Kind::kBuiltIn, {}};
  }
  if (words == kTableFile) {
    return CcsDictionaryName{CcsDictionaryName::Kind::kTableFile, {}};
  }
  if (!words.starts_with(kFingerprinted)) {
    return std::nullopt;
  }
  const auto fingerprint = gametext::ParseFingerprint(words.substr(kFingerprinted.size()));
  if (!fingerprint) {
    return std::nullopt;
  }
  return CcsDictionaryName::Of(*fingerprint);
}

std::optional<CcsDictionaryLine> ReadLine(std::string_view text) {
  if (!text.starts_with(kCcsDictionaryLineStart)) {
    return std::nullopt;
  }
  std::string_view rest = text.substr(kCcsDictionaryLineStart.size());
  if (!rest.starts_with(", ")) {
    return std::nullopt;
  }
  rest.remove_prefix(2);
  CcsDictionaryLine line;
  if (rest.starts_with(kFewestBytes)) {
    line.encoding = EncoderKind::kShortest;
    rest.remove_prefix(kFewestBytes.size());
  } else if (rest.starts_with(kGreedy)) {
    line.encoding = EncoderKind::kGreedy;
    rest.remove_prefix(kGreedy.size());
  } else {
    return std::nullopt;
  }
  // The encoding word was matched only as a prefix, so this separator is what rejects a longer
  // word such as "greedyx", as well as a line that ends after the encoding.
  if (!rest.starts_with(", ")) {
    return std::nullopt;
  }
  rest.remove_prefix(2);
  const auto name = ReadName(rest);
  if (!name) {
    return std::nullopt;
  }
  line.dictionary = *name;
  return line;
}

}  // namespace

std::string CcsDictionaryNameWords(const CcsDictionaryName& name) {
  switch (name.kind) {
    case CcsDictionaryName::Kind::kFingerprinted:
      return std::string(kFingerprinted) + gametext::FingerprintText(name.fingerprint);
    case CcsDictionaryName::Kind::kBuiltIn:
      return std::string(kBuiltIn);
    case CcsDictionaryName::Kind::kTableFile:
      return std::string(kTableFile);
  }
  return {};
}

std::string CcsDictionaryLineText(const CcsDictionaryLine& line) {
  std::string text(kCcsDictionaryLineStart);
  text += ", ";
  text += line.encoding == EncoderKind::kShortest ? kFewestBytes : kGreedy;
  text += ", ";
  text += CcsDictionaryNameWords(line.dictionary);
  return text;
}

CcsDictionaryLineRead ReadCcsDictionaryLine(std::string_view module) {
  const FirstLine first = FirstLineOf(module);
  const std::string_view text = module.substr(first.start, first.textEnd - first.start);
  // Opening words that match decide between absent and broken: past this point a line that fails
  // to parse is reported as broken, so a caller can refuse the module instead of taking it for one
  // without such a line.
  if (!text.starts_with(kCcsDictionaryLineStart)) {
    return NoCcsDictionaryLine{};
  }
  const auto line = ReadLine(text);
  if (!line) {
    return BrokenCcsDictionaryLine{};
  }
  return FoundCcsDictionaryLine{*line, first.start, first.end};
}

std::string WithCcsDictionaryLine(std::string_view module, const CcsDictionaryLine& line) {
  const FirstLine first = FirstLineOf(module);
  const std::string text = CcsDictionaryLineText(line);
  std::string written(module.substr(0, first.start));
  // A found line has only its text exchanged; copying from `textEnd` keeps its own line break, or
  // the lack of one. A broken line does not count as found, so the new line goes above it and it
  // stays in the module.
  if (std::holds_alternative<FoundCcsDictionaryLine>(ReadCcsDictionaryLine(module))) {
    written += text;
    written += module.substr(first.textEnd);
    return written;
  }
  // The inserted line borrows the break of the line it pushes down. For "ab\r\n", `textEnd` is 2
  // and `end` is 4, so it gets "\r\n"; a module without a line break, even an empty one, gets
  // "\n".
  const bool crlf = first.textEnd < first.end && first.end - first.textEnd == 2;
  written += text;
  written += crlf ? "\r\n" : "\n";
  written += module.substr(first.start);
  return written;
}

std::string WithoutCcsDictionaryLine(std::string_view module) {
  const auto read = ReadCcsDictionaryLine(module);
  const auto* found = std::get_if<FoundCcsDictionaryLine>(&read);
  if (found == nullptr) {
    return std::string(module);
  }
  // Keeps the byte order mark in front of `start` and drops the line together with its break.
  // Absent and broken lines were returned unchanged above.
  std::string written(module.substr(0, found->start));
  written += module.substr(found->end);
  return written;
}

std::string BrokenCcsDictionaryLineMessage() {
  return "The first line begins as the line naming the module's dictionary (\"" +
         std::string(kCcsDictionaryLineStart) +
         ", ...\") but does not read as one; the dictionary its codes were written with cannot "
         "be told. Nothing is written.";
}

}  // namespace compressor
