// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/sentence_starts.h"

namespace scriptwindow {

// Walks the message once, raising a lower-case ASCII letter at index 0 or straight after "\r"; an
// empty message comes back as it is.
std::string WithCapitalLineStarts(std::string message) {
  for (std::size_t at = 0; at < message.size(); ++at) {
    const bool lineStart = at == 0 || message[at - 1] == '\r';
    if (lineStart && message[at] >= 'a' && message[at] <= 'z') {
      message[at] = static_cast<char>(message[at] - 'a' + 'A');
    }
  }
  return message;
}

}  // namespace scriptwindow
