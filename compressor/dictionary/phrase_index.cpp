// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/phrase_index.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>
#include <string>

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {
namespace {

std::array<std::int16_t, 256> NumberTheAlphabet() {
  std::array<std::int16_t, 256> slotOf;
  slotOf.fill(-1);
  std::int16_t next = 0;
  for (int c = 0; c < 128; ++c) {
    if (gametext::CompressorCode(static_cast<char32_t>(c))) {
      slotOf[static_cast<std::size_t>(c)] = next++;
    }
  }
  assert(next == 84);  // every character with a compressor code
  return slotOf;
}

// Four characters per byte, "[XX]", for the characters that have one.
const std::array<std::array<char, gametext::kCodeSlotSize>, 256> kCharacterCodes = [] {
  std::array<std::array<char, gametext::kCodeSlotSize>, 256> codes{};
  for (char32_t c = 0; c < 128; ++c) {
    if (const auto byte = gametext::CompressorCode(c)) {
      const std::string text = gametext::ByteCodeText(*byte);
      std::copy(text.begin(), text.end(), codes[c].begin());
    }
  }
  return codes;
}();

bool IsEarlyIndex(std::size_t index) {
  return index % 256 < 16;
}

}  // namespace

// At namespace scope rather than function-local: the hot loops ask for a slot
// per character and should not pay for a guard.
const std::array<std::int16_t, 256> PhraseIndex::kSlotOf = NumberTheAlphabet();

// The trie while it is filled: a node per prefix with a child per slot.
class PhraseIndex::Builder {
 public:
  struct Node {
    std::array<std::int16_t, kAlphabetSize> children;  // 768 texts of 16 characters fit
    std::array<char, gametext::kCodeSlotSize> code{};
    std::uint32_t codeLength = 0;
    std::uint16_t entry = 0;  // of a two-byte code
    Node() { children.fill(-1); }
  };

  // `characters`: at most how many characters will be inserted.
  explicit Builder(std::size_t characters) : nodes_(1) { nodes_.reserve(characters + 1); }

  // Gives `text` the code unless it holds a character the compressor cannot
  // emit or is longer than a candidate can be.
  void Insert(std::string_view text, std::string_view code, std::uint16_t entry = 0) {
    assert(code.size() == gametext::kByteCodeLength ||
           code.size() == gametext::kDictionaryCodeLength);
    if (text.empty() || text.size() > kLongestCandidate ||
        std::any_of(text.begin(), text.end(),
                    [](char c) { return kSlotOf[static_cast<unsigned char>(c)] < 0; })) {
      return;
    }
    std::size_t node = 0;
    for (const char character : text) {
      const auto slot = static_cast<std::size_t>(kSlotOf[static_cast<unsigned char>(character)]);
      if (nodes_[node].children[slot] < 0) {
        nodes_[node].children[slot] = static_cast<std::int16_t>(nodes_.size());
        nodes_.emplace_back();
      }
      node = static_cast<std::size_t>(nodes_[node].children[slot]);
    }
    std::copy(code.begin(), code.end(), nodes_[node].code.begin());
    nodes_[node].codeLength = static_cast<std::uint32_t>(code.size());
    nodes_[node].entry = entry;
  }

  // Gives each character without a code of its own its one-byte code.
  void InsertCharacterRows() {
    for (int c = 0; c < 128; ++c) {
      const char character = static_cast<char>(c);
      const std::int16_t slot = kSlotOf[static_cast<unsigned char>(character)];
      if (slot < 0) {
        continue;
      }
      const std::int16_t child = nodes_[0].children[static_cast<std::size_t>(slot)];
      if (child < 0 || nodes_[static_cast<std::size_t>(child)].codeLength == 0) {
        Insert(std::string_view(&character, 1), CharacterCode(character));
      }
    }
  }

  const std::vector<Node>& Nodes() const { return nodes_; }

 private:
  std::vector<Node> nodes_;
};

PhraseIndex::PhraseIndex(const Builder& builder) {
  const auto& nodes = builder.Nodes();
  // Places every node breadth first; each node's children go to the first
  // base at which all their places are free.
  std::vector<State> states(1, State{0, -1, 0});
  std::vector<std::array<char, gametext::kCodeSlotSize>> codes(1);
  std::vector<std::uint16_t> entries(1, 0);
  std::vector<char> taken(1, true);
  const auto grow = [&](std::size_t size) {
    if (states.size() < size) {
      states.resize(size, State{0, -1, 0});
      codes.resize(size);
      entries.resize(size, 0);
      taken.resize(size, false);
    }
  };
  std::deque<std::pair<std::size_t, std::size_t>> queue{{0, 0}};  // node, its place
  std::size_t firstFree = 1;
  std::size_t highest = 0;  // the highest place taken: any base past it fits
  std::vector<std::size_t> slots;
  while (!queue.empty()) {
    const auto [node, place] = queue.front();
    queue.pop_front();
    states[place].codeLength = nodes[node].codeLength;
    codes[place] = nodes[node].code;
    entries[place] = nodes[node].entry;
    slots.clear();
    for (std::size_t slot = 0; slot < kAlphabetSize; ++slot) {
      if (nodes[node].children[slot] >= 0) {
        slots.push_back(slot);
      }
    }
    if (slots.empty()) {
      continue;
    }
    grow(highest + 2 * kAlphabetSize + 2);
    while (taken[firstFree]) {
      ++firstFree;
    }
    std::size_t base = firstFree > slots.front() ? firstFree - slots.front() : 1;
    for (;; ++base) {
      bool fits = true;
      for (const std::size_t slot : slots) {
        if (taken[base + slot]) {
          fits = false;
          break;
        }
      }
      if (fits) {
        break;
      }
    }
    states[place].base = static_cast<std::int32_t>(base);
    for (const std::size_t slot : slots) {
      taken[base + slot] = true;
      states[base + slot].parent = static_cast<std::int32_t>(place);
      queue.emplace_back(static_cast<std::size_t>(nodes[node].children[slot]), base + slot);
    }
    highest = std::max(highest, base + slots.back());
  }
  // Every state, a leaf with base 0 included, may look kAlphabetSize places on.
  grow(states.size() + kAlphabetSize);
  states_ = std::move(states);
  codes_ = std::move(codes);
  entries_ = std::move(entries);
  pairStates_.assign(kAlphabetSize * kAlphabetSize, -1);
  const auto nextBySlot = [this](std::int32_t state, std::size_t slot) {
    const auto next =
        static_cast<std::size_t>(states_[static_cast<std::size_t>(state)].base) + slot;
    return states_[next].parent == state ? static_cast<std::int32_t>(next) : -1;
  };
  for (std::size_t first = 0; first < kAlphabetSize; ++first) {
    const std::int32_t afterFirst = nextBySlot(0, first);
    for (std::size_t second = 0; afterFirst >= 0 && second < kAlphabetSize; ++second) {
      pairStates_[first * kAlphabetSize + second] = nextBySlot(afterFirst, second);
    }
  }
}

std::string_view PhraseIndex::CharacterCode(char character) {
  const auto& code = kCharacterCodes[static_cast<unsigned char>(character)];
  return code[0] == 0 ? std::string_view()
                      : std::string_view(code.data(), gametext::kByteCodeLength);
}

PhraseIndex PhraseIndex::FromCompressionTable(const gametext::CompressionTable& table) {
  // The winner among equal entries: the first early index met, else the last
  // late one.
  std::map<std::string_view, std::size_t> winners;
  for (std::size_t index = 1; index < table.size(); ++index) {
    // The game shows more than such an entry's text; its code would stand for
    // other text than the one it replaced.
    if (table.holdsUnreadableByte[index]) {
      continue;
    }
    const std::string& text = table[index];
    const auto [found, inserted] = winners.try_emplace(text, index);
    if (!inserted && !IsEarlyIndex(found->second)) {
      found->second = index;
    }
  }
  std::size_t characters = kAlphabetSize;
  for (const auto& [text, index] : winners) {
    characters += std::min(text.size(), kLongestCandidate);
  }
  Builder builder(characters);
  for (const auto& [text, index] : winners) {
    builder.Insert(text, gametext::DictionaryCodeText(index), static_cast<std::uint16_t>(index));
  }
  builder.InsertCharacterRows();
  return PhraseIndex(builder);
}

std::string_view PhraseIndex::Find(std::string_view text) const {
  if (text.empty() || text.size() > kLongestCandidate) {
    return {};
  }
  std::int32_t state = 0;
  for (const char character : text) {
    state = Next(state, character);
    if (state < 0) {
      return {};
    }
  }
  const auto at = static_cast<std::size_t>(state);
  return {codes_[at].data(), states_[at].codeLength};
}

}  // namespace compressor
