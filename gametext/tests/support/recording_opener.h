// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "gametext/byte_file.h"

namespace testsupport {

enum class FileCall { kOpenRead, kOpenReadWrite, kSeek, kRead, kWrite, kFlush, kClose };

// What the files opened through one RecordingOpener were asked to do, in
// order. `beforeCall` runs before each call reaches the file and may throw a
// FileError to make that call fail without touching the file.
struct FileJournal {
  std::vector<FileCall> calls;
  std::vector<std::filesystem::path> opened;
  int openFiles = 0;  // opened, and neither closed nor destroyed since
  std::function<void(FileCall)> beforeCall;

  int Count(FileCall call) const;
};

// A ByteFileOpener over the real files that records every call in a journal.
class RecordingOpener {
 public:
  RecordingOpener() : journal_(std::make_shared<FileJournal>()) {}

  gametext::ByteFileOpener Opener() const;
  FileJournal& Journal() const { return *journal_; }

 private:
  std::shared_ptr<FileJournal> journal_;
};

}  // namespace testsupport
