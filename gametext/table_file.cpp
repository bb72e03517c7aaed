// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/table_file.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "gametext/byte_order_mark.h"
#include "gametext/code_notation.h"
#include "gametext/utf8.h"

namespace gametext {
namespace {

bool IsHexDigit(char c) {
  return kHexDigitValue[static_cast<unsigned char>(c)] != kNoHexDigitValue;
}

// Only for a character IsHexDigit accepts.
std::uint8_t HexDigitValue(char c) {
  return static_cast<std::uint8_t>(kHexDigitValue[static_cast<unsigned char>(c)]);
}

// The marks other tools begin a line with to describe a script rather than a
// byte sequence. Only ASCII punctuation counts: a line that begins with a
// letter, a digit, '=', a blank or anything outside ASCII is read as a
// "HEX=text" line, so that a mistyped code ("l501=", " 1501=") is refused with
// its line instead of passed over unseen.
bool BeginsWithOtherMark(std::string_view line) {
  const char first = line.front();
  const bool punctuation = (first >= '!' && first <= '/') || (first >= ':' && first <= '@') ||
                           (first >= '[' && first <= '`') || (first >= '{' && first <= '~');
  return punctuation && first != '#' && first != '=';
}

std::variant<TableLine, TableLineFaultKind> ReadHexLine(std::size_t number, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return TableLineFaultKind::kWithoutEquals;
  }
  const std::string_view digits = line.substr(0, equals);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
    return TableLineFaultKind::kNotHexadecimal;
  }
  if (digits.size() % 2 != 0) {
    return TableLineFaultKind::kOddDigits;
  }
  TableLine read;
  read.line = number;
  for (std::size_t at = 0; at < digits.size(); at += 2) {
    read.bytes.push_back(static_cast<std::uint8_t>((HexDigitValue(digits[at]) << 4) |
                                                   HexDigitValue(digits[at + 1])));
  }
  read.text = std::string(line.substr(equals + 1));
  return read;
}

}  // namespace

std::variant<TableLines, TableLineFault> ReadTableLines(std::string_view file) {
  file = WithoutByteOrderMark(file);
  TableLines read;
  // Keyed by the bytes as a string: gcc 12 warns falsely on the memcmp a map
  // of byte vectors compares with when optimizing.
  std::map<std::string, std::size_t, std::less<>> firstLineOfBytes;
  std::size_t number = 0;
  while (!file.empty()) {
    ++number;
    const std::size_t lineFeed = file.find('\n');
    std::string_view line = file.substr(0, lineFeed);
    file.remove_prefix(lineFeed == std::string_view::npos ? file.size() : lineFeed + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    // Every line is checked, comments too: a file in another encoding would
    // give texts that are not what its author typed.
    if (!IsWellFormedUtf8(line)) {
      return TableLineFault{TableLineFaultKind::kNotUtf8, number};
    }
    if (IsTableComment(line)) {
      continue;
    }
    if (BeginsWithOtherMark(line)) {
      ++read.otherMarkLines;
      continue;
    }
    auto hexLine = ReadHexLine(number, line);
    if (const auto* fault = std::get_if<TableLineFaultKind>(&hexLine)) {
      return TableLineFault{*fault, number};
    }
    auto& tableLine = std::get<TableLine>(hexLine);
    const auto [earlier, isFirst] = firstLineOfBytes.try_emplace(
        std::string(tableLine.bytes.begin(), tableLine.bytes.end()), number);
    if (!isFirst) {
      return TableLineFault{TableLineFaultKind::kBytesGivenTwice, number, earlier->second};
    }
    read.lines.push_back(std::move(tableLine));
  }
  return read;
}

bool IsTableComment(std::string_view line) {
  return line.starts_with('#') ||
         std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool HasTableLineForm(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals != std::string_view::npos && equals > 0 &&
         std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals), IsHexDigit);
}

}  // namespace gametext
