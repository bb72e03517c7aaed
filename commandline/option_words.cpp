// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/option_words.h"

#include <algorithm>

namespace commandline {

// Goes through the words once, from left to right, and stops at the first one it must refuse. A
// word's part before '=' is looked up in `options`, and the option's missingValue decides whether
// it is a flag or takes a value.
std::variant<OptionWords, UsageError> ReadOptionWords(const std::vector<std::string>& words,
                                                      std::span<const KnownOption> options) {
  OptionWords read;
  bool onlyOperands = false;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (onlyOperands || word.empty() || word[0] != '-' || word == "-") {
      read.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      onlyOperands = true;
      continue;
    }
    // Without '=' find gives npos and the name is the whole word, so `name != word` below means
    // that a value was attached.
    const std::string_view name = std::string_view(word).substr(0, word.find('='));
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const KnownOption& known) { return known.name == name; });
    if (option == options.end() || (option->missingValue.empty() && name != word)) {
      return UsageError{"unknown option " + word};
    }
    if (option->missingValue.empty()) {
      read.flags.emplace(name);
    } else if (name != word) {
      read.values[std::string(name)] = word.substr(name.size() + 1);
    } else if (at + 1 == words.size()) {
      return UsageError{std::string(option->missingValue)};
    } else {
      // The next word is taken whatever it looks like: "--rom --json" makes "--json" the value.
      read.values[std::string(name)] = words[++at];
    }
  }
  return read;
}

}  // namespace commandline
