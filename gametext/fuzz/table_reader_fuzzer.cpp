// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of table files on arbitrary bytes. What it reads, written back
// as "HEX=text" lines on the same line numbers, reads as the same lines; a
// fault names a line the file has, and everything in front of that line reads
// without a fault.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "gametext/byte_order_mark.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/hex_text.h"
#include "gametext/table_file.h"
#include "gametext/utf8.h"

using fuzzing::Require;

namespace {

// The offset of the first byte of each line, the first line's included.
std::vector<std::size_t> LineStarts(std::string_view file) {
  std::size_t start =
      file.starts_with(gametext::kUtf8ByteOrderMark) ? gametext::kUtf8ByteOrderMark.size() : 0;
  std::vector<std::size_t> starts;
  while (start < file.size()) {
    starts.push_back(start);
    const std::size_t lineFeed = file.find('\n', start);
    start = lineFeed == std::string_view::npos ? file.size() : lineFeed + 1;
  }
  return starts;
}

std::string WrittenBack(const gametext::TableLines& read) {
  std::string file;
  std::size_t number = 0;
  for (const auto& line : read.lines) {
    for (; number + 1 < line.line; ++number) {
      file += "\r\n";
    }
    for (const std::uint8_t byte : line.bytes) {
      gametext::AppendHexByte(file, byte);
    }
    // CRLF: a text may itself end with a carriage return, which the line's
    // own end must not take away.
    file += '=' + line.text + "\r\n";
    ++number;
  }
  return file;
}

void CheckRead(const gametext::TableLines& read, std::size_t lineCount) {
  Require(read.lines.size() + read.otherMarkLines <= lineCount, "no more lines than the file has");
  std::set<std::vector<std::uint8_t>> seen;
  std::size_t previous = 0;
  for (const auto& line : read.lines) {
    Require(line.line > previous && line.line <= lineCount, "lines in file order, each one there");
    previous = line.line;
    Require(!line.bytes.empty(), "a line gives bytes");
    Require(seen.insert(line.bytes).second, "no bytes given twice");
    Require(gametext::IsWellFormedUtf8(line.text), "texts are UTF-8");
    Require(line.text.find('\n') == std::string::npos, "a text holds no line feed");
  }
  const std::string back = WrittenBack(read);
  const auto reread = gametext::ReadTableLines(back);
  Require(std::holds_alternative<gametext::TableLines>(reread), "what was read reads again");
  const auto& again = std::get<gametext::TableLines>(reread);
  Require(again.lines == read.lines && again.otherMarkLines == 0,
          "written back, the lines read the same");
  for (const auto& line : read.lines) {
    std::string written;
    for (const std::uint8_t byte : line.bytes) {
      gametext::AppendHexByte(written, byte);
    }
    Require(gametext::HasTableLineForm(written + '=' + line.text), "a read line has table form");
  }
}

void CheckFault(std::string_view file, const gametext::TableLineFault& fault,
                const std::vector<std::size_t>& starts) {
  Require(fault.line >= 1 && fault.line <= starts.size(), "a fault names a line the file has");
  if (fault.kind == gametext::TableLineFaultKind::kBytesGivenTwice) {
    Require(fault.earlierLine >= 1 && fault.earlierLine < fault.line,
            "bytes given twice name an earlier line");
  } else {
    Require(fault.earlierLine == 0, "only bytes given twice name an earlier line");
  }
  const auto before = gametext::ReadTableLines(file.substr(0, starts[fault.line - 1]));
  Require(std::holds_alternative<gametext::TableLines>(before),
          "the lines in front of a fault read without one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto starts = LineStarts(file);
  const auto read = gametext::ReadTableLines(file);
  if (const auto* lines = std::get_if<gametext::TableLines>(&read)) {
    CheckRead(*lines, starts.size());
  } else {
    CheckFault(file, std::get<gametext::TableLineFault>(read), starts);
  }
  return 0;
}
