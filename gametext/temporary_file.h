// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "gametext/byte_file.h"

namespace gametext {

// The folder the system gives programs for temporary files: TMPDIR, else
// /tmp; on Windows the user's own (GetTempPathW), since the drive root where
// the C runtime's tmpfile() writes is closed to a standard account.
std::filesystem::path TemporaryFolder();

// A file for data that does not fit in memory, created empty and gone with
// the object: on POSIX its name is removed at once, on Windows the system
// deletes it when it is closed. It is read and written at 64-bit offsets, and
// its writes go straight to the system, so Flush has nothing to push. Every
// failure, a short write included, throws FileError; creating it in a folder
// that cannot hold it throws the system's error.
std::unique_ptr<ByteFile> CreateTemporaryFile();
std::unique_ptr<ByteFile> CreateTemporaryFileIn(const std::filesystem::path& folder);

// Makes the temporary files of whoever spills data to disk. They take this as
// a parameter, so that a test can hand them files of its own, such as one
// that fails at its Nth write.
using TemporaryFileFactory = std::function<std::unique_ptr<ByteFile>()>;

}  // namespace gametext
