// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/table_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "compressor/dictionary/dictionary.h"
#include "compressor/dictionary/dictionary_table_text.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

// Checks dictionaries read from table files and written out as text. Reading gives either a table
// with its unknown entries and a count of passed-over lines, or a refusal that tells the fault and
// its line. What the writer makes must read back to the same entries, save those that can never be
// matched. Read serves files that should be accepted: on a refusal it records a failure and
// returns an empty TableDictionary, so the caller's checks still run.
TableDictionary Read(const std::string& file) {
  auto read = ReadTableDictionary(file);
  EXPECT_TRUE(std::holds_alternative<TableDictionary>(read)) << file;
  return std::holds_alternative<TableDictionary>(read) ? std::get<TableDictionary>(read)
                                                       : TableDictionary{};
}

TEST(TableDictionary, OnlyEntryLinesAndTheGamesCharactersCount) {
  const struct {
    const char* name;
    std::string file;
    // Character lines that agree with the game's are not counted, nor are entries with text. In
    // the case of other kinds, seven of the nine lines count, 1500 among them.
    std::size_t passedOver;
  } cases[] = {
      {"entries alone", "1501= in the \n17ff=xyz\n", 0},
      {"characters that agree", "91=a\n50= \n13=/\n1501= in the \n17FF=xyz\n", 0},
      {"a trimmed blank and an empty character", "50=\n91=\n1501= in the \n17FF=xyz\n", 2},
      {"lines of other kinds",
       "*FE\n/00=[END]\n1500=zero\n00=\n53=x\n1C02=name\n1C0201=\n1501= in the \n17FF=xyz\n", 7},
      {"an empty entry is unknown", "1501= in the \n1502=\n17FF=xyz\n", 1},
  };
  for (const auto& c : cases) {
    const TableDictionary read = Read(c.file);
    EXPECT_EQ(read.passedOver, c.passedOver) << c.name;
    EXPECT_EQ(read.table[1], " in the ") << c.name;
    EXPECT_EQ(read.table[767], "xyz") << c.name;
    // Only 1501 and 17FF have text in these files, at indexes 1 and 767 (0x17FF - 0x1500), so two
    // entries are known.
    EXPECT_EQ(read.unknown.count(), gametext::kCompressionTableSize - 2) << c.name;
    EXPECT_TRUE(read.unknown[0] && read.unknown[2] && !read.unknown[1] && !read.unknown[767])
        << c.name;
  }
}

TEST(TableDictionary, RefusesWhatCannotBeItsDictionary) {
  const auto lineFault = [](gametext::TableLineFaultKind kind, std::size_t line) {
    TableDictionaryRefusal refusal;
    refusal.lineFault = {kind, line};
    return refusal;
  };
  // A line of 0 goes with kNoEntry, where no single line is at fault.
  const auto refusal = [](TableDictionaryFault fault, std::size_t line, gametext::GameByte byte,
                          std::string character, std::string text) {
    TableDictionaryRefusal made;
    made.fault = fault;
    made.line = line;
    made.byte = byte;
    made.character = std::move(character);
    made.text = std::move(text);
    return made;
  };
  // A character without a code is named whole, both bytes of C3 A9, and "[x]" is refused at its
  // first bracket. Lines for 1500 or with empty text do not save a file from kNoEntry.
  const struct {
    const char* name;
    std::string file;
    TableDictionaryRefusal refusal;
  } cases[] = {
      {"a malformed line", "1501=a\n15O2=b\n",
       lineFault(gametext::TableLineFaultKind::kNotHexadecimal, 2)},
      {"a character changed", "1501=a\n91=b\n",
       refusal(TableDictionaryFault::kCharacterChanged, 2, 0x91, "a", "b")},
      {"a character with a blank", "91=a \n1501=a\n",
       refusal(TableDictionaryFault::kCharacterChanged, 1, 0x91, "a", "a ")},
      {"a character without a code", "1501=caf\xC3\xA9\n",
       refusal(TableDictionaryFault::kCharacterWithoutCode, 1, 0, "\xC3\xA9", "")},
      {"a bracket", "1502=[x]\n",
       refusal(TableDictionaryFault::kCharacterWithoutCode, 1, 0, "[", "")},
      {"no entry", "# a script's table\n91=a\n00=[END]\n1500=x\n1502=\n",
       refusal(TableDictionaryFault::kNoEntry, 0, 0, "", "")},
      {"an empty file", "", refusal(TableDictionaryFault::kNoEntry, 0, 0, "", "")},
  };
  for (const auto& c : cases) {
    const auto read = ReadTableDictionary(c.file);
    ASSERT_TRUE(std::holds_alternative<TableDictionaryRefusal>(read)) << c.name;
    EXPECT_EQ(std::get<TableDictionaryRefusal>(read), c.refusal) << c.name;
  }
}

TEST(TableDictionary, WrittenAndReadBackGivesTheSameDictionary) {
  gametext::CompressionTable table = Dictionary::BuiltIn().Table();
  gametext::FirstUnreadableBytes unreadable;
  // Entries 4, 5 and 6 are unmatched for three different reasons: empty, holding an unreadable
  // byte, and unknown although the table still has text for it.
  table[4].clear();
  table[5] = "ab";
  table.holdsUnreadableByte.set(5);
  unreadable[5] = gametext::UnreadableByte{0x53, 2};
  UnknownEntries unknown;
  unknown.set(6);
  const std::string text = DictionaryTableText("# header", table, unknown, unreadable);

  // Twenty characters take in the header line, two character lines and the first digit of a third.
  EXPECT_EQ(text.substr(0, 20), "# header\n13=/\n50= \n5");
  EXPECT_NE(text.find("\nAA=z\n1501=" + table[1] + "\n"), std::string::npos);
  // Entries without usable text become comment lines, which keep their place visible but are not
  // counted as passed over when read back.
  EXPECT_NE(text.find("\n# 1504: empty\n# 1505: byte 53 at position 2 has no character\n"
                      "# 1506: unknown\n1507="),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("\n17FF=" + table[767] + "\n"));

  const TableDictionary read = Read(text);
  EXPECT_EQ(read.passedOver, 0u);
  // Entry 0 is left out because the text has no line for it: 1501 follows the last character line
  // directly.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    const bool neverMatched = index == 4 || index == 5 || index == 6;
    EXPECT_EQ(read.unknown[index], neverMatched) << index;
    EXPECT_EQ(read.table[index], neverMatched ? "" : table[index]) << index;
  }
}

TEST(TableDictionary, EveryCharacterLineIsOneTheCompressorWrites) {
  const std::string text = DictionaryTableText("#", {}, UnknownEntries().set(), {});
  std::size_t characters = 0;
  // Starts behind the "#" header and its line break. In a line such as "91=a" the byte is the
  // first two digits and the character is at offset 3. The comment lines of the unknown entries
  // end the loop.
  for (std::size_t at = 2; at + 3 < text.size() && text[at] != '#'; at = text.find('\n', at) + 1) {
    const auto byte = static_cast<gametext::GameByte>(std::stoi(text.substr(at, 2), nullptr, 16));
    EXPECT_EQ(gametext::CompressorCode(static_cast<unsigned char>(text[at + 3])), byte);
    ++characters;
  }
  // Without the count, a loop that stopped early would still pass.
  EXPECT_EQ(characters, 84u);
}

TEST(TableDictionary, UnknownEntriesAreNeverTakenForText) {
  gametext::CompressionTable table;
  table[1] = " in the ";
  UnknownEntries unknown;
  unknown.set(1);
  const Dictionary dictionary(table, unknown);
  EXPECT_EQ(dictionary.Index().Find(" in the "), "");
  EXPECT_EQ(dictionary.Table()[1], "");
  // Entry 0 is not marked unknown here, yet the listing starts at 1; a table passed without a set
  // of unknown entries starts at 0.
  EXPECT_EQ(dictionary.FirstListedEntry(), 1u);
}

}  // namespace
}  // namespace compressor
