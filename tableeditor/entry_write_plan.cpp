// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_write_plan.h"

#include "gametext/game_charset.h"
#include "gametext/utf8.h"
#include "tableeditor/set_lengthify.h"

namespace tableeditor {
namespace {

// Turns a text and an entry found in the image into the exact bytes to write, or into the first
// reason not to, without touching the file. PlanEntryWrite lets RefusalOfFileEnd sort out a file
// that ends too early, then checks the entry's own bytes, then the text, and builds the write
// last. CheckListedLength stands apart: it measures the text against a listed length and needs no
// image.
struct RefusalOfFileEnd {
  std::optional<SaveRefusal> operator()(const EntryInImage&) const { return std::nullopt; }
  std::optional<SaveRefusal> operator()(const FileEndsBeforeEntry& refused) const {
    return refused;
  }
  std::optional<SaveRefusal> operator()(const FileEndsInsideEntry& refused) const {
    return refused;
  }
};

}  // namespace

std::variant<EntryWrite, SaveRefusal> PlanEntryWrite(std::size_t index, const FoundEntry& found,
                                                     std::string_view text, std::size_t limit) {
  // An empty result means `found` holds an EntryInImage, so the std::get below cannot throw.
  if (const auto fileEnd = std::visit(RefusalOfFileEnd{}, found)) {
    return *fileEnd;
  }
  const EntryInImage& entry = std::get<EntryInImage>(found);
  for (std::size_t at = 0; at < entry.bytes.size(); ++at) {
    if (gametext::DecodeGameChar(entry.bytes[at]).kind != gametext::DecodedKind::kCharacter) {
      return EntryHoldsUnreadableByte{index, entry.bytes[at], at + 1};
    }
  }
  if (limit == 0) {
    return EntryHasNoRoom{index};
  }

  auto encoded = gametext::EncodeGameText(text);
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&encoded)) {
    return *refused;
  }
  const gametext::GameText& encodedText = std::get<gametext::GameText>(encoded);
  if (encodedText.size() > limit) {
    return TextLongerThanEntry{index, encodedText.size(), limit};
  }
  gametext::GameText bytes = SetLengthify(encodedText, limit, kGameSpace);
  // `bytes` is `limit` long by now, so this compares `limit` with the entry's real length. Passing
  // it also keeps the range copied into oldBytes inside entry.bytes.
  if (entry.bytes.size() < bytes.size()) {
    return EntryShorterThanText{index, entry.bytes.size(), bytes.size()};
  }
  // Every character has a one-byte code, so the text pads by characters as
  // its bytes pad by kGameSpace.
  std::string newText(text);
  newText.append(limit - encodedText.size(), ' ');
  gametext::GameText oldBytes(entry.bytes.begin(),
                              entry.bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size()));
  return EntryWrite{index, entry.offset, std::move(oldBytes), std::move(bytes), std::move(newText)};
}

std::optional<TextLongerThanEntry> CheckListedLength(std::size_t index, std::string_view text,
                                                     std::size_t listedLength) {
  // Counts decoded characters, not UTF-8 bytes: a letter stored in two bytes counts once.
  const std::size_t length = gametext::DecodeUtf8(text).size();
  if (length > listedLength) {
    return TextLongerThanEntry{index, length, listedLength};
  }
  return std::nullopt;
}

}  // namespace tableeditor
