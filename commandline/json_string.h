#pragma once

#include <string>
#include <string_view>

namespace commandline {

// `text` as a JSON string literal, quotes included, so that blanks at either
// end of a dictionary entry stay visible. UTF-8 passes through, malformed
// bytes become U+FFFD; control characters, quotes and backslashes are escaped.
std::string JsonString(std::string_view text);

}  // namespace commandline
