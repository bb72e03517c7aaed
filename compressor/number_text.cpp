/*
 * Puts a space where a minus would stand: 5 gives " 5".
 */
#include "compressor/number_text.h"

namespace compressor {

std::string NumberText(std::int64_t number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

}  // namespace compressor
