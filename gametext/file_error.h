// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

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
            FileErrorSource source = FileErrorSource::kSystem, std::string ownDescription = {})
      : std::runtime_error(description),
        number_(number),
        source_(source),
        ownDescription_(std::move(ownDescription)) {}

  int Number() const { return number_; }
  // The words the two windows of the original design show, as they always
  // have ("compression table").
  std::string Description() const { return what(); }
  // The words our own texts give it: the description, but where our words
  // have moved on from the original ones ("dictionary").
  std::string OwnDescription() const { return ownDescription_.empty() ? what() : ownDescription_; }
  FileErrorSource Source() const { return source_; }

 private:
  int number_;
  FileErrorSource source_;
  std::string ownDescription_;
};

// A FileError from the errno of a call that failed, with the system's
// description of it.
FileError SystemError(int errorNumber);
[[noreturn]] void ThrowSystemError(int errorNumber);

// A failure the file layer found itself, with its own number; the
// description of the original windows and, where it differs, our own.
FileError FileLayerError(int number, const std::string& description,
                         std::string ownDescription = {});

}  // namespace gametext
