// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace gametext {

// Our own number for a file that ends before a position that had to be read;
// every other number is the operating system's error code.
inline constexpr int kFileEndsEarlyError = 62;

// A failure of the file system, or a file too short for what was read. It is
// thrown by the file layer and reaches the user through the command that was
// running, with its number and description.
class FileError : public std::runtime_error {
 public:
  FileError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  int Number() const { return number_; }
  std::string Description() const { return what(); }

 private:
  int number_;
};

// A FileError from the errno of a call that failed, with the system's
// description of it.
FileError SystemError(int errorNumber);
[[noreturn]] void ThrowSystemError(int errorNumber);

}  // namespace gametext
