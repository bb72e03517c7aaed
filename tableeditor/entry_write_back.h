// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "gametext/byte_file.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/image_name_check.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// The entry's bytes are in the image, flushed to the device.
struct EntryWritten {
  friend bool operator==(const EntryWritten&, const EntryWritten&) = default;
};

using EntryWriteOutcome = std::variant<EntryWritten, SaveRefusal, ImageReplacedWhileWriting>;

// Writes `text` over dictionary entry `index` (1 to 767) of `image` in place.
// The entry is found by walking the entries from the byte in front of the
// dictionary, where the image's form (with or without copier header) puts it;
// the text is encoded with the editor's codes and padded with kGameSpace to
// exactly `limit` bytes, then written in one write at the entry's first byte
// and flushed to the device.
//
// `openedAs`, the name the image was opened under, is held against the open
// file right before the write and again after the flush: a name that no
// longer names it before is refused (ImageReplaced), after is
// ImageReplacedWhileWriting.
//
// Returns EntryWritten when the bytes are written, or why nothing was
// written: the refusals of PlanEntryWrite, or ImageReplaced. Never writes a
// 0x00 byte, past the entry's end or past the file's end.
//
// Throws FileError when the file fails; std::out_of_range for an index outside
// 1 to 767, before touching the file.
EntryWriteOutcome WriteEntry(gametext::ByteFile& image, const std::filesystem::path& openedAs,
                             std::size_t index, std::string_view text, std::size_t limit);

// The save as the editor window runs it: refuses when no entry is selected
// (`index` empty), no image is open (`image` null), `openedAs`, the name the
// image was opened under, no longer names that file, or the image's test byte
// is not 0; else WriteEntry.
EntryWriteOutcome SaveEntry(gametext::ByteFile* image, const std::filesystem::path& openedAs,
                            std::optional<std::size_t> index, std::string_view text,
                            std::size_t limit);

}  // namespace tableeditor
