// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "gametext/temporary_file.h"

namespace testsupport {

// Which write of which temporary file fails, both counted from 1: files in
// the order they are made, writes within each file.
struct FailingWrite {
  int file;
  int write;
};

// Makes temporary files in memory. With `failing`, that one write puts half
// its bytes down and fails as on a full disk (see FailingByteFile).
gametext::TemporaryFileFactory TemporaryFilesInMemory(
    std::optional<FailingWrite> failing = std::nullopt);

}  // namespace testsupport
