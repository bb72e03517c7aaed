// SPDX-License-Identifier: GPL-3.0-or-later
// A save into an arbitrary image, at an arbitrary entry, with an arbitrary
// text and limit. Whatever happens, the file keeps its size, no byte outside
// the entry's run before its 0x00 changes, and no 0x00 is written.
//
// Input: 2 bytes the entry index (taken modulo 767, plus 1), 1 byte the limit,
// 1 byte the text's length, the text, then a ROM image as FuzzedRomImage
// reads it.

#include <algorithm>
#include <cstdint>
#include <string>

#include "gametext/code_notation.h"
#include "gametext/file_error.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/fuzz/fuzzed_rom_image.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "tableeditor/entry_write_back.h"
#include "tableeditor/fuzz/entry_run.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) {
    return 0;
  }
  const std::size_t index = 1 + static_cast<std::size_t>(data[0] << 8 | data[1]) % 767;
  const std::size_t limit = data[2];
  const std::size_t textLength = std::min<std::size_t>(data[3], size - 4);
  const std::string text(reinterpret_cast<const char*>(data + 4), textLength);
  const std::vector<std::uint8_t> before =
      fuzzing::FuzzedRomImage(data + 4 + textLength, size - 4 - textLength);

  testsupport::MemoryByteFile file(before, testsupport::MemoryByteFile::Reads::kForget);
  try {
    tableeditor::WriteEntry(file, "image.smc", index, text, limit);
  } catch (const gametext::FileError&) {
    // A refusal is fine; the checks below say whether anything was written.
  }
  const std::vector<std::uint8_t>& after = file.Bytes();
  Require(after.size() == before.size());

  const fuzzing::EntryRun entry = fuzzing::FindEntryRun(before, index);
  const std::size_t runEnd = std::min(entry.end, entry.begin + limit);
  const auto differs = [&](std::size_t from, std::size_t to) {
    return !std::equal(before.begin() + static_cast<std::ptrdiff_t>(from),
                       before.begin() + static_cast<std::ptrdiff_t>(to),
                       after.begin() + static_cast<std::ptrdiff_t>(from));
  };
  Require(!differs(0, entry.begin));
  Require(!differs(runEnd, after.size()));
  for (std::size_t at = entry.begin; at < runEnd; ++at) {
    Require(after[at] == before[at] || after[at] != 0x00);
  }
  return 0;
}
