// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/tests/support/ccscript_rom_writes.h"

#include <cctype>
#include <cstddef>
#include <string>

namespace testsupport {
namespace {

// The two constants span C00000 to FFFFFF, the banks C0 to FF.
constexpr std::uint32_t kHiRomStart = 0xC00000;
constexpr std::uint64_t kHiRomSize = 0x400000;

// The cast is needed because std::isalnum is undefined for negative values, which a plain char can
// hold for bytes above 7F.
bool IsNameCharacter(char character) {
  return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '_';
}

// Line ends are not skipped, so all parts of a ROM write must stand on one line.
void SkipBlanks(std::string_view module, std::size_t& at) {
  while (at < module.size() && (module[at] == ' ' || module[at] == '\t')) {
    ++at;
  }
}

// From `at` on the opening quote to behind the closing one; false when the
// line or the module ends first.
bool SkipString(std::string_view module, std::size_t& at) {
  for (++at; at < module.size() && module[at] != '\n'; ++at) {
    if (module[at] == '\\') {
      // Passes over the character behind the backslash, so that \" does not end the string.
      ++at;
    } else if (module[at] == '"') {
      ++at;
      return true;
    }
  }
  return false;
}

// Moves `at` behind the digits. Hexadecimal digits are collected for both bases and checked
// afterwards, so "12AB" without 0x is refused as a whole and not read as 12.
std::optional<std::uint32_t> ReadAddress(std::string_view module, std::size_t& at) {
  int base = 10;
  if (module.substr(at, 2) == "0x" || module.substr(at, 2) == "0X") {
    base = 16;
    at += 2;
  }
  const std::size_t start = at;
  while (at < module.size() && std::isxdigit(static_cast<unsigned char>(module[at])) != 0) {
    ++at;
  }
  // Eight digits are the most that surely fit 32 bits, FFFFFFFF or 99999999, and the limit also
  // keeps std::stoul from throwing. "0x" with no digits behind it is refused here.
  if (at == start || at - start > 8) {
    return std::nullopt;
  }
  const std::string digits(module.substr(start, at - start));
  if (base == 10 && digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  // The base is given outright, so a leading zero does not mean octal: "010" is ten.
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, base));
}

// Reads `[address] = value` from `at`, behind the word ROM.
std::optional<CcsRomWrite> ReadRomWrite(std::string_view module, std::size_t& at) {
  SkipBlanks(module, at);
  if (at >= module.size() || module[at] != '[') {
    return std::nullopt;
  }
  ++at;
  SkipBlanks(module, at);
  const std::optional<std::uint32_t> address = ReadAddress(module, at);
  SkipBlanks(module, at);
  // Anything but a plain number between the brackets ends here, for the digits must be followed by
  // "]".
  if (!address || at >= module.size() || module[at] != ']') {
    return std::nullopt;
  }
  ++at;
  SkipBlanks(module, at);
  if (at >= module.size() || module[at] != '=') {
    return std::nullopt;
  }
  ++at;
  SkipBlanks(module, at);
  CcsRomWrite write{*address, {}};
  const std::size_t start = at;
  if (at < module.size() && module[at] == '"') {
    if (!SkipString(module, at)) {
      return std::nullopt;
    }
    // The slice includes both quotes, so the compiler sees a module of one string. Further strings
    // on the line are not part of the value; the caller's loop passes over them.
    const auto strings = CompileCcsStrings(module.substr(start, at - start));
    if (!strings || strings->size() != 1) {
      return std::nullopt;
    }
    write.value = strings->front();
  } else {
    // At a last line without a line end, find gives npos and std::min turns it into the module's
    // end. The value keeps whatever follows on the line, a comment included.
    at = std::min(module.find('\n', at), module.size());
    write.value.push_back(CompiledExpression(std::string(module.substr(start, at - start))));
  }
  return write;
}

}  // namespace

// Comments and strings are tried before the word ROM, so a ROM inside either is never taken for a
// write. Each branch moves `at` forward, and the first faulty part gives up the whole module.
std::optional<std::vector<CcsRomWrite>> CompileCcsRomWrites(std::string_view module) {
  std::vector<CcsRomWrite> writes;
  std::size_t at = 0;
  while (at < module.size()) {
    if (module.substr(at, 2) == "//") {
      at = std::min(module.find('\n', at), module.size());
    } else if (module.substr(at, 2) == "/*") {
      const std::size_t close = module.find("*/", at + 2);
      if (close == std::string_view::npos) {
        return std::nullopt;
      }
      at = close + 2;
    } else if (module[at] == '"') {
      if (!SkipString(module, at)) {
        return std::nullopt;
      }
    } else if (module.substr(at, 3) == "ROM" && (at == 0 || !IsNameCharacter(module[at - 1])) &&
               (at + 3 == module.size() || !IsNameCharacter(module[at + 3]))) {
      at += 3;
      std::optional<CcsRomWrite> write = ReadRomWrite(module, at);
      if (!write) {
        return std::nullopt;
      }
      writes.push_back(std::move(*write));
    } else {
      ++at;
    }
  }
  return writes;
}

// The image is taken by value, so the changes go into a copy that is simply dropped when a later
// write is refused. Where writes overlap, the later one wins.
std::optional<std::vector<std::uint8_t>> ImageWithRomWrites(
    std::vector<std::uint8_t> image, gametext::RomForm form,
    const std::vector<CcsRomWrite>& writes) {
  const std::uint64_t header = form == gametext::RomForm::kSmc ? gametext::kCopierHeaderSize : 0;
  for (const CcsRomWrite& write : writes) {
    // The lower bound comes first because the subtraction is unsigned and would wrap. One byte at
    // FFFFFF just fits, as 3FFFFF + 1 equals the size; two bytes do not.
    if (write.address < kHiRomStart ||
        write.address - kHiRomStart + write.value.size() > kHiRomSize) {
      return std::nullopt;
    }
    // Address C5223C becomes offset 05223C, or 05243C behind the SMC header.
    std::uint64_t offset = header + (write.address - kHiRomStart);
    if (offset + write.value.size() > image.size()) {
      return std::nullopt;
    }
    for (const CompiledPiece& piece : write.value) {
      if (piece.kind != CompiledPiece::Kind::kByte) {
        return std::nullopt;
      }
      image[offset++] = static_cast<std::uint8_t>(piece.value);
    }
  }
  return image;
}

}  // namespace testsupport
