#include "commandline/json_string.h"

#include <cstdio>

#include "gametext/utf8.h"

namespace commandline {

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  // Decoding first turns malformed UTF-8 into U+FFFD, so the output is
  // always valid JSON whatever bytes came in.
  for (const char32_t character : gametext::DecodeUtf8(text)) {
    switch (character) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        // U+007F is escaped too, though JSON would let it stand. Six characters and the closing
        // null fit the eight bytes of `escaped`.
        if (character < 0x20 || character == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(character));
          quoted += escaped;
        } else {
          quoted += gametext::EncodeUtf8(character);
        }
    }
  }
  return quoted + "\"";
}

}  // namespace commandline
