// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "gametext/byte_file.h"

namespace testsupport {

// When a mishap strikes a file open for writing.
enum class MishapMoment {
  kFirstNameCheck,  // the first time its identity is asked, as before a write
  kFirstWrite,      // as the first write begins, before its bytes land
  kFlush,           // as the first flush begins
};

// What happens to a file on disk behind the program's back, each at most once.
struct DiskMishap {
  // Renamed over the file's name, so that the name names another file while
  // the one opened goes on being written.
  std::optional<std::filesystem::path> renamedOver;
  MishapMoment moment = MishapMoment::kFirstWrite;
  // 1-based, 0 none: that write puts down the first half of its bytes only
  // and reports success, as a disk that drops bytes would.
  int shortWrite = 0;
};

// Opens files as OpenByteFile does; each file opened for reading and writing
// meets `mishap`.
gametext::ByteFileOpener OpenerWithMishap(DiskMishap mishap);

}  // namespace testsupport
