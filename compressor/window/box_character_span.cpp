// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/box_character_span.h"

#include <QChar>

namespace compressor {

// Walks the raw text a character at a time, keeping the compressor's count beside the UTF-16
// offset, and stops once the count reaches `position`: with "ab", a break and "cd", positions 3
// and 4 both give {2, 1}.
BoxCharacterSpan CharacterSpanInBox(QStringView rawText, std::size_t position) {
  std::size_t counted = 0;
  qsizetype unit = 0;
  while (unit < rawText.size()) {
    const QChar first = rawText[unit];
    const bool pair =
        first.isHighSurrogate() && unit + 1 < rawText.size() && rawText[unit + 1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    const std::size_t characters = first == QChar(QChar::ParagraphSeparator) ? 2 : 1;
    if (position <= counted + characters) {
      return {unit, length};
    }
    counted += characters;
    unit += length;
  }
  return {rawText.size(), 0};
}

}  // namespace compressor
