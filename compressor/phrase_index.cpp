/*
 * Maps phrases to their code texts with a trie, so a lookup takes one step per character however
 * many entries there are. Nodes live in one vector and name their children by position, through a
 * slot number for each encodable character. Both builders insert the dictionary phrases first and
 * the single characters after them, and Find then walks the finished trie.
 */
#include "compressor/phrase_index.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <string>

#include "compressor/built_in_dictionary.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

// Slots run from 0 in ASCII order without gaps; -1 marks a character without a code, which
// includes all values from 128 up. A character set with another count than 84 trips the assert in
// debug builds.
std::array<std::int16_t, 256> NumberTheAlphabet() {
  std::array<std::int16_t, 256> slotOf;
  slotOf.fill(-1);
  std::int16_t next = 0;
  for (int c = 0; c < 128; ++c) {
    if (gametext::CompressorCode(static_cast<char32_t>(c))) {
      slotOf[static_cast<std::size_t>(c)] = next++;
    }
  }
  assert(next == 84);
  return slotOf;
}

// Four characters per byte, "[XX]", for the characters that have one.
const std::array<std::array<char, 8>, 256> kCharacterCodes = [] {
  // Zero-filled, so a first char of 0 tells CharacterCode that there is no code.
  std::array<std::array<char, 8>, 256> codes{};
  for (char32_t c = 0; c < 128; ++c) {
    if (const auto byte = gametext::CompressorCode(c)) {
      const std::string text = gametext::ByteCodeText(*byte);
      std::copy(text.begin(), text.end(), codes[c].begin());
    }
  }
  return codes;
}();

// True for the first 16 indexes of each block of 256: 0 to 15, 256 to 271, 512 to 527.
// CompareTable applies the same test, and the two must agree for both to pick the same code.
bool IsEarlyIndex(std::size_t index) {
  return index % 256 < 16;
}

}  // namespace

// At namespace scope rather than function-local: the hot loops ask for a slot
// per character and should not pay for a guard.
const std::array<std::int16_t, 256> PhraseIndex::kSlotOf = NumberTheAlphabet();

std::string_view PhraseIndex::CharacterCode(char character) {
  const auto& code = kCharacterCodes[static_cast<unsigned char>(character)];
  return code[0] == 0 ? std::string_view() : std::string_view(code.data(), 4);
}

PhraseIndex::PhraseIndex() {
  Node root{};
  root.children.fill(kNoNode);
  nodes_.push_back(root);
}

// A text that is empty, too long or holds a character without a slot is dropped silently.
// Inserting a text again replaces its code, so callers settle duplicates beforehand or rely on the
// last one winning.
void PhraseIndex::Insert(std::string_view text, std::string_view code) {
  assert(code.size() == 4 || code.size() == 7);
  if (text.empty() || text.size() > kLongestCandidate ||
      std::any_of(text.begin(), text.end(),
                  [](char c) { return kSlotOf[static_cast<unsigned char>(c)] < 0; })) {
    return;
  }
  std::size_t node = 0;
  for (const char character : text) {
    const auto slot = static_cast<std::size_t>(kSlotOf[static_cast<unsigned char>(character)]);
    if (nodes_[node].children[slot] == kNoNode) {
      Node child{};
      child.children.fill(kNoNode);
      nodes_.push_back(child);
      // The parent is looked up again by position because push_back may have moved the nodes; a
      // reference taken before it would dangle.
      nodes_[node].children[slot] = static_cast<NodeId>(nodes_.size() - 1);
    }
    node = static_cast<std::size_t>(nodes_[node].children[slot]);
  }
  std::copy(code.begin(), code.end(), nodes_[node].code.begin());
  nodes_[node].codeLength = static_cast<std::uint8_t>(code.size());
}

// Has to run after the phrases: the Find test leaves a one-character phrase its dictionary code,
// and only the remaining characters get their byte code.
void PhraseIndex::InsertCharacterRows() {
  for (int c = 0; c < 128; ++c) {
    const char character = static_cast<char>(c);
    const std::string_view text(&character, 1);
    if (!CharacterCode(character).empty() && Find(text).empty()) {
      Insert(text, CharacterCode(character));
    }
  }
}

const PhraseIndex& PhraseIndex::BuiltIn() {
  static const PhraseIndex index = [] {
    PhraseIndex built;
    for (std::size_t row = 0; row < BuiltInDictionary.size(); ++row) {
      built.Insert(BuiltInDictionary[row].phrase, gametext::DictionaryCodeText(row + 1));
    }
    built.InsertCharacterRows();
    return built;
  }();
  return index;
}

PhraseIndex PhraseIndex::FromCompressionTable(const gametext::CompressionTable& table) {
  // The winner among equal entries: the first early index met, else the last
  // late one.
  std::map<std::string_view, std::size_t> winners;
  // Starts at 1 because entry 0 never gets a dictionary code. With equal texts at 40, 260 and 600,
  // 260 replaces 40 and then stays, being early. The keys are views into the table, which outlives
  // the map.
  for (std::size_t index = 1; index < table.size(); ++index) {
    const std::string& text = table[index];
    const auto [found, inserted] = winners.try_emplace(text, index);
    if (!inserted && !IsEarlyIndex(found->second)) {
      found->second = index;
    }
  }
  PhraseIndex built;
  for (const auto& [text, index] : winners) {
    built.Insert(text, gametext::DictionaryCodeText(index));
  }
  built.InsertCharacterRows();
  return built;
}

std::string_view PhraseIndex::Find(std::string_view text) const {
  if (text.empty() || text.size() > kLongestCandidate) {
    return {};
  }
  NodeId node = 0;
  for (const char character : text) {
    node = Child(node, character);
    if (node == kNoNode) {
      return {};
    }
  }
  // A node that is only a prefix has codeLength 0, so it gives an empty view just like a miss. The
  // view points into this index and lasts only while its nodes stay in place.
  const Node& found = nodes_[static_cast<std::size_t>(node)];
  return {found.code.data(), found.codeLength};
}

}  // namespace compressor
