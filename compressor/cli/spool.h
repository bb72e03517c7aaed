// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "gametext/byte_file.h"
#include "gametext/temporary_file.h"

namespace tarvexcli {

class BufferedOutput;

// Output held back until its text is known to be accepted: kept in memory up
// to a limit and beyond it in a temporary file, so that a text of any length
// costs bounded memory. The file comes from `createFile`; throws
// gametext::FileError when it fails.
class Spool {
 public:
  explicit Spool(gametext::TemporaryFileFactory createFile = gametext::CreateTemporaryFile)
      : createFile_(std::move(createFile)) {}
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // The in-memory tail, for writers that append to a string directly; call
  // SpillIfLarge afterwards.
  std::string& Memory() { return memory_; }
  void Append(std::string_view text);
  void SpillIfLarge();

  void Clear();
  void CopyTo(BufferedOutput& out);

 private:
  static constexpr std::size_t kMemoryLimit = 1 << 20;

  const gametext::TemporaryFileFactory createFile_;
  std::string memory_;
  std::unique_ptr<gametext::ByteFile> file_;
};

}  // namespace tarvexcli
