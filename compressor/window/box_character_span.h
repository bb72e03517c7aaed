// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <cstddef>

namespace compressor {

// A character's place in a text box's raw text, in UTF-16 units.
struct BoxCharacterSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};

// Where the character at `position` lies in `rawText`, the raw text of a text
// box. `position` is 1-based and counts as the compressor does: a character
// outside the Basic Multilingual Plane as one, a line break as two (carriage
// return and line feed), both of which select the break. A position past the
// end gives an empty span at the end.
BoxCharacterSpan CharacterSpanInBox(QStringView rawText, std::size_t position);

}  // namespace compressor
