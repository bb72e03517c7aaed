// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/encoding/make_encoder.h"
#include "gametext/dictionary_fingerprint.h"

namespace compressor {

// The dictionary a module's codes were written with, as its first line names
// it. Only an image's dictionary (or one made from an image's bytes) has a
// fingerprint; the built-in dictionary and a table file's are named by kind,
// since they have no bytes to be fingerprinted by.
struct CcsDictionaryName {
  enum class Kind { kFingerprinted, kBuiltIn, kTableFile };
  Kind kind = Kind::kBuiltIn;
  gametext::DictionaryFingerprint fingerprint{};  // of kFingerprinted only

  static CcsDictionaryName Of(gametext::DictionaryFingerprint fingerprint) {
    return {Kind::kFingerprinted, fingerprint};
  }
  friend bool operator==(const CcsDictionaryName&, const CcsDictionaryName&) = default;
};

// The first line of every module the compressor writes:
//   // Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950D
struct CcsDictionaryLine {
  EncoderKind encoding = EncoderKind::kShortest;
  CcsDictionaryName dictionary;

  friend bool operator==(const CcsDictionaryLine&, const CcsDictionaryLine&) = default;
};

// The words every such line begins with: a `//` line that begins with them
// and does not read as the line is refused rather than taken for a comment,
// since a module whose dictionary cannot be told must not be read at all.
inline constexpr std::string_view kCcsDictionaryLineStart = "// Compressed by tarvex-cli";

// The line without its line end.
std::string CcsDictionaryLineText(const CcsDictionaryLine& line);

// Where a module's line lies: from `start` (after a byte-order mark) to `end`,
// past its line end.
struct FoundCcsDictionaryLine {
  CcsDictionaryLine line;
  std::size_t start;
  std::size_t end;
};
struct NoCcsDictionaryLine {};
// The first line begins with kCcsDictionaryLineStart but is not the line.
struct BrokenCcsDictionaryLine {};
using CcsDictionaryLineRead =
    std::variant<NoCcsDictionaryLine, FoundCcsDictionaryLine, BrokenCcsDictionaryLine>;

// Reads the first line of a module's bytes (after a UTF-8 byte-order mark).
CcsDictionaryLineRead ReadCcsDictionaryLine(std::string_view module);

// The module with `line` as its first line: an old line replaced (its line
// end kept), else the line put in front, after a byte-order mark, ending as
// the module's first line ends (CRLF or LF). A broken line is not replaced,
// since a module holding one is refused before it gets here.
std::string WithCcsDictionaryLine(std::string_view module, const CcsDictionaryLine& line);

// The module without its line, so that a module the compressor wrote comes
// back as it was given to it.
std::string WithoutCcsDictionaryLine(std::string_view module);

// "FILE:1: " goes in front: why a broken line refuses its module.
std::string BrokenCcsDictionaryLineMessage();

// How a dictionary is named in messages: "dictionary 46265D6F9A61950D",
// "the built-in dictionary", "a table file's dictionary".
std::string CcsDictionaryNameWords(const CcsDictionaryName& name);

}  // namespace compressor
