// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_codes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

constexpr std::size_t kFirstSection = gametext::kFirstSectionByte;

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

DecompressionOutcome DecompressCodes(std::string_view codes, const Dictionary& dictionary) {
  std::string text;
  text.reserve(codes.size());
  if (auto refusal = CodeReader(dictionary).ReadInto(codes, text)) {
    return *std::move(refusal);
  }
  return text;
}

CodeReader::CodeReader(const Dictionary& dictionary)
    : padded_(kFastEntries),
      paddedLength_(kFastEntries, 0),
      table_(dictionary.Table()),
      unknown_(dictionary.Unknown()) {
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
  for (std::size_t index = 1; index < table_.size(); ++index) {
    if (!table_.holdsUnreadableByte[index]) {
      pad(256 + index, table_[index]);
    }
  }
}

// The usual code is read without a branch on its kind: all seven bytes it may
// span are looked at at once, with bitwise rather than logical operators, since
// a branch on the kind of code would be mispredicted as often as the text
// changes kinds. Whatever is off leaves the code to `ReadOne`.
CodeReader::FastCode CodeReader::ReadFast(const unsigned char* code) const {
  const int high = gametext::kHexDigitValue[code[1]];
  const int low = gametext::kHexDigitValue[code[2]];
  const int secondHigh = gametext::kHexDigitValue[code[4]];
  const int secondLow = gametext::kHexDigitValue[code[5]];
  const std::size_t twoBytes = code[gametext::kByteCodeLength - 1] == ' ';
  const auto first = static_cast<std::size_t>((high * 16 + low) & 0xFF);
  const auto second = static_cast<std::size_t>((secondHigh * 16 + secondLow) & 0xFF);
  const std::size_t section = (first - kFirstSection) & 3;
  const std::size_t entry = first + twoBytes * (256 + section * 256 + second - first);
  const std::size_t twoByteFormed =
      static_cast<std::size_t>(code[gametext::kDictionaryCodeLength - 1] == ']') &
      static_cast<std::size_t>((secondHigh | secondLow) >= 0) &
      static_cast<std::size_t>(first - kFirstSection < gametext::kSectionCount);
  const std::size_t oneByteFormed = code[gametext::kByteCodeLength - 1] == ']';
  const std::size_t readable = static_cast<std::size_t>(code[0] == '[') &
                               static_cast<std::size_t>((high | low) >= 0) &
                               ((twoBytes & twoByteFormed) | oneByteFormed) &
                               static_cast<std::size_t>(paddedLength_[entry] != 0);
  return {entry,
          gametext::kByteCodeLength +
              (gametext::kDictionaryCodeLength - gametext::kByteCodeLength) * twoBytes,
          readable != 0};
}

std::optional<DecompressionRefusal> CodeReader::ReadInto(std::string_view codes,
                                                         std::string& text) const {
  // The text is written through a pointer into room made up front: a code of
  // seven characters gives at most sixteen, and a copy may write sixteen.
  const std::size_t kept = text.size();
  text.resize(kept + codes.size() / gametext::kDictionaryCodeLength * kPadded + 2 * kPadded);
  char* out = text.data() + kept;
  const auto* const begin = reinterpret_cast<const unsigned char*>(codes.data());
  std::size_t at = 0;
  while (at < codes.size()) {
    if (codes.size() - at >= gametext::kDictionaryCodeLength) {
      const FastCode fast = ReadFast(begin + at);
      if (fast.readable) {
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
      text.resize(static_cast<std::size_t>(out - text.data()));
      return refusal;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return std::nullopt;
}

std::optional<DecompressionRefusal> CodeReader::ReadOne(std::string_view codes, std::size_t& at,
                                                        std::string& text, char*& out) const {
  const auto refuse = [codes, at](DecompressionFault fault, std::size_t length) {
    return DecompressionRefusal{fault, CharacterPosition(codes, at),
                                std::string(codes.substr(at, length))};
  };
  const std::optional<gametext::NotationCode> code = gametext::ReadCode(codes.substr(at));
  if (!code) {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  if (!code->IsDictionaryCode()) {
    const char character = kCharacterOfByte[code->first];
    if (character == 0) {
      return refuse(DecompressionFault::kNoCharacter, code->length);
    }
    *out++ = character;
    at += code->length;
    return std::nullopt;
  }
  const std::size_t index = gametext::IndexOfCode({code->first, code->second});
  if (index == gametext::kCompressionTableSize) {
    return refuse(DecompressionFault::kMalformedCode, 0);
  }
  if (index == 0) {
    return refuse(DecompressionFault::kEntryZero, code->length);
  }
  if (unknown_[index]) {
    return refuse(DecompressionFault::kUnknownEntry, code->length);
  }
  if (table_.holdsUnreadableByte[index]) {
    return refuse(DecompressionFault::kUnreadableEntry, code->length);
  }
  const std::string_view phrase = table_[index];
  // A loaded entry may be longer than any code stands for; make room, with
  // the padding that the fast copies need after it.
  const auto written = static_cast<std::size_t>(out - text.data());
  if (text.size() - written < phrase.size() + 2 * kPadded) {
    text.resize(written + phrase.size() + 2 * kPadded +
                (codes.size() - at) / gametext::kDictionaryCodeLength * kPadded);
    out = text.data() + written;
  }
  out = std::copy(phrase.begin(), phrase.end(), out);
  at += code->length;
  return std::nullopt;
}

std::string DecompressionMessage(const DecompressionRefusal& refusal,
                                 std::string_view dictionaryName) {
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
    case DecompressionFault::kUnknownEntry:
      return "Code " + refusal.code + where + " stands for a dictionary entry that " +
             std::string(dictionaryName) + " gives no text for.";
  }
  return {};
}

}  // namespace compressor
