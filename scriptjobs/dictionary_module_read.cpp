// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/dictionary_module_read.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gametext/hex_text.h"
#include "scriptjobs/dictionary_module.h"

namespace scriptjobs {
namespace {

// Splits a module's text into lines that are views into the caller's text, then accepts only
// comment lines, one ROM write and blank lines, in that order. The named fingerprint is looked for
// first, since it decides whether a later failure means a broken dictionary module or just some
// other module. The bytes of the write are then decoded and fingerprinted, and a dictionary is
// returned only when both fingerprints agree.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<int> HexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  return std::nullopt;
}

// "[50 00 95 61 00]": two digits a byte, single blanks between them.
std::optional<std::vector<gametext::GameByte>> GroupBytes(std::string_view group) {
  std::vector<gametext::GameByte> bytes;
  // Each step covers two digits and the blank after them; the last byte has no blank to check. In
  // "50 00" the step at 3 has two characters left and passes, in "50 0" it has one and is refused.
  for (std::size_t at = 0; at < group.size(); at += 3) {
    if (group.size() - at < 2 || (at + 2 < group.size() && group[at + 2] != ' ')) {
      return std::nullopt;
    }
    const auto high = HexValue(group[at]);
    const auto low = HexValue(group[at + 1]);
    if (!high || !low) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<gametext::GameByte>(*high * 16 + *low));
  }
  return bytes;
}

struct Lines {
  std::vector<std::string_view> text;  // without their line ends
};

Lines LinesOf(std::string_view module) {
  // With the mark left on, the first line would not start with "//" and no comment line would be
  // seen.
  if (module.starts_with(kByteOrderMark)) {
    module.remove_prefix(kByteOrderMark.size());
  }
  Lines lines;
  while (!module.empty()) {
    const std::size_t newline = module.find('\n');
    std::string_view line = module.substr(0, newline);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    lines.text.push_back(line);
    if (newline == std::string_view::npos) {
      break;
    }
    module.remove_prefix(newline + 1);
  }
  return lines;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

DictionaryModuleRead ReadDictionaryModule(std::string_view module) {
  const Lines lines = LinesOf(module);
  std::size_t at = 0;
  std::optional<gametext::DictionaryFingerprint> named;
  // Goes on to the last comment line, so a later naming line replaces an earlier one.
  for (; at < lines.text.size() && lines.text[at].starts_with("//"); ++at) {
    const std::string_view line = lines.text[at];
    if (!line.starts_with(kInstallsDictionaryWords)) {
      continue;
    }
    named = gametext::ParseFingerprint(line.substr(kInstallsDictionaryWords.size()));
    if (!named) {
      return BrokenDictionaryModule{at + 1};
    }
  }
  if (!named) {
    return NotADictionaryModule{};
  }
  const std::string start = "ROM[0x" + gametext::HexText(kDictionarySnesAddress) + "] = \"[";
  // `at` counts from zero, so past the end it equals the number of the last line: 6 after six
  // comment lines.
  if (at == lines.text.size()) {
    return BrokenDictionaryModule{at};
  }
  const std::string_view write = lines.text[at];
  if (!write.starts_with(start) || !write.ends_with("]\"")) {
    return BrokenDictionaryModule{at + 1};
  }
  // `start` ends in "[" and the ending begins with "]", so they cannot overlap and this length
  // cannot wrap below zero.
  auto bytes = GroupBytes(write.substr(start.size(), write.size() - start.size() - 2));
  if (!bytes) {
    return BrokenDictionaryModule{at + 1};
  }
  auto run = gametext::DictionaryBytes::OfRun(std::move(*bytes));
  if (!run || gametext::FingerprintOf(*run) != *named) {
    return BrokenDictionaryModule{at + 1};
  }
  for (std::size_t rest = at + 1; rest < lines.text.size(); ++rest) {
    if (!IsBlank(lines.text[rest])) {
      return BrokenDictionaryModule{rest + 1};
    }
  }
  return InstalledDictionary{compressor::FingerprintBytes(std::move(*run))};
}

std::string BrokenDictionaryModuleWords() {
  return "The module names the dictionary it installs but does not read as the dictionary module "
         "tarvex-cli makes: it may have been edited by hand. Make it again with tarvex-cli. "
         "Nothing is written.";
}

}  // namespace scriptjobs
