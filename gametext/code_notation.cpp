#include "gametext/code_notation.h"

#include <cassert>

namespace gametext {
namespace {

constexpr GameByte kFirstSection = 0x15;
constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexPair(std::string& text, GameByte byte) {
  text += kHexDigits[byte >> 4];
  text += kHexDigits[byte & 0x0F];
}

}  // namespace

DictionaryCode CodeOfIndex(std::size_t index) {
  assert(index < kCompressionTableSize);
  return {static_cast<GameByte>(kFirstSection + index / 256), static_cast<GameByte>(index % 256)};
}

std::size_t IndexOfCode(DictionaryCode code) {
  if (code.section < kFirstSection || code.section > kFirstSection + 2) {
    return kCompressionTableSize;
  }
  return static_cast<std::size_t>(code.section - kFirstSection) * 256 + code.entry;
}

std::string ByteCodeText(GameByte byte) {
  std::string text = "[";
  AppendHexPair(text, byte);
  return text + "]";
}

std::string DictionaryCodeText(std::size_t index) {
  const DictionaryCode code = CodeOfIndex(index);
  std::string text = "[";
  AppendHexPair(text, code.section);
  text += ' ';
  AppendHexPair(text, code.entry);
  return text + "]";
}

}  // namespace gametext
