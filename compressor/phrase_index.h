#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gametext/compression_table.h"

namespace compressor {

inline constexpr std::size_t kLongestCandidate = 16;

// A dictionary prepared for compression: every text that has a code, with
// ties between equal entries already resolved, in a trie over the compressor's
// 84 characters. Built once per dictionary, it finds the longest match at a
// position in one walk instead of sixteen lookups.
class PhraseIndex {
 public:
  struct Match {
    std::size_t length;     // 0: nothing matches
    std::string_view code;  // "[50]" or "[15 01]"
  };

  // The built-in dictionary and the character rows.
  static const PhraseIndex& BuiltIn();

  // A dictionary read from a ROM image and the character rows. Where entries
  // are equal, the lowest index among 1 to 15, 256 to 271 and 512 to 527
  // wins, else the highest other index. Entry 0, empty entries and entries
  // longer than 16 characters never match.
  static PhraseIndex FromCompressionTable(const gametext::CompressionTable& table);

  // The code of exactly `text`, or an empty view.
  std::string_view Find(std::string_view text) const;

  // The longest prefix of `text`, at most 16 characters, that has a code.
  Match LongestMatch(std::string_view text) const {
    Match best{0, {}};
    NodeId node = 0;
    const std::size_t reach = text.size() < kLongestCandidate ? text.size() : kLongestCandidate;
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

  // Bit l - 1 is set for every length l from 2 to 16 at which a prefix of
  // `text` has a dictionary code: the pieces a two-byte code can cover.
  std::uint32_t DictionaryMatchLengths(std::string_view text) const {
    std::uint32_t lengths = 0;
    NodeId node = 0;
    const std::size_t reach = text.size() < kLongestCandidate ? text.size() : kLongestCandidate;
    for (std::size_t length = 1; length <= reach; ++length) {
      node = Child(node, text[length - 1]);
      if (node == kNoNode) {
        break;
      }
      if (nodes_[static_cast<std::size_t>(node)].codeLength == 7) {
        lengths |= std::uint32_t{1} << (length - 1);
      }
    }
    return lengths & ~std::uint32_t{1};
  }

  // The one-byte code of a character the compressor can emit, or an empty
  // view; the same for every dictionary.
  static std::string_view CharacterCode(char character);

  // A dictionary has at most 768 texts of at most 16 characters, so node
  // numbers fit in 16 bits, which keeps the trie small enough for the cache.
  using NodeId = std::int16_t;

 private:
  static constexpr std::size_t kAlphabetSize = 84;

  static constexpr NodeId kNoNode = -1;

  struct Node {
    std::array<NodeId, kAlphabetSize> children;
    std::array<char, 8> code;  // one spare byte, so a writer may copy eight at once
    std::uint8_t codeLength;
  };

  PhraseIndex();
  // Gives `text` the code unless it holds a character the compressor cannot
  // emit or is longer than a candidate can be.
  void Insert(std::string_view text, std::string_view code);
  void InsertCharacterRows();
  NodeId Child(NodeId node, char character) const {
    const std::int16_t slot = kSlotOf[static_cast<unsigned char>(character)];
    if (slot < 0) {
      return kNoNode;
    }
    return nodes_[static_cast<std::size_t>(node)].children[static_cast<std::size_t>(slot)];
  }

  // The compressor's characters numbered densely in ASCII order, -1 for others.
  static const std::array<std::int16_t, 256> kSlotOf;

  std::vector<Node> nodes_;
};

}  // namespace compressor
