// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "systemtext/temporary_file.h"

namespace tarvexcli {

class BufferedOutput;

// Output held back until its text is known to be accepted: kept in memory up
// to a limit and beyond it in a temporary file, so that a text of any length
// costs bounded memory. Throws gametext::FileError when the temporary file
// fails.
class Spool {
 public:
  Spool() = default;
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

  std::string memory_;
  std::optional<systemtext::TemporaryFile> file_;
};

}  // namespace tarvexcli
