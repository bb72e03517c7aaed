#include "compressor/window/visible_text.h"

#include "gametext/utf8.h"

namespace compressor {
namespace {

constexpr char32_t kFirstControlPicture = 0x2400;  // "␀"
constexpr char32_t kDeletePicture = 0x2421;        // "␡"

char32_t Visible(char32_t character) {
  if (character < 0x20) {
    return kFirstControlPicture + character;
  }
  if (character == 0x7F) {
    return kDeletePicture;
  }
  if ((character >= 0x80 && character < 0xA0) || character == 0x2028 || character == 0x2029) {
    return gametext::kReplacementCharacter;
  }
  return character;
}

std::string VisibleCharacters(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (const char32_t character : characters) {
    text += gametext::EncodeUtf8(Visible(character));
  }
  return text;
}

}  // namespace

std::string VisibleBytes(std::string_view bytes) {
  std::u32string characters;
  characters.reserve(bytes.size());
  for (const char byte : bytes) {
    characters.push_back(static_cast<unsigned char>(byte));
  }
  return VisibleCharacters(characters);
}

std::string VisiblePath(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return VisibleCharacters(gametext::DecodeUtf8(
      std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
}

}  // namespace compressor
