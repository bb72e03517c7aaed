// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "compressor/dictionary/built_in_dictionary.h"
#include "compressor/encoding/compress_text.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

// The two-byte cases touch the ends of the numbering: [16 00] is entry 1 * 256 + 0 = 256 and [17
// FF] is entry 2 * 256 + 255 = 767. Codes of upper, lower and mixed case stand side by side,
// because the digits' case must not change the result.
TEST(DecompressCodes, ReadsCodesOfEitherCaseThroughTheBuiltInDictionary) {
  const Dictionary& builtIn = Dictionary::BuiltIn();
  const struct {
    std::string codes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"[78][99]", "Hi"},
      {"[15 01]", " in the "},
      {"[15 e0][17 68][15 68]", "er in the "},
      {"[15 1A][a3]", "   ...Brick Roads"},
      {"[13][5a][5F][50]", "/#\\ "},
      {"[16 00][17 FF]", " isspi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecompressCodes(c.codes, builtIn), DecompressionOutcome(c.text)) << c.codes;
  }
}

// A position is where the refused code starts, so in "[78]i" the four characters of [78] put the
// fault at 5. [15] alone is a well-formed one-byte code and fails for want of a character, while
// [14 01] and [18 00] are malformed because their first byte is no section.
TEST(DecompressCodes, RefusesTheFirstCodeItCannotReadBackExactly) {
  using enum DecompressionFault;
  const Dictionary& builtIn = Dictionary::BuiltIn();
  const struct {
    std::string codes;
    // A malformed code carries an empty code string; the other faults carry the code exactly as
    // written.
    DecompressionRefusal refusal;
  } cases[] = {
      {"Hi", {kMalformedCode, 1, ""}},
      {"[78]i", {kMalformedCode, 5, ""}},
      {"[78][9", {kMalformedCode, 5, ""}},
      {"[78][99", {kMalformedCode, 5, ""}},
      {"[7G]", {kMalformedCode, 1, ""}},
      {"[78] [99]", {kMalformedCode, 5, ""}},
      {"[15 01", {kMalformedCode, 1, ""}},
      {"[15  01]", {kMalformedCode, 1, ""}},
      {"[15-01]", {kMalformedCode, 1, ""}},
      {"[15 0x]", {kMalformedCode, 1, ""}},
      {"[14 01]", {kMalformedCode, 1, ""}},
      {"[18 00]", {kMalformedCode, 1, ""}},
      {"[78][00]", {kNoCharacter, 5, "[00]"}},
      {"[15]", {kNoCharacter, 1, "[15]"}},
      {"[53]", {kNoCharacter, 1, "[53]"}},
      {"[ab]", {kNoCharacter, 1, "[ab]"}},
      {"[15 00]", {kEntryZero, 1, "[15 00]"}},
      {"\xC3\xA9[00]", {kMalformedCode, 1, ""}},
      {"[15 01]\xC3\xA9", {kMalformedCode, 8, ""}},
  };
  for (const auto& c : cases) {
    // Both sides are variants, so a returned text can never equal an expected refusal.
    EXPECT_EQ(DecompressCodes(c.codes, builtIn), DecompressionOutcome(c.refusal)) << c.codes;
  }
}

TEST(DecompressCodes, ReadsALoadedTableAndRefusesEntriesWithUnreadableBytes) {
  gametext::CompressionTable table;
  // Entry 5 lies in the first section and is written [15 05].
  table[5] = "the";
  // Entry 600 is 2 * 256 + 88, and 88 is 58 in hexadecimal, hence [17 58] below.
  table[600] = "Hi";
  table[7] = "ab";
  // The text "ab" is itself readable, so it is the flag alone that must bring the refusal.
  table.holdsUnreadableByte[7] = true;
  const Dictionary loaded(table);

  EXPECT_EQ(DecompressCodes("[15 05][50][17 58]", loaded), DecompressionOutcome("the Hi"));
  // An empty entry reads as nothing in the game too.
  EXPECT_EQ(DecompressCodes("[78][15 09][99]", loaded), DecompressionOutcome("Hi"));
  EXPECT_EQ(DecompressCodes("[78][15 07]", loaded),
            DecompressionOutcome(
                DecompressionRefusal{DecompressionFault::kUnreadableEntry, 5, "[15 07]"}));
  // Entry 0 is refused for a loaded table just as for the built-in dictionary.
  EXPECT_EQ(DecompressCodes("[15 00]", loaded), DecompressionOutcome(DecompressionRefusal{
                                                    DecompressionFault::kEntryZero, 1, "[15 00]"}));

  EXPECT_EQ(DecompressCodes("[15 07]", Dictionary::BuiltIn()), DecompressionOutcome(" th"))
      << "the dictionary chooses the text";
}

// Every code the notation can hold, in either case, read alone, in the
// middle of other codes and at the end of a piece: each position takes its own
// way through the reader, and every way must agree with the table.
TEST(DecompressCodes, ReadsEveryCodeAloneAndAmongOthersAsTheTableSays) {
  using enum DecompressionFault;
  gametext::CompressionTable table;
  for (std::size_t index = 1; index < table.size(); ++index) {
    // The lengths run from 0 to 22, so the table holds empty texts, texts that fit the reader's
    // sixteen padded bytes and texts that do not. Entry 40, for example, is 40 % 23 = 17 times the
    // letter 'o', one byte too long for the padded table.
    table[index] = std::string(index % 23, static_cast<char>('a' + index % 26));
  }
  // Replaces the single letter that 300 % 23 = 1 gave with a text longer than the loop can make.
  table[300] = "a phrase longer than any code";
  table[7] = "ab";
  table.holdsUnreadableByte[7] = true;
  // The expected characters are gathered from the compressor's own mapping, so the reader is not
  // checked against itself; 0 marks a byte without a character.
  std::array<char, 256> characterOfByte{};
  for (char32_t c = 0; c < 0x80; ++c) {
    if (const auto byte = gametext::CompressorCode(c)) {
      characterOfByte[*byte] = static_cast<char>(c);
    }
  }
  const auto hex = [](std::size_t value, bool lower) {
    // Two digits and the terminating null that snprintf writes.
    char text[3];
    std::snprintf(text, sizeof text, lower ? "%02x" : "%02X", static_cast<unsigned>(value));
    return std::string(text);
  };
  const Dictionary loadedDictionary(table);
  for (const bool loaded : {false, true}) {
    const Dictionary& dictionary = loaded ? loadedDictionary : Dictionary::BuiltIn();
    // Numbers below 256 are the one-byte codes; the 768 above them are the entries of sections 15
    // to 17, offset by 256.
    for (std::size_t code = 0; code < 256 + 3 * 256; ++code) {
      for (const bool lower : {false, true}) {
        std::string written;
        DecompressionOutcome alone;
        if (code < 256) {
          written = "[" + hex(code, lower) + "]";
          // One-byte codes do not depend on the dictionary, so the expectation is the same in both
          // rounds of the outer loop.
          alone = characterOfByte[code] != 0
                      ? DecompressionOutcome(std::string(1, characterOfByte[code]))
                      : DecompressionOutcome(DecompressionRefusal{kNoCharacter, 1, written});
        } else {
          const std::size_t index = code - 256;
          // Number 556 is entry 300: 300 / 256 = 1 gives section 16 and 300 % 256 = 44 gives 2C,
          // so "[16 2C]" is written.
          written = "[" + hex(0x15 + index / 256, lower) + " " + hex(index % 256, lower) + "]";
          if (index == 0) {
            // This must be settled before the branch below, where index - 1 would wrap around for
            // entry 0.
            alone = DecompressionRefusal{kEntryZero, 1, written};
          } else if (loaded && table.holdsUnreadableByte[index]) {
            // The flag belongs to the loaded table; the built-in dictionary has to give its phrase
            // for the same entry.
            alone = DecompressionRefusal{kUnreadableEntry, 1, written};
          } else {
            // The built-in array starts at entry 1, hence the shift by one.
            alone = loaded ? table[index] : std::string(BuiltInDictionary[index - 1].phrase);
          }
        }
        ASSERT_EQ(DecompressCodes(written, dictionary), alone) << written;
        // Derives the expectation for the longer text from the one for the lone code: a readable
        // code gives its text twice, each time after the space of [50].
        DecompressionOutcome among = alone;
        if (auto* text = std::get_if<std::string>(&among)) {
          *text = " " + *text + " " + *text;
        } else {
          // The [50] in front takes four characters, so the refused code starts at 5; fault and
          // code text stay the same.
          std::get<DecompressionRefusal>(among).position = 5;
        }
        // The first copy has more codes behind it and the second ends the text, which matters to a
        // reader that looks at several bytes at once.
        ASSERT_EQ(DecompressCodes("[50]" + written + "[50]" + written, dictionary), among)
            << written;
      }
    }
  }
}

TEST(DecompressCodes, GivesBackWhatTheCompressorWrote) {
  // Each phrase occurs in the first sample text, "own fox" across the end of "brown", so the
  // loaded table has something to offer the compressor.
  gametext::CompressionTable table;
  table[5] = "the";
  table[300] = " quick";
  table[700] = "own fox";
  const Dictionary& builtIn = Dictionary::BuiltIn();
  const Dictionary loaded(table);
  for (const std::string text : {"The quick brown fox jumps over the lazy dog.",
                                 "@Do you want to rest?", "   ...Brick Road/#\\"}) {
    for (const Dictionary* dictionary : {&builtIn, &loaded}) {
      // Compressing and reading must use the same dictionary, since an entry number means another
      // phrase in another one.
      const auto compressed = CompressText(text, dictionary->Index());
      // Stops the test here when compression fails; std::get below would throw on the other
      // alternative.
      ASSERT_TRUE(std::holds_alternative<Compression>(compressed));
      EXPECT_EQ(DecompressCodes(std::get<Compression>(compressed).codeText, *dictionary),
                DecompressionOutcome(text));
    }
  }
}

TEST(DecompressCodes, MessagesNameTheCodeAndItsPosition) {
  using enum DecompressionFault;
  // Plain characters in the table: gcc 12 takes the strings of a table of
  // refusals for uninitialized where it inlines their destruction.
  const struct {
    DecompressionFault fault;
    std::size_t position;
    const char* code;
    const char* message;
  } cases[] = {
      {kMalformedCode, 3, "",
       "Malformed code at position 3: codes are written \"[XX]\", or \"[15 XX]\" to \"[17 XX]\", "
       "in hexadecimal."},
      {kNoCharacter, 5, "[53]", "Code [53] at position 5 stands for no character."},
      {kEntryZero, 1, "[15 00]",
       "Code [15 00] at position 1 stands for entry 0, which holds "
       "no phrase."},
      {kUnreadableEntry, 12, "[16 2a]",
       "Code [16 2a] at position 12 stands for a dictionary entry that holds a byte that reads as "
       "nothing."},
  };
  for (const auto& c : cases) {
    // The code is printed as it was written, so the lower case of [16 2a] survives into the
    // message.
    EXPECT_EQ(DecompressionMessage(DecompressionRefusal{c.fault, c.position, c.code}), c.message);
  }
}

}  // namespace
}  // namespace compressor
