// SPDX-License-Identifier: GPL-3.0-or-later
// What `apply` does with an arbitrary file of lines, in the form `list`
// prints or a table file, and an arbitrary image, on a file whose chosen
// writes or flush fail as on a full disk, or whose chosen write is taken
// short without a word. The lines are read and planned as values, a failing
// file aside (FileError, which the command reports); every planned write lies
// inside its entry, before its 0x00, holds no 0x00 and replaces the bytes
// that are there; and whatever the writes meet, written and read back as the
// command does, the file keeps its size and no byte outside the planned runs
// changes: all of them written and read back as planned, or the image as it
// was, or at most the entries the outcome names left changed.
//
// Input: 1 byte, whose other bits than the top one choose a write (0: none)
// that fails, or, with the top bit, is taken short; 1 byte, whose top bit
// fails the first flush and whose other bits choose a second failing write
// (0: none); 2 bytes, big-endian, the length of the file of lines; the file of
// lines; then a ROM image as FuzzedRomImage reads it.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/fuzz/fuzzed_rom_image.h"
#include "gametext/tests/support/failing_byte_file.h"
#include "proposalfile/apply_input.h"
#include "tableeditor/checked_batch_write.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_batch.h"
#include "tableeditor/fuzz/entry_run.h"
#include "tableeditor/read_back_check.h"

using fuzzing::Require;

namespace {

constexpr std::size_t kHeaderSize = 4;

testsupport::FailingByteFile::Failures FailuresOf(const std::uint8_t* header) {
  testsupport::FailingByteFile::Failures failures;
  if ((header[0] & 0x7F) != 0) {
    ((header[0] & 0x80) != 0 ? failures.shortWrites : failures.writes).insert(header[0] & 0x7F);
  }
  if ((header[1] & 0x7F) != 0) {
    failures.writes.insert(header[1] & 0x7F);
  }
  if ((header[1] & 0x80) != 0) {
    failures.flushes.insert(1);
  }
  return failures;
}

std::size_t LineCount(std::string_view content) {
  return static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1;
}

// Each line gives one change or one refusal at most, and a line of the file.
void CheckReadLines(const proposalfile::ListedLines& listed, std::string_view content) {
  std::set<std::size_t> lines;
  for (const tableeditor::EntryEdit& edit : listed.edits) {
    Require(edit.line >= 1 && edit.line <= LineCount(content) && lines.insert(edit.line).second);
    Require(edit.index >= 1 && edit.index < gametext::kCompressionTableSize);
  }
  for (const proposalfile::UnreadableLine& unreadable : listed.unreadable) {
    Require(unreadable.line >= 1 && unreadable.line <= LineCount(content) &&
            lines.insert(unreadable.line).second);
  }
  Require(lines.size() + listed.passedOver <= LineCount(content));
}

// A whole file is refused at one of its lines; the first line that is no
// comment decides the form, so a line of the other form is never line 1.
void CheckRefusedFile(const proposalfile::FileRefusal& refusal, std::string_view content) {
  if (const auto* fault = std::get_if<gametext::TableLineFault>(&refusal)) {
    Require(fault->line >= 1 && fault->line <= LineCount(content));
    Require(fault->kind != gametext::TableLineFaultKind::kBytesGivenTwice ||
            (fault->earlierLine >= 1 && fault->earlierLine < fault->line));
    return;
  }
  const auto& otherForm = std::get<proposalfile::LineOfOtherForm>(refusal);
  Require(otherForm.line >= 2 && otherForm.line <= LineCount(content));
}

void CheckRefusals(const std::vector<tableeditor::RefusedEdit>& refused,
                   const std::vector<tableeditor::EntryEdit>& edits) {
  Require(!refused.empty());
  for (const tableeditor::RefusedEdit& refusal : refused) {
    Require(std::any_of(edits.begin(), edits.end(), [&](const tableeditor::EntryEdit& edit) {
      return edit.line == refusal.line;
    }));
  }
}

// Each write in entry order, once, inside its entry's run, without a 0x00,
// over the bytes that are there now.
void CheckPlannedWrites(const std::vector<tableeditor::EntryWrite>& writes,
                        const std::vector<tableeditor::EntryEdit>& edits,
                        const std::vector<std::uint8_t>& image) {
  std::size_t previous = 0;
  for (const tableeditor::EntryWrite& write : writes) {
    Require(write.index > previous);
    previous = write.index;
    Require(std::any_of(edits.begin(), edits.end(), [&](const tableeditor::EntryEdit& edit) {
      return edit.index == write.index;
    }));
    const fuzzing::EntryRun run = fuzzing::FindEntryRun(image, write.index);
    Require(write.offset == run.begin);
    Require(write.newBytes.size() <= run.end - run.begin);
    Require(std::find(write.newBytes.begin(), write.newBytes.end(), 0x00) == write.newBytes.end());
    Require(write.oldBytes.size() == write.newBytes.size());
    Require(std::equal(write.oldBytes.begin(), write.oldBytes.end(),
                       image.begin() + static_cast<std::ptrdiff_t>(write.offset)));
  }
}

bool Holds(const std::vector<std::uint8_t>& image, std::uint64_t offset,
           const gametext::GameText& bytes) {
  return std::equal(bytes.begin(), bytes.end(),
                    image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Whatever the outcome, no byte outside a planned run changes; inside one, a
// byte is the old one or the new one. The runs lie in entry order, so the
// bytes between them are compared a stretch at a time.
void CheckWrittenImage(const std::vector<std::uint8_t>& before,
                       const std::vector<std::uint8_t>& after,
                       const std::vector<tableeditor::EntryWrite>& writes) {
  Require(after.size() == before.size());
  const auto same = [&](std::size_t from, std::size_t to) {
    return std::equal(before.begin() + static_cast<std::ptrdiff_t>(from),
                      before.begin() + static_cast<std::ptrdiff_t>(to),
                      after.begin() + static_cast<std::ptrdiff_t>(from));
  };
  std::size_t unplanned = 0;
  for (const tableeditor::EntryWrite& write : writes) {
    const auto offset = static_cast<std::size_t>(write.offset);
    Require(offset >= unplanned && same(unplanned, offset));
    for (std::size_t at = 0; at < write.newBytes.size(); ++at) {
      Require(after[offset + at] == write.oldBytes[at] || after[offset + at] == write.newBytes[at]);
    }
    unplanned = offset + write.newBytes.size();
  }
  Require(same(unplanned, before.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) {
    return 0;
  }
  const std::size_t linesLength =
      std::min<std::size_t>(static_cast<std::size_t>(data[2] << 8 | data[3]), size - kHeaderSize);
  const std::string_view content(reinterpret_cast<const char*>(data + kHeaderSize), linesLength);
  const std::vector<std::uint8_t> before =
      fuzzing::FuzzedRomImage(data + kHeaderSize + linesLength, size - kHeaderSize - linesLength);

  const auto input = proposalfile::ReadApplyInput(content);
  if (const auto* refusedFile = std::get_if<proposalfile::FileRefusal>(&input)) {
    CheckRefusedFile(*refusedFile, content);
    return 0;
  }
  const auto& listed = std::get<proposalfile::ListedLines>(input);
  CheckReadLines(listed, content);

  testsupport::FailingByteFile image(before, FailuresOf(data));
  gametext::CompressionTable table;
  std::vector<tableeditor::FoundEntry> entries;
  try {
    gametext::ReadCompressionTable(image, table);
    entries = tableeditor::FindEntriesThrough(image, gametext::kCompressionTableSize - 1);
  } catch (const gametext::FileError&) {
    // An image too short for its dictionary is refused before any plan.
    Require(image.Bytes() == before);
    return 0;
  }
  Require(entries.size() == gametext::kCompressionTableSize);

  const tableeditor::BatchPlan plan = tableeditor::PlanBatch(listed.edits, table, entries);
  if (const auto* refused = std::get_if<std::vector<tableeditor::RefusedEdit>>(&plan)) {
    CheckRefusals(*refused, listed.edits);
    return 0;
  }
  const auto& writes = std::get<std::vector<tableeditor::EntryWrite>>(plan);
  CheckPlannedWrites(writes, listed.edits, before);
  if (writes.empty()) {
    // As the command does: nothing to change, nothing written.
    return 0;
  }

  const tableeditor::CheckedWriteOutcome outcome =
      tableeditor::WriteAndReadBack(image, "image.smc", table, writes);
  const std::vector<std::uint8_t>& after = image.Bytes();
  CheckWrittenImage(before, after, writes);
  if (std::holds_alternative<tableeditor::AllWritten>(outcome)) {
    for (const tableeditor::EntryWrite& write : writes) {
      Require(Holds(after, write.offset, write.newBytes));
    }
    Require(
        tableeditor::EntriesNotAsExpected(image, tableeditor::TableAfter(table, writes)).empty());
  } else if (const auto* undone = std::get_if<tableeditor::WritesUndone>(&outcome)) {
    Require(undone->entriesUndone >= 1 && undone->entriesUndone <= writes.size());
    Require(after == before);
  } else if (const auto* halfUndone = std::get_if<tableeditor::WritesHalfUndone>(&outcome)) {
    for (const tableeditor::EntryWrite& write : writes) {
      const auto& named = halfUndone->mayHoldNewBytes;
      Require(std::find(named.begin(), named.end(), write.index) != named.end() ||
              Holds(after, write.offset, write.oldBytes));
    }
  } else {
    // An image in memory has no name to lose, and reads without failing.
    Require(false);
  }
  return 0;
}
