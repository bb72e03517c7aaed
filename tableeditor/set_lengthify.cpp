// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/set_lengthify.h"

namespace tableeditor {

// Resizes a copy, so `InText` keeps its bytes, and that one call does both the cutting and the
// padding.
gametext::GameText SetLengthify(const gametext::GameText& InText, std::size_t Length,
                                gametext::GameByte Character) {
  gametext::GameText result = InText;
  result.resize(Length, Character);
  return result;
}

}  // namespace tableeditor
