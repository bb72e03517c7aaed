// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace compressor {

enum class EntriesKept : std::uint8_t { kNone, kDictionaryCodes, kEveryCode };

// Stands for a one-byte code among the entries kept with kEveryCode: no entry
// has this index.
inline constexpr std::uint16_t kCharacterCode = 0xFFFF;

// What an encoder has settled: its codes, and the text they stand for, each
// appended in step. Whoever reads the codes back holds them against this
// text, so nobody has to keep the part of the text that the encoder is still
// weighing.
struct Settled {
  std::string codes;
  std::string text;
  // With `keepEntries`, the entry of each two-byte code among `codes`, in
  // step with them: whoever counts the entries used takes them from here
  // instead of reading the codes back. With kEveryCode, each one-byte code
  // among them is there too, as kCharacterCode, so that whoever writes the
  // codes in a form of its own knows where each entry stands.
  EntriesKept keepEntries = EntriesKept::kNone;
  std::vector<std::uint16_t> entries;
};

// Turns text that arrives in pieces into codes. A code is written once no text
// still to come can change it, so what is written never depends on how the
// text was cut into pieces.
class Encoder {
 public:
  Encoder() = default;
  virtual ~Encoder() = default;
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Starts a new text.
  virtual void Reset() = 0;

  // Takes the next piece of the text, which must hold only characters with
  // compressor codes, and appends what is settled to `out`.
  virtual void Feed(std::string_view piece, Settled& out) = 0;

  // Ends the text and appends the rest of its codes.
  virtual void Finish(Settled& out) = 0;

  // Feed and Finish of the text's last piece; an encoder that can settle a
  // piece it knows to be the last in one pass does so.
  virtual void FeedLast(std::string_view piece, Settled& out) {
    Feed(piece, out);
    Finish(out);
  }

  // The bytes of the codes written since the last Reset.
  virtual std::size_t ByteCount() const = 0;

  // Called after each block of codes that an encoder writes in one long run,
  // so that the caller can take them out of memory as they come.
  void SetDrain(std::function<void(Settled&)> drain) { drain_ = std::move(drain); }

 protected:
  void Drain(Settled& out) const {
    if (drain_) {
      drain_(out);
    }
  }

 private:
  std::function<void(Settled&)> drain_;
};

}  // namespace compressor
