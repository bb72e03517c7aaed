// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <streambuf>

namespace systemtext {

// Standard output as the command-line programs write it: their bytes as they
// are, in blocks, straight to the system, and the first failure kept, so that
// a full disk or a closed pipe is never taken for success. After a failure the
// rest is dropped: nothing is written twice, nor after a gap.
class StandardOutput : public std::streambuf {
 public:
  // `descriptor` is the file descriptor to write to: standard output's unless
  // a test gives another.
  explicit StandardOutput(int descriptor = 1);
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // The system's error number of the first write that failed; 0 while every
  // byte handed over so far has been written. Call it after flushing.
  int Failure() const { return failure_; }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  void WriteOut(const char* bytes, std::size_t count);
  void WriteBuffer();

  int descriptor_;
  int failure_ = 0;
  std::array<char, 1 << 16> buffer_;
};

}  // namespace systemtext
