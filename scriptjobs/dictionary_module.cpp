// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/dictionary_module.h"

#include <string_view>

#include "gametext/hex_text.h"

namespace scriptjobs {
namespace {

std::string CommentSafe(std::string_view name) {
  std::string safe(name);
  for (char& character : safe) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 0x20 || code == 0x7F) {
      character = '?';
    }
  }
  return safe;
}

}  // namespace

std::string DictionaryModuleText(const gametext::DictionaryBytes& dictionary,
                                 const DictionaryModuleSource& source) {
  const std::string installed = gametext::FingerprintText(gametext::FingerprintOf(dictionary));
  const std::string program = CommentSafe(source.program);
  std::string text;
  text.reserve(1024 + 3 * dictionary.Run().size());
  text += "// The dictionary the compressed text of this project was written with, installed\n";
  text += "// into the ROM at every compile: " + std::to_string(dictionary.Run().size()) +
          " bytes, 768 entries with their terminators.\n";
  text += "// Made by " + program + "; do not edit it, make it again with " + program + ".\n";
  text += "// Image: " + CommentSafe(source.imageName) + ", dictionary " +
          gametext::FingerprintText(source.imageFingerprint) + "\n";
  if (source.proposalName) {
    text += "// Proposal: " + CommentSafe(*source.proposalName) +
            ", applied to the image's dictionary\n";
  } else {
    text += "// Proposal: none, the image's own dictionary\n";
  }
  text += std::string(kInstallsDictionaryWords) + installed + "\n";

  text += "ROM[0x" + gametext::HexText(kDictionarySnesAddress) + "] = \"[";
  bool first = true;
  for (const gametext::GameByte byte : dictionary.Run()) {
    if (!first) {
      text += ' ';
    }
    first = false;
    gametext::AppendHexByte(text, byte);
  }
  text += "]\"\n";
  return text;
}

}  // namespace scriptjobs
