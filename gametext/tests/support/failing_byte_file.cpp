// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/failing_byte_file.h"

#include <cerrno>

#include "gametext/file_error.h"

namespace testsupport {

// Injects disk-full errors and silent short writes by call number; both kinds of write failure
// share one counter.
gametext::FileError DiskFullError() {
  return gametext::SystemError(ENOSPC);
}

void FailingByteFile::Write(std::span<const std::uint8_t> bytes) {
  ++writes_;
  // Checked before shortWrites, so a number in both sets throws. Of 5 bytes, 2 land before the
  // error.
  if (failures_.writes.contains(writes_)) {
    file_.Write(bytes.first(bytes.size() / 2));
    throw DiskFullError();
  }
  if (failures_.shortWrites.contains(writes_)) {
    file_.Write(bytes.first(bytes.size() / 2));
    file_.Seek(file_.Position() + (bytes.size() - bytes.size() / 2));
    return;
  }
  file_.Write(bytes);
}

void FailingByteFile::Flush() {
  ++flushes_;
  if (failures_.flushes.contains(flushes_)) {
    throw DiskFullError();
  }
}

}  // namespace testsupport
