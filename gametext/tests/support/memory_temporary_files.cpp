// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/memory_temporary_files.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gametext/tests/support/failing_byte_file.h"

namespace testsupport {

gametext::TemporaryFileFactory TemporaryFilesInMemory(std::optional<FailingWrite> failing) {
  // Shared, so that every copy of the factory counts the same files.
  auto made = std::make_shared<int>(0);
  return [made, failing]() -> std::unique_ptr<gametext::ByteFile> {
    ++*made;
    FailingByteFile::Failures failures;
    if (failing && failing->file == *made) {
      failures.writes.insert(failing->write);
    }
    return std::make_unique<FailingByteFile>(std::vector<std::uint8_t>{}, std::move(failures));
  };
}

}  // namespace testsupport
