/*
 * Turns bracketed hexadecimal codes back into text by two routes that share one set of tables. The
 * CodeReader constructor lays short texts out in a padded table; ReadInto then walks the codes,
 * tries ReadFast where seven bytes are left and hands whatever that cannot take to ReadOne, where
 * the refusals are made. While reading, the string is larger than its content and a raw pointer
 * marks the true end, so both exits of ReadInto cut it back. An entry's number must be worked out
 * alike in the constructor, ReadFast and ReadOne.
 */
#include "compressor/decompress_codes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "compressor/built_in_dictionary.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

constexpr std::int8_t kNotHex = -1;
constexpr std::size_t kFirstSection = 0x15;

// Value of each hexadecimal digit by its byte, and -1 for every other byte. Because -1 has its
// sign bit set, OR-ing two values gives a negative number as soon as one is no digit, which
// ReadFast relies on.
const std::array<std::int8_t, 256> kHexValue = [] {
  std::array<std::int8_t, 256> value;
  value.fill(kNotHex);
  for (int digit = 0; digit < 10; ++digit) {
    value[static_cast<std::size_t>('0' + digit)] = static_cast<std::int8_t>(digit);
  }
  for (int digit = 0; digit < 6; ++digit) {
    value[static_cast<std::size_t>('A' + digit)] = static_cast<std::int8_t>(10 + digit);
    value[static_cast<std::size_t>('a' + digit)] = static_cast<std::int8_t>(10 + digit);
  }
  return value;
}();

// The inverse of the compressor's one-byte codes; 0 where a byte has no
// character.
const std::array<char, 256> kCharacterOfByte = [] {
  std::array<char, 256> character{};
  // Only ASCII is scanned, so each character found fits into a single char of the text.
  for (char32_t c = 0; c < 0x80; ++c) {
    if (const auto byte = gametext::CompressorCode(c)) {
      character[*byte] = static_cast<char>(c);
    }
  }
  return character;
}();

// Two hexadecimal digits at `at`, or -1.
int HexPair(std::string_view codes, std::size_t at) {
  // The caller must have checked that two bytes are there. The cast keeps bytes from 0x80 up from
  // becoming negative indices where char is signed.
  const std::int8_t high = kHexValue[static_cast<unsigned char>(codes[at])];
  const std::int8_t low = kHexValue[static_cast<unsigned char>(codes[at + 1])];
  if (high == kNotHex || low == kNotHex) {
    return -1;
  }
  return high * 16 + low;
}

// Byte offsets are characters only while the text is ASCII; count the
// characters in front of `offset` so the position means what the user sees.
std::size_t CharacterPosition(std::string_view codes, std::size_t offset) {
  std::size_t position = 1;
  for (std::size_t at = 0; at < offset; ++at) {
    // Skips UTF-8 continuation bytes, which have the form 10xxxxxx, so a two-byte character counts
    // once: with one in front, offset 2 is position 2.
    if ((static_cast<unsigned char>(codes[at]) & 0xC0) != 0x80) {
      ++position;
    }
  }
  return position;
}

}  // namespace

DecompressionOutcome DecompressCodes(std::string_view codes, const ActiveDictionary& dictionary) {
  return DecompressCodes(codes, dictionary.CompressionTable(), dictionary.UseLoadedTable());
}

DecompressionOutcome DecompressCodes(std::string_view codes,
                                     const gametext::CompressionTable& table, bool loaded) {
  std::string text;
  text.reserve(codes.size());
  // Builds the whole padded table for this one call, which is why callers with many pieces should
  // keep a CodeReader. On a refusal the text read so far is dropped.
  if (auto refusal = CodeReader(table, loaded).ReadInto(codes, text)) {
    return *std::move(refusal);
  }
  return text;
}

CodeReader::CodeReader(const ActiveDictionary& dictionary)
    : CodeReader(dictionary.CompressionTable(), dictionary.UseLoadedTable()) {}

// The table is held by reference and read again by ReadOne, so it must outlive the reader. All
// lengths start at 0, which means "ask ReadOne", and only entries that can be copied in one move
// get another value.
CodeReader::CodeReader(const gametext::CompressionTable& table, bool useLoadedTable)
    : padded_(kFastEntries),
      paddedLength_(kFastEntries, 0),
      table_(table),
      useLoadedTable_(useLoadedTable) {
  const auto pad = [this](std::size_t entry, std::string_view text) {
    if (!text.empty() && text.size() <= kPadded) {
      std::copy(text.begin(), text.end(), padded_[entry].begin());
      paddedLength_[entry] = static_cast<std::uint8_t>(text.size());
    }
  };
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (kCharacterOfByte[byte] != 0) {
      pad(byte, std::string_view(&kCharacterOfByte[byte], 1));
    }
  }
  // Entry 0 keeps length 0 so that ReadOne can refuse it; it also has no counterpart in the
  // built-in array, whose first phrase is entry 1.
  for (std::size_t index = 1; index < table.size(); ++index) {
    if (useLoadedTable && table.holdsUnreadableByte[index]) {
      // Leaving the length at 0 sends the code to ReadOne, which reports the unreadable byte;
      // padding the text here would let it through unnoticed.
      continue;
    }
    pad(256 + index,
        useLoadedTable ? std::string_view(table[index]) : BuiltInDictionary[index - 1].phrase);
  }
}

// The usual code is read without a branch on its kind: all seven bytes it may
// span are looked at at once, with bitwise rather than logical operators, since
// a branch on the kind of code would be mispredicted as often as the text
// changes kinds. Whatever is off leaves the code to `ReadOne`.
CodeReader::FastCode CodeReader::ReadFast(const unsigned char* code) const {
  // Reads up to code[6], so the caller must guarantee seven bytes even when the code turns out to
  // be four long.
  const int high = kHexValue[code[1]];
  const int low = kHexValue[code[2]];
  const int secondHigh = kHexValue[code[4]];
  const int secondLow = kHexValue[code[5]];
  const std::size_t twoBytes = code[3] == ' ';
  // A byte that is no digit makes this sum negative or otherwise wrong. The mask keeps it within 0
  // to 255, since the table is looked up below before the digits are known to be good.
  const auto first = static_cast<std::size_t>((high * 16 + low) & 0xFF);
  const auto second = static_cast<std::size_t>((secondHigh * 16 + secondLow) & 0xFF);
  // Sections 15, 16 and 17 give 0, 1 and 2. Other first bytes wrap into 0 to 3 as well, 19 giving
  // 0 again, so this only bounds the index and the range test below is still needed.
  const std::size_t section = (first - kFirstSection) & 3;
  // Picks the index without a branch: for [78] the product is 0 and the entry is 120; for [16 2A]
  // it is 22 + (256 + 256 + 42 - 22) = 554, which is 256 plus entry 298.
  const std::size_t entry = first + twoBytes * (256 + section * 256 + second - first);
  // The subtraction is unsigned, so a first byte below 15 wraps to a huge number and the one
  // comparison with 3 checks both ends of the range.
  const std::size_t twoByteFormed = static_cast<std::size_t>(code[6] == ']') &
                                    static_cast<std::size_t>((secondHigh | secondLow) >= 0) &
                                    static_cast<std::size_t>(first - kFirstSection < 3);
  const std::size_t oneByteFormed = code[3] == ']';
  // For a one-byte code the bytes from code[4] on belong to the next code; twoBytes is 0 then, so
  // their state does not count.
  const std::size_t readable = static_cast<std::size_t>(code[0] == '[') &
                               static_cast<std::size_t>((high | low) >= 0) &
                               ((twoBytes & twoByteFormed) | oneByteFormed) &
                               static_cast<std::size_t>(paddedLength_[entry] != 0);
  // Four characters for "[XX]", seven for "[XX YY]".
  return {entry, 4 + 3 * twoBytes, readable != 0};
}

std::optional<DecompressionRefusal> CodeReader::ReadInto(std::string_view codes,
                                                         std::string& text) const {
  // The text is written through a pointer into room made up front: a code of
  // seven characters gives at most sixteen, and a copy may write sixteen.
  const std::size_t kept = text.size();
  text.resize(kept + codes.size() / 7 * kPadded + 2 * kPadded);
  char* out = text.data() + kept;
  const auto* const begin = reinterpret_cast<const unsigned char*>(codes.data());
  std::size_t at = 0;
  while (at < codes.size()) {
    // ReadFast looks at seven bytes whatever the code's length, so a one-byte code at the very end
    // of the text goes to ReadOne.
    if (codes.size() - at >= 7) {
      const FastCode fast = ReadFast(begin + at);
      if (fast.readable) {
        // Copies all sixteen bytes but advances by the real length only, so the next text
        // overwrites the padding.
        std::memcpy(out, padded_[fast.entry].data(), kPadded);
        out += paddedLength_[fast.entry];
        at += fast.codeLength;
        continue;
      }
    }
    // Copies, so that the fast loop's own position and pointer stay in
    // registers.
    std::size_t slowAt = at;
    char* slowOut = out;
    auto refusal = ReadOne(codes, slowAt, text, slowOut);
    at = slowAt;
    out = slowOut;
    if (refusal) {
      // Cuts off the unused room and any padding, leaving what the codes before the refused one
      // gave.
      text.resize(static_cast<std::size_t>(out - text.data()));
      return refusal;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return std::nullopt;
}

std::optional<DecompressionRefusal> CodeReader::ReadOne(std::string_view codes, std::size_t& at,
                                                        std::string& text, char*& out) const {
  // Captures the value of `at` on entry, so the position is the code's start. A length of 0 leaves
  // the code string empty, as malformed codes require.
  const auto refuse = [codes, at](DecompressionFault fault, std::size_t length) {
    return DecompressionRefusal{fault, CharacterPosition(codes, at),
                                std::string(codes.substr(at, length))};
  };
  const std::size_t left = codes.size() - at;
  if (codes[at] != '[' || left < 4) {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  const int first = HexPair(codes, at + 1);
  if (first < 0) {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  // Decided before the section is looked at, so "[15]" is reported as a byte without a character
  // and not as half of a two-byte code.
  if (codes[at + 3] == ']') {
    const char character = kCharacterOfByte[static_cast<std::size_t>(first)];
    if (character == 0) {
      return refuse(DecompressionFault::kNoCharacter, 4);
    }
    *out++ = character;
    at += 4;
    return std::nullopt;
  }
  // The length is tested first because the bracket is looked for six bytes further on.
  if (left < 7 || codes[at + 3] != ' ' || codes[at + 6] != ']') {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  const int second = HexPair(codes, at + 4);
  if (second < 0 || first < static_cast<int>(kFirstSection) ||
      first > static_cast<int>(kFirstSection) + 2) {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  // [17 58] gives 2 * 256 + 88 = 600.
  const auto index = static_cast<std::size_t>(first - static_cast<int>(kFirstSection)) * 256 +
                     static_cast<std::size_t>(second);
  if (index == 0) {
    return refuse(DecompressionFault::kEntryZero, 7);
  }
  if (useLoadedTable_ && table_.holdsUnreadableByte[index]) {
    return refuse(DecompressionFault::kUnreadableEntry, 7);
  }
  const std::string_view phrase =
      useLoadedTable_ ? std::string_view(table_[index]) : BuiltInDictionary[index - 1].phrase;
  // A loaded entry may be longer than any code stands for; make room, with
  // the padding that the fast copies need after it.
  const auto written = static_cast<std::size_t>(out - text.data());
  if (text.size() - written < phrase.size() + 2 * kPadded) {
    text.resize(written + phrase.size() + 2 * kPadded + (codes.size() - at) / 7 * kPadded);
    // Resizing may move the buffer, so the pointer is rebuilt from the offset saved before it.
    out = text.data() + written;
  }
  out = std::copy(phrase.begin(), phrase.end(), out);
  at += 7;
  return std::nullopt;
}

std::string DecompressionMessage(const DecompressionRefusal& refusal) {
  const std::string where = " at position " + std::to_string(refusal.position);
  switch (refusal.fault) {
    // The code is left out of this message because a malformed refusal carries none.
    case DecompressionFault::kMalformedCode:
      return "Malformed code" + where +
             ": codes are written \"[XX]\", or \"[15 XX]\" to \"[17 XX]\", in hexadecimal.";
    case DecompressionFault::kNoCharacter:
      return "Code " + refusal.code + where + " stands for no character.";
    case DecompressionFault::kEntryZero:
      return "Code " + refusal.code + where + " stands for entry 0, which holds no phrase.";
    case DecompressionFault::kUnreadableEntry:
      return "Code " + refusal.code + where +
             " stands for a dictionary entry that holds a byte that reads as nothing.";
  }
  // Reached only by a fault without a case above; its message is empty.
  return {};
}

}  // namespace compressor
