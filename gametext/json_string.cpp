/*
 * Quotes a text as a JSON string in a single pass, escaping quotes, backslashes and control
 * characters and copying other bytes unchanged.
 */
#include "gametext/json_string.h"

#include <cstdio>

namespace gametext {

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    // Unsigned, because a signed char would put UTF-8 bytes from 0x80 up below 0x20 and escape
    // them.
    const auto byte = static_cast<unsigned char>(character);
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
        if (byte < 0x20 || byte == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(byte));
          quoted += escaped;
        } else {
          quoted += character;
        }
    }
  }
  return quoted + "\"";
}

}  // namespace gametext
