// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_batch.h"

#include <gtest/gtest.h>

#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace tableeditor {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

// The table and the entries of an image, as apply reads them before planning.
struct ImageRead {
  gametext::CompressionTable table;
  std::vector<FoundEntry> entries;
};

// Both reads go over the same image, and the walk runs to the table's last index, so `table[i]`
// and `entries[i]` speak of the same entry.
ImageRead Read(const SmcImageBuilder& builder) {
  MemoryByteFile image(builder.Build(), MemoryByteFile::Reads::kForget);
  ImageRead read;
  gametext::ReadCompressionTable(image, read.table);
  read.entries = FindEntriesThrough(image, gametext::kCompressionTableSize - 1);
  return read;
}

// Entry 301 shows as "AB": its middle byte, 0x8B, adds no character to the text. Entries not named
// here read as "e" and their index, such as "e600".
const SmcImageBuilder kImage = SmcImageBuilder()
                                   .EntryText(1, " you ")
                                   .EntryText(2, "abc  ")
                                   .Entry(300, {})
                                   .Entry(301, {0x71, 0x8B, 0x72});

TEST(PlanBatch, WritesTheChangedEntriesInEntryOrderAndLeavesOutTheUnchanged) {
  const ImageRead read = Read(kImage);
  const std::vector<EntryEdit> edits = {
      {1, 600, "X"},    // changed
      {2, 1, " you "},  // as listed
      {4, 2, "abc"},    // padded, the bytes it holds
      {5, 300, ""},     // an empty entry left empty
      {6, 301, "AB"},   // as listed, though the entry holds a byte that reads as nothing
      {9, 3, "me"},     // changed
  };

  const BatchPlan plan = PlanBatch(edits, read.table, read.entries);

  ASSERT_TRUE(std::holds_alternative<std::vector<EntryWrite>>(plan));
  const auto& writes = std::get<std::vector<EntryWrite>>(plan);
  // "X" is padded to the four characters of "e600": 0x88, then three 0x50. The old bytes travel
  // with the new ones.
  const std::vector<EntryWrite> expected = {
      {3, kImage.EntryOffset(3), {0x95, 0x63}, {0x9D, 0x95}, "me"},
      {600, kImage.EntryOffset(600), {0x95, 0x66, 0x60, 0x60}, {0x88, 0x50, 0x50, 0x50}, "X   "},
  };
  EXPECT_EQ(writes, expected);
}

TEST(PlanBatch, RefusesEveryFaultyEditInLineOrderWithItsFacts) {
  const ImageRead read = Read(kImage);
  const std::vector<EntryEdit> edits = {
      {2, 1, "a*b"}, {3, 2, "abcdef"}, {5, 301, "A"},
      {7, 1, "me"},  {8, 600, "fine"}, {9, 2, "ab*cdef"},
  };

  const BatchPlan plan = PlanBatch(edits, read.table, read.entries);

  ASSERT_TRUE(std::holds_alternative<std::vector<RefusedEdit>>(plan));
  const std::vector<RefusedEdit> expected = {
      {2, SaveRefusal{gametext::UnencodableCharacter{U'*', 2}}},
      {3, SaveRefusal{TextLongerThanEntry{2, 6, 5}}},
      {5, SaveRefusal{EntryHoldsUnreadableByte{301, 0x8B, 2}}},
      {7, EntryGivenTwice{1, 2}},
      {9, EntryGivenTwice{2, 3}},
  };
  EXPECT_EQ(std::get<std::vector<RefusedEdit>>(plan), expected);
}

TEST(PlanBatch, MeasuresTheTextInCharactersBeforeLookingAtItsCodes) {
  const ImageRead read = Read(kImage);
  // As set does: a text too long is refused as such, whatever it holds.
  const BatchPlan plan = PlanBatch({{1, 1, "caf\xC3\xA9 au lait"}}, read.table, read.entries);
  ASSERT_TRUE(std::holds_alternative<std::vector<RefusedEdit>>(plan));
  // The é is two bytes but one character, so the length is 12, not 13.
  EXPECT_EQ(std::get<std::vector<RefusedEdit>>(plan),
            (std::vector<RefusedEdit>{{1, SaveRefusal{TextLongerThanEntry{1, 12, 5}}}}));
}

TEST(TableAfter, ReadsEachWrittenEntryAsItsNewText) {
  gametext::CompressionTable before = kImage.ExpectedTable();
  // Only the input marks entry 600. The expected table leaves it unmarked, since the new text
  // replaces the bytes that could not be read.
  before.holdsUnreadableByte.set(600);
  const gametext::CompressionTable after =
      TableAfter(before, {{600, 0, {}, {}, "X  "}, {2, 0, {}, {}, "me   "}});
  gametext::CompressionTable expected = kImage.ExpectedTable();
  expected[600] = "X  ";
  expected[2] = "me   ";
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace tableeditor
