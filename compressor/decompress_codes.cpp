#include "compressor/decompress_codes.h"

#include <array>
#include <cstdint>

#include "compressor/built_in_dictionary.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

constexpr std::int8_t kNotHex = -1;
constexpr int kFirstSection = 0x15;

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
  for (char32_t c = 0; c < 0x80; ++c) {
    if (const auto byte = gametext::CompressorCode(c)) {
      character[*byte] = static_cast<char>(c);
    }
  }
  return character;
}();

// Two hexadecimal digits at `at`, or -1.
int HexPair(std::string_view codes, std::size_t at) {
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
  if (auto refusal = DecompressCodesInto(codes, table, loaded, text)) {
    return *std::move(refusal);
  }
  return text;
}

std::optional<DecompressionRefusal> DecompressCodesInto(std::string_view codes,
                                                        const gametext::CompressionTable& table,
                                                        bool loaded, std::string& text) {
  const auto refuse = [codes](DecompressionFault fault, std::size_t start, std::size_t length) {
    return DecompressionRefusal{fault, CharacterPosition(codes, start),
                                std::string(codes.substr(start, length))};
  };

  // The text is written through a pointer into room made up front: a code of
  // seven characters gives at most sixteen.
  const std::size_t kept = text.size();
  text.resize(kept + codes.size() / 7 * 16 + 16);
  char* out = text.data() + kept;
  const auto finish = [&] { text.resize(static_cast<std::size_t>(out - text.data())); };

  std::size_t at = 0;
  while (at < codes.size()) {
    const std::size_t left = codes.size() - at;
    if (codes[at] != '[' || left < 4) {
      finish();
      return refuse(DecompressionFault::kMalformedCode, at, 0);
    }
    const int first = HexPair(codes, at + 1);
    if (first < 0) {
      finish();
      return refuse(DecompressionFault::kMalformedCode, at, 0);
    }
    if (codes[at + 3] == ']') {
      const char character = kCharacterOfByte[static_cast<std::size_t>(first)];
      if (character == 0) {
        finish();
        return refuse(DecompressionFault::kNoCharacter, at, 4);
      }
      *out++ = character;
      at += 4;
      continue;
    }
    if (left < 7 || codes[at + 3] != ' ' || codes[at + 6] != ']') {
      finish();
      return refuse(DecompressionFault::kMalformedCode, at, 0);
    }
    const int second = HexPair(codes, at + 4);
    if (second < 0 || first < kFirstSection || first > kFirstSection + 2) {
      finish();
      return refuse(DecompressionFault::kMalformedCode, at, 0);
    }
    const auto index = static_cast<std::size_t>((first - kFirstSection) * 256 + second);
    if (index == 0) {
      finish();
      return refuse(DecompressionFault::kEntryZero, at, 7);
    }
    if (loaded && table.holdsUnreadableByte[index]) {
      finish();
      return refuse(DecompressionFault::kUnreadableEntry, at, 7);
    }
    const std::string_view phrase =
        loaded ? std::string_view(table[index]) : BuiltInDictionary[index - 1].phrase;
    // A loaded entry may be longer than any code stands for; make room.
    if (phrase.size() > 16) {
      const auto written = static_cast<std::size_t>(out - text.data());
      text.resize(text.size() + phrase.size());
      out = text.data() + written;
    }
    out = std::copy(phrase.begin(), phrase.end(), out);
    at += 7;
  }
  finish();
  return std::nullopt;
}

std::string DecompressionMessage(const DecompressionRefusal& refusal) {
  const std::string where = " at position " + std::to_string(refusal.position);
  switch (refusal.fault) {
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
  return {};
}

}  // namespace compressor
