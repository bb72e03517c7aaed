// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace compressor {

// A run of text in a CCScript string: characters that are text (see
// CcsTextCharacter) and nothing else, all in one string and so on one line.
struct CcsTextRun {
  std::string written;  // as the module holds it
  std::string text;     // the same in the compressor's characters: "*" is "#"
  std::size_t line;     // 1-based

  friend bool operator==(const CcsTextRun&, const CcsTextRun&) = default;
};

// A raw group in a text position that is exactly one dictionary code
// ("[15 0A]", "[150a]"): the game reads it as a use of the entry.
struct CcsCodeGroup {
  std::string written;
  std::size_t entry;  // the dictionary index, 0 to 767
  std::size_t line;

  friend bool operator==(const CcsCodeGroup&, const CcsCodeGroup&) = default;
};

// Everything else, kept as written.
struct CcsVerbatim {
  std::string written;

  friend bool operator==(const CcsVerbatim&, const CcsVerbatim&) = default;
};

using CcsPart = std::variant<CcsVerbatim, CcsTextRun, CcsCodeGroup>;

// What the strings of modules compile to, by kind. Every byte a string
// compiles to is counted once: as text (the runs' bytes) or as one of the
// kinds of code bytes. An expression ("{name(1)}") counts as no byte, since
// only the compiler knows what it becomes, and nothing outside strings is
// counted.
struct CcsCounts {
  std::size_t modules = 0;
  std::size_t textStrings = 0;  // strings whose text is the game's text
  std::size_t textBytes = 0;
  std::size_t rawGroupBytes = 0;  // dictionary codes already written among them
  std::size_t pauseBytes = 0;
  std::size_t escapeBytes = 0;
  std::size_t otherCharacterBytes = 0;  // characters of text strings that are not text
  std::size_t menuTextBytes = 0;        // characters of menu text; a menu's labels whole
  std::size_t nonTextStringBytes = 0;   // file names, counter names, ROM writes, command bodies

  std::size_t CodeBytes() const;
  CcsCounts& operator+=(const CcsCounts& other);

  friend bool operator==(const CcsCounts&, const CcsCounts&) = default;
};

// A module read and checked: its bytes, which ForEachCcsPart cuts into
// parts, and what its strings compile to. The parts are found again each
// time they are asked for, and not held, so that a module costs its bytes
// and little more however its strings are made.
struct CcsModule {
  std::string bytes;
  CcsCounts counts;  // modules is 1
};

enum class CcsFaultKind {
  kUnterminatedString,      // a line or the module ends before the closing quote
  kUnterminatedComment,     // "/*" without "*/"
  kUnterminatedExpression,  // "{" in a string without "}"
};

struct CcsFault {
  CcsFaultKind kind;
  std::size_t line;  // 1-based: where the string, comment or expression starts

  friend bool operator==(const CcsFault&, const CcsFault&) = default;
};

// Reads a CCScript module, given as its bytes (a byte-order mark, CRLF or LF
// line ends, any bytes at all). Text positions are the strings that are not
// after `import`, not the first argument of `count` or `setcount`, not in the
// value of a `ROM[…] =` or `ROMTBL[…] =` write and not in the body of a
// `command` definition; within them, menu text (from raw bytes 19 02 to the
// next raw byte 02 or the command `eob`) and the labels of a
// `menu { "…": … }` are not text either. A fault refuses the whole module.
std::variant<CcsModule, CcsFault> ParseCcsModule(std::string bytes);

// Hands the parts of a module that ParseCcsModule gave to `take`, in order,
// one at a time, so that their written bytes one after another are the
// module. A part lives only as long as the call that takes it.
using CcsPartTaker = std::function<void(const CcsPart&)>;
void ForEachCcsPart(const CcsModule& module, const CcsPartTaker& take);

// Every part at once, as ForEachCcsPart gives them: for a small module, since
// each part holds a copy of its bytes.
std::vector<CcsPart> CcsModuleParts(const CcsModule& module);

// The parts' written bytes one after another: the module as it was read.
std::string CcsModuleBytes(const CcsModule& module);

// "A string is not closed on its line." without the place, which the caller
// puts in front.
std::string CcsFaultMessage(const CcsFault& fault);

}  // namespace compressor
