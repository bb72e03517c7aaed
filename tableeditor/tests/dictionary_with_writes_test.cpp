// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/dictionary_with_writes.h"

#include <gtest/gtest.h>

#include <variant>

#include "gametext/byte_file.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "tableeditor/apply_edits.h"
#include "tableeditor/entry_batch.h"

namespace tableeditor {
namespace {

using gametext::DictionaryBytes;
using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Entry 301 holds a byte that reads as nothing, which the bytes must keep
// though no text shows it.
const SmcImageBuilder kImage = SmcImageBuilder().Entry(301, {0x71, 0x01, 0x72});

DictionaryBytes BytesOf(const std::filesystem::path& path) {
  const auto image = gametext::OpenByteFile(path, gametext::OpenMode::kRead);
  return gametext::ReadDictionaryBytes(*image);
}

std::vector<EntryWrite> PlanAgainst(const std::vector<std::uint8_t>& image,
                                    const std::vector<EntryEdit>& edits) {
  MemoryByteFile file(image, MemoryByteFile::Reads::kForget);
  const DictionaryInImage read = ReadDictionaryInImage(file);
  BatchPlan plan = PlanBatch(edits, read.table, read.entries);
  EXPECT_TRUE(std::holds_alternative<std::vector<EntryWrite>>(plan));
  return std::get<std::vector<EntryWrite>>(plan);
}

// The oracle is the apply itself: what the image holds after it is what the
// dictionary made in memory must be.
TEST(DictionaryWithWrites, IsWhatTheImageHoldsAfterTheSameApply) {
  const std::vector<EntryEdit> edits = {
      {1, 600, "X"},    // padded with the game's space to the entry's length
      {2, 3, "me"},     // as long as the entry
      {3, 767, "spi"},  // the last entry
      {4, 1, "e1"},     // as listed: no write
      {5, 302, "abc"},  // beside the entry with the unreadable byte
  };
  TemporaryFolder folder;
  const auto path = kImage.WriteTo(folder / "game.smc");
  const DictionaryBytes before = BytesOf(path);
  const std::vector<EntryWrite> writes = PlanAgainst(kImage.Build(), edits);

  const std::optional<DictionaryBytes> inMemory = DictionaryWithWrites(before, writes);

  const ApplyEditsOutcome applied = ApplyEdits(path, edits, false, ApplyChecks{});
  ASSERT_TRUE(std::holds_alternative<EditsApplied>(applied));
  ASSERT_TRUE(inMemory.has_value());
  EXPECT_EQ(*inMemory, BytesOf(path));
  EXPECT_NE(*inMemory, before);
  EXPECT_EQ(
      std::vector<gametext::GameByte>(inMemory->Entry(301).begin(), inMemory->Entry(301).end()),
      (std::vector<gametext::GameByte>{0x71, 0x01, 0x72}));
}

TEST(DictionaryWithWrites, OfNoWritesIsTheDictionaryAsItWas) {
  MemoryByteFile image(kImage.Build());
  const DictionaryBytes before = gametext::ReadDictionaryBytes(image);
  EXPECT_EQ(DictionaryWithWrites(before, {}), before);
}

// A plan made against an image whose entry 5 is longer than this one's.
TEST(DictionaryWithWrites, RefusesAWriteThatDoesNotFitItsEntry) {
  const std::vector<EntryWrite> writes =
      PlanAgainst(SmcImageBuilder().EntryText(5, "longer").Build(), {{1, 5, "wider"}});
  MemoryByteFile image(kImage.Build());
  EXPECT_EQ(DictionaryWithWrites(gametext::ReadDictionaryBytes(image), writes), std::nullopt);
}

}  // namespace
}  // namespace tableeditor
