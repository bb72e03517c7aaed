#include "gametext/game_charset.h"

#include <array>

namespace gametext {
namespace {

constexpr GameByte kSlashCode = 0x13;

// The game places most printable ASCII characters at their code plus 0x30.
constexpr GameByte ShiftedAscii(char32_t character) {
  return static_cast<GameByte>(character + 0x30);
}

constexpr bool IsOnShiftedRow(char32_t c) {
  return c == ' ' || c == '!' || c == '"' || c == '$' || c == '%' || (c >= '\'' && c <= ')') ||
         c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9') ||
         (c >= ':' && c <= '@') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr std::array<bool, 256> BuildReadingTable() {
  std::array<bool, 256> readable{};
  for (char32_t c = ' '; c <= '~'; ++c) {
    if (IsOnShiftedRow(c)) {
      readable[ShiftedAscii(c)] = true;
    }
  }
  // Encodable but unknown to the reader: "#" "+" "-" backslash "<" "=" ">" "?".
  for (const int unread : {0x5A, 0x5B, 0x5D, 0x5F, 0x6C, 0x6D, 0x6E, 0x6F}) {
    readable[static_cast<std::size_t>(unread)] = false;
  }
  return readable;
}

constexpr std::array<bool, 256> kReadable = BuildReadingTable();

}  // namespace

std::optional<GameByte> EncodeGameChar(char32_t character) {
  if (character == '#') {
    return GameByte{0x5A};
  }
  if (character == '\\') {
    return GameByte{0x5F};
  }
  if (character <= 0x7F && IsOnShiftedRow(character)) {
    return ShiftedAscii(character);
  }
  return std::nullopt;
}

std::optional<GameByte> CompressorCode(char32_t character) {
  if (character == '/') {
    return kSlashCode;
  }
  return EncodeGameChar(character);
}

DecodedGameChar DecodeGameChar(GameByte byte) {
  if (byte == 0x00) {
    return {DecodedKind::kTerminator, '\0'};
  }
  if (!kReadable[byte]) {
    return {DecodedKind::kNothing, '\0'};
  }
  return {DecodedKind::kCharacter, static_cast<char>(byte - 0x30)};
}

}  // namespace gametext
