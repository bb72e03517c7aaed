// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace gametext {

// Who found a failure: the operating system, whose number is its error code,
// or the file layer itself, whose number is one of its own (below) and means
// nothing to the system. Words for the user give only the system's numbers,
// so that no number of ours reads as the system's.
enum class FileErrorSource { kSystem, kFileLayer };

// Our own number for a file that ends before a position that had to be read;
// the number the original windows show for it.
inline constexpr int kFileEndsEarlyError = 62;

// A failure of the file system, or one that the file layer found itself (a
// file too short for what was read, a file it will not replace). It is thrown
// by the file layer and reaches the user through the command that was
// running, with its description, and its number where it is the system's.
class FileError : public std::runtime_error {
 public:
  FileError(int number, const std::string& description,
            FileErrorSource source = FileErrorSource::kSystem)
      : std::runtime_error(description), number_(number), source_(source) {}

  int Number() const { return number_; }
  std::string Description() const { return what(); }
  FileErrorSource Source() const { return source_; }

 private:
  int number_;
  FileErrorSource source_;
};

// A FileError from the errno of a call that failed, with the system's
// description of it.
FileError SystemError(int errorNumber);
[[noreturn]] void ThrowSystemError(int errorNumber);

// A failure the file layer found itself, with its own number.
FileError FileLayerError(int number, const std::string& description);

}  // namespace gametext
