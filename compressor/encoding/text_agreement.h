// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace compressor {

// Holds a text against a copy of it without keeping either: both arrive in
// pieces of their own, and each block of kBlock characters is reduced to a
// digest as it completes and compared with the other side's. The side that is
// ahead keeps one digest per block the other has not reached.
class TextAgreement {
 public:
  static constexpr std::size_t kBlock = 4096;

  void Original(std::string_view piece) { Add(original_, piece); }
  void Copy(std::string_view piece) { Add(copy_, piece); }

  // A point where both texts must be equally long: where one run of text ends
  // and the next begins, so that text cannot move across it unnoticed.
  void Cut();

  // Ends both texts. Nothing when they agree; else the 1-based position of the
  // first character of the first block where they differ.
  std::optional<std::size_t> Finish();

  void Reset();

 private:
  struct Side {
    std::string block;  // the part of the block under way
    std::size_t completeBlocks = 0;
    std::deque<std::size_t> digests;  // of blocks the other side has not matched yet

    void Clear();
  };

  void Add(Side& side, std::string_view piece);
  void Match();

  Side original_;
  Side copy_;
  std::size_t matchedBlocks_ = 0;
  std::optional<std::size_t> difference_;
};

}  // namespace compressor
