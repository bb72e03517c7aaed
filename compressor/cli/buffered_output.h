// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tarvexcli {

// Collects output in a block and hands it to the stream's buffer in one call:
// formatting line by line through the stream costs more than compressing.
class BufferedOutput {
 public:
  explicit BufferedOutput(std::ostream& out) : out_(out) { buffer_.reserve(2 * kBlock); }
  ~BufferedOutput() { Flush(); }
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  BufferedOutput& operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) {
      Flush();
    }
    return *this;
  }
  BufferedOutput& operator<<(std::size_t number) { return *this << std::to_string(number); }

  // Forgets what was collected behind the last line break, so that a line
  // cut short by a failure is not printed.
  void DropUnfinishedLine() {
    const std::size_t lineEnd = buffer_.rfind('\n');
    buffer_.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
  }

  void Flush() {
    out_.rdbuf()->sputn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  std::ostream& out_;
  std::string buffer_;
};

}  // namespace tarvexcli
