// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gametext/code_notation.h"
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
    std::string_view code;  // "[50]" or "[15 01]"; readable for eight bytes
  };

  // A dictionary read from a ROM image and the character rows. Where entries
  // are equal, the lowest index among 1 to 15, 256 to 271 and 512 to 527
  // wins, else the highest other index. Entry 0, empty entries, entries
  // longer than 16 characters and entries that held a byte outside the reading
  // table never match.
  static PhraseIndex FromCompressionTable(const gametext::CompressionTable& table);

  // The code of exactly `text`, or an empty view.
  std::string_view Find(std::string_view text) const;

  // The longest prefix of `text`, at most 16 characters, that has a code.
  Match LongestMatch(std::string_view text) const {
    Match best{0, {}};
    const std::size_t reach = text.size() < kLongestCandidate ? text.size() : kLongestCandidate;
    if (reach == 0) {
      return best;
    }
    const std::int16_t first = kSlotOf[static_cast<unsigned char>(text[0])];
    if (first < 0) {
      return best;
    }
    // Every character of the alphabet has a code of its own at the root.
    const auto afterFirst = static_cast<std::size_t>(states_[0].base + first);
    best = {1, {codes_[afterFirst].data(), states_[afterFirst].codeLength}};
    if (reach == 1) {
      return best;
    }
    const std::int16_t second = kSlotOf[static_cast<unsigned char>(text[1])];
    std::int32_t state = second < 0 ? -1
                                    : pairStates_[static_cast<std::size_t>(first) * kAlphabetSize +
                                                  static_cast<std::size_t>(second)];
    for (std::size_t length = 2; state >= 0;) {
      const std::uint32_t codeLength = states_[static_cast<std::size_t>(state)].codeLength;
      if (codeLength != 0) {
        best = {length, {codes_[static_cast<std::size_t>(state)].data(), codeLength}};
      }
      if (length == reach) {
        break;
      }
      state = Next(state, text[length]);
      ++length;
    }
    return best;
  }

  // Calls visit(length, hasDictionaryCode) for each length from 2 to 16 at
  // which a prefix of `text` begins some text of the dictionary: the pieces a
  // two-byte code may cover. Inline, so that the caller's work joins the walk.
  template <typename Visit>
  void VisitPrefixes(std::string_view text, Visit visit) const {
    const std::size_t reach = text.size() < kLongestCandidate ? text.size() : kLongestCandidate;
    if (reach < 2) {
      return;
    }
    // Every position is asked, so the first two steps are one look-up.
    const std::int16_t first = kSlotOf[static_cast<unsigned char>(text[0])];
    const std::int16_t second = kSlotOf[static_cast<unsigned char>(text[1])];
    if (first < 0 || second < 0) {
      return;
    }
    std::int32_t state = pairStates_[static_cast<std::size_t>(first) * kAlphabetSize +
                                     static_cast<std::size_t>(second)];
    for (std::size_t length = 2; state >= 0; state = Next(state, text[length]), ++length) {
      visit(length,
            states_[static_cast<std::size_t>(state)].codeLength == gametext::kDictionaryCodeLength);
      if (length == reach) {
        break;
      }
    }
  }

  // The entry of a two-byte code that this index gave out (LongestMatch,
  // Find), known from where the code is kept rather than read from its text.
  std::uint16_t EntryOfCode(std::string_view code) const {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(code.data()) -
                                  reinterpret_cast<std::uintptr_t>(codes_.data());
    return entries_[offset / sizeof(codes_[0])];
  }

  // The one-byte code of a character the compressor can emit, or an empty
  // view; the same for every dictionary. Readable for eight bytes.
  static std::string_view CharacterCode(char character);

 private:
  class Builder;

  // The trie in double-array form, which keeps a whole dictionary within a
  // few dozen kilobytes: the state reached from `s` by the character in slot
  // k is base(s) + k, provided that state names `s` as its parent.
  struct State {
    std::int32_t base;
    std::int32_t parent;  // -1: a free place, or the root
    std::uint32_t codeLength;
  };

  explicit PhraseIndex(const Builder& builder);

  // The state after `character`, or -1. The same for every dictionary.
  std::int32_t Next(std::int32_t state, char character) const {
    const std::int16_t slot = kSlotOf[static_cast<unsigned char>(character)];
    if (slot < 0) {
      return -1;
    }
    const std::int32_t next = states_[static_cast<std::size_t>(state)].base + slot;
    return states_[static_cast<std::size_t>(next)].parent == state ? next : -1;
  }

  static constexpr std::size_t kAlphabetSize = 84;

  // The compressor's characters numbered densely in ASCII order, -1 for others.
  static const std::array<std::int16_t, 256> kSlotOf;

  std::vector<State> states_;
  std::vector<std::array<char, gametext::kCodeSlotSize>>
      codes_;                             // padded, so a writer may copy eight bytes at once
  std::vector<std::uint16_t> entries_;    // the entry of each state's two-byte code
  std::vector<std::int32_t> pairStates_;  // the state after two characters, by their slots
};

}  // namespace compressor
