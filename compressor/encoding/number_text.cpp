// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/number_text.h"

namespace compressor {

// Adds the blank from zero upwards, since std::to_string writes the minus sign of a negative
// number itself.
std::string NumberText(std::int64_t number) {
  std::string text = number < 0 ? "" : " ";
  text += std::to_string(number);
  return text;
}

}  // namespace compressor
