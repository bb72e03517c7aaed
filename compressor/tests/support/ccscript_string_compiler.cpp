// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/tests/support/ccscript_string_compiler.h"

#include <cstddef>
#include <utility>

#include "gametext/game_charset.h"

namespace testsupport {
namespace {

// Gives -1 for anything that is not a hexadecimal digit; callers test for that before they use the
// value.
int HexValue(char character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + 10;
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + 10;
  }
  return -1;
}

// Reads from `at` (behind the "{") to the first "}"; false when there is none.
bool ReadExpression(std::string_view module, std::size_t& at, CompiledString& out) {
  // Steps back to the "{", so that the expression is kept with both braces.
  const std::size_t open = at - 1;
  // The first "}" closes, with no nesting, and the expression may run over line ends.
  const std::size_t close = module.find('}', at);
  if (close == std::string_view::npos) {
    return false;
  }
  out.push_back(CompiledExpression(std::string(module.substr(open, close + 1 - open))));
  at = close + 1;
  return true;
}

// Reads from `at` (behind the "[") to "]" or the string's quote, which it
// leaves; false when the line or the module ends first.
bool ReadRawGroup(std::string_view module, std::size_t& at, CompiledString& out,
                  const gametext::CompressionTable* entries) {
  // Pieces gather here and not in `out`, because only at the end of the group is it known whether
  // a dictionary entry takes their place.
  CompiledString group;
  std::vector<unsigned> bytes;
  bool onlyBytes = true;
  // The first digit of an unfinished pair, or -1 when none is waiting.
  int high = -1;
  while (true) {
    if (at >= module.size() || module[at] == '\n') {
      return false;
    }
    const char character = module[at];
    if (character == ']') {
      ++at;
      break;
    }
    if (character == '"') {
      // The quote is not consumed, so ReadString meets it next and ends the string there.
      break;
    }
    ++at;
    if (character == '{') {
      onlyBytes = false;
      if (!ReadExpression(module, at, group)) {
        return false;
      }
    } else if (HexValue(character) >= 0) {
      // Blanks do not break a pair: "1 5 0" gives the byte 15, then a 0 that stays in `high`. It
      // adds no byte and keeps the group from being a code.
      if (high < 0) {
        high = HexValue(character);
      } else {
        const unsigned value = static_cast<unsigned>(high * 16 + HexValue(character));
        bytes.push_back(value);
        group.push_back(CompiledByte(value));
        high = -1;
      }
    } else if (character != ' ' && character != '\t') {
      // The character itself compiles to nothing here; it only rules the group out as a code.
      onlyBytes = false;
    }
  }
  // Without a table every group stays as its bytes. With one, the group must be two whole bytes,
  // the first from 15 to 17.
  const bool isCode = entries != nullptr && onlyBytes && high < 0 && bytes.size() == 2 &&
                      bytes[0] >= 0x15 && bytes[0] <= 0x17;
  if (!isCode) {
    out.insert(out.end(), group.begin(), group.end());
    return true;
  }
  // Each first byte covers 256 entries: [15 0C] is entry 12, [16 00] is 256 and [17 FF] is 2 * 256
  // + 255 = 767.
  for (const char character : (*entries)[(bytes[0] - 0x15) * 256 + bytes[1]]) {
    if (const auto byte = gametext::CompressorCode(static_cast<unsigned char>(character))) {
      out.push_back(CompiledByte(*byte));
    } else {
      // Kept as a kind of its own, so that it can never compare equal to a real byte.
      out.push_back({CompiledPiece::Kind::kEntryCharacterWithoutByte,
                     static_cast<unsigned char>(character),
                     {}});
    }
  }
  return true;
}

// Reads the string from `at` (behind its quote) to behind its closing quote.
bool ReadString(std::string_view module, std::size_t& at, CompiledString& out,
                const gametext::CompressionTable* entries) {
  while (true) {
    if (at >= module.size() || module[at] == '\n') {
      return false;
    }
    // Moves on at once, so the helpers below start behind the bracket or brace.
    const char character = module[at++];
    switch (character) {
      case '"':
        return true;
      case '\\':
        if (at >= module.size() || module[at] == '\n') {
          return false;
        }
        // Only an escaped quote or backslash gives a byte, 52 or 8C. Any other escaped character,
        // as in \n, is passed over with its backslash and gives none.
        if (module[at] == '"' || module[at] == '\\') {
          out.push_back(CompiledByte(static_cast<unsigned char>(module[at]) + 0x30u));
        }
        ++at;
        break;
      case '[':
        if (!ReadRawGroup(module, at, out, entries)) {
          return false;
        }
        break;
      case '{':
        if (!ReadExpression(module, at, out)) {
          return false;
        }
        break;
      case '/':
        out.push_back(CompiledByte(0x10));
        out.push_back(CompiledByte(0x05));
        break;
      case '|':
        out.push_back(CompiledByte(0x10));
        out.push_back(CompiledByte(0x0F));
        break;
      default:
        // "H" is 48 and compiles to 78. The cast keeps bytes above 7F from turning negative; a sum
        // above FF is cut to its low byte by CompiledByte, so E2 gives 12.
        out.push_back(CompiledByte(static_cast<unsigned char>(character) + 0x30u));
        break;
    }
  }
}

}  // namespace

// The mask keeps the value within one byte, which PrintTo needs: it uses each half as an index
// into sixteen digits.
CompiledPiece CompiledByte(unsigned value) {
  return {CompiledPiece::Kind::kByte, value & 0xFF, {}};
}

// The value is 0 for every expression, so two of them are equal exactly when their text is.
CompiledPiece CompiledExpression(std::string written) {
  return {CompiledPiece::Kind::kExpression, 0, std::move(written)};
}

void PrintTo(const CompiledPiece& piece, std::ostream* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  switch (piece.kind) {
    case CompiledPiece::Kind::kByte:
      *out << kDigits[piece.value >> 4] << kDigits[piece.value & 0xF];
      break;
    case CompiledPiece::Kind::kExpression:
      *out << piece.expression;
      break;
    case CompiledPiece::Kind::kEntryCharacterWithoutByte:
      *out << '\'' << static_cast<char>(piece.value) << '\'';
      break;
  }
}

namespace {

// Compiles every string of `module` in order, noting where each is written.
bool CompileAll(std::string_view module, const gametext::CompressionTable* entries,
                std::vector<CompiledString>& strings, std::vector<std::string_view>& written) {
  // Comments are recognized only between strings, since ReadString consumes a whole string at
  // once; a "//" inside quotes is just two pauses.
  std::size_t at = 0;
  while (at < module.size()) {
    if (module.substr(at, 2) == "//") {
      at = module.find('\n', at);
      if (at == std::string_view::npos) {
        // A line comment may end with the module, unlike a block comment, which must be closed.
        break;
      }
    } else if (module.substr(at, 2) == "/*") {
      const std::size_t close = module.find("*/", at + 2);
      if (close == std::string_view::npos) {
        return false;
      }
      at = close + 2;
    } else if (module[at] == '"') {
      const std::size_t quote = at++;
      // Added before it is read, so a failure leaves a partial string behind; both callers then
      // discard everything.
      strings.emplace_back();
      if (!ReadString(module, at, strings.back(), entries)) {
        return false;
      }
      // Done once per finished string, so on success both lists have the same length and order.
      written.push_back(module.substr(quote, at - quote));
    } else {
      ++at;
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<CompiledString>> CompileCcsStrings(
    std::string_view module, const gametext::CompressionTable* entries) {
  std::vector<CompiledString> strings;
  std::vector<std::string_view> written;
  if (!CompileAll(module, entries, strings, written)) {
    return std::nullopt;
  }
  return strings;
}

// Shares CompileAll so that both functions agree on what a string is, and drops the compiled
// pieces. The views point into the caller's module text, which must outlive them.
std::optional<std::vector<std::string_view>> WrittenCcsStrings(std::string_view module) {
  std::vector<CompiledString> strings;
  std::vector<std::string_view> written;
  if (!CompileAll(module, nullptr, strings, written)) {
    return std::nullopt;
  }
  return written;
}

}  // namespace testsupport
