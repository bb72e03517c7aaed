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

constexpr PhraseIndex::NodeId kNoNode = -1;

// The compressor's characters numbered densely, in ASCII order.
struct Alphabet {
  std::array<std::int16_t, 256> slotOf{};
  std::array<char, 84> characterAt{};

  Alphabet() {
    slotOf.fill(-1);
    std::int16_t next = 0;
    for (int c = 0; c < 128; ++c) {
      if (gametext::CompressorCode(static_cast<char32_t>(c))) {
        characterAt[static_cast<std::size_t>(next)] = static_cast<char>(c);
        slotOf[static_cast<std::size_t>(c)] = next++;
      }
    }
    assert(next == 84);
  }
};

// At namespace scope rather than function-local: the hot loop of a
// compression asks for a slot per character and should not pay for a guard.
const Alphabet kAlphabet;

std::int16_t SlotOf(char character) {
  return kAlphabet.slotOf[static_cast<unsigned char>(character)];
}

bool IsEarlyIndex(std::size_t index) {
  return index % 256 < 16;
}

}  // namespace

PhraseIndex::PhraseIndex() {
  Node root{};
  root.children.fill(kNoNode);
  nodes_.push_back(root);
}

PhraseIndex::NodeId PhraseIndex::Child(NodeId node, char character) const {
  const std::int16_t slot = SlotOf(character);
  if (slot < 0) {
    return kNoNode;
  }
  return nodes_[static_cast<std::size_t>(node)].children[static_cast<std::size_t>(slot)];
}

void PhraseIndex::Insert(std::string_view text, std::string_view code) {
  assert(code.size() == 4 || code.size() == 7);
  if (text.empty() || text.size() > kLongestCandidate ||
      std::any_of(text.begin(), text.end(), [](char c) { return SlotOf(c) < 0; })) {
    return;
  }
  std::size_t node = 0;
  for (const char character : text) {
    const auto slot = static_cast<std::size_t>(SlotOf(character));
    if (nodes_[node].children[slot] == kNoNode) {
      Node child{};
      child.children.fill(kNoNode);
      nodes_.push_back(child);
      nodes_[node].children[slot] = static_cast<NodeId>(nodes_.size() - 1);
    }
    node = static_cast<std::size_t>(nodes_[node].children[slot]);
  }
  std::copy(code.begin(), code.end(), nodes_[node].code.begin());
  nodes_[node].codeLength = static_cast<std::uint8_t>(code.size());
}

void PhraseIndex::InsertCharacterRows() {
  for (const char character : kAlphabet.characterAt) {
    const std::string_view text(&character, 1);
    if (Find(text).empty()) {
      Insert(text, gametext::ByteCodeText(
                       *gametext::CompressorCode(static_cast<unsigned char>(character))));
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
  const Node& found = nodes_[static_cast<std::size_t>(node)];
  return {found.code.data(), found.codeLength};
}

PhraseIndex::Match PhraseIndex::LongestMatch(std::string_view text) const {
  Match best{0, {}};
  NodeId node = 0;
  const std::size_t reach = std::min(text.size(), kLongestCandidate);
  for (std::size_t length = 1; length <= reach; ++length) {
    node = Child(node, text[length - 1]);
    if (node == kNoNode) {
      break;
    }
    const Node& reached = nodes_[static_cast<std::size_t>(node)];
    if (reached.codeLength != 0) {
      best = {length, {reached.code.data(), reached.codeLength}};
    }
  }
  return best;
}

}  // namespace compressor
