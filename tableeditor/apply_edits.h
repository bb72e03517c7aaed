// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "tableeditor/checked_batch_write.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_batch.h"

namespace tableeditor {

// Every planned entry is in the image, flushed and read back as written (or,
// for a dry run, would be). `before` is the dictionary as read first; entries
// whose text was already the asked one are not among `writes`, and when none
// is left nothing was written.
struct EditsApplied {
  gametext::CompressionTable before;
  std::vector<EntryWrite> writes;  // in entry order
};

// The image could not be opened, its dictionary not read, or, after the
// writes were checked, it could not be closed.
struct ImageFailed {
  enum class Step { kOpen, kRead, kClose };
  Step step;
  gametext::FileError error;
};

// Edits the image refuses, in line order: nothing was written.
struct EditsRefused {
  std::vector<RefusedEdit> refused;
  friend bool operator==(const EditsRefused&, const EditsRefused&) = default;
};

// A check of the caller's said no before anything was written; what it found
// is the caller's to say.
struct ApplyHeld {};

using ApplyEditsOutcome =
    std::variant<EditsApplied, ImageFailed, EditsRefused, ApplyHeld, ImageReplaced,
                 ImageReplacedWhileWriting, WritesUndone, WritesHalfUndone, ReadBackFailed>;

// What a caller checks on the way; any may be empty. Each returns false to
// write nothing.
struct ApplyChecks {
  // The dictionary as read, before the edits are planned.
  std::function<bool(const DictionaryInImage&)> afterRead;
  // The planned writes (perhaps none), before the first of them.
  std::function<bool(const std::vector<EntryWrite>&)> beforeWrite;
  // First of all: the image as opened, before its dictionary is read.
  std::function<bool(gametext::ByteFile&)> beforeRead = {};
};

// Writes edits into an image, all or nothing, for every program that does:
// opens it (for reading only when `dryRun`), reads its dictionary, plans
// every edit (any refusal writes nothing), writes them and reads them back
// through WriteAndReadBack, which puts the old bytes back when a write fails
// or an entry reads back otherwise, and closes it, so that a failure to close
// is said too. Throws nothing for a failing file: each failure is in the
// outcome.
ApplyEditsOutcome ApplyEdits(const std::filesystem::path& image,
                             const std::vector<EntryEdit>& edits, bool dryRun,
                             const ApplyChecks& checks,
                             const gametext::ByteFileOpener& open = gametext::OpenByteFile);

// What failed of an apply, as every program says it: one line each, without
// a program's name, the image named as given. The outcomes the callers word
// themselves (applied, refused edits, held) have none here.
struct ApplyFailureWords {
  const std::filesystem::path& image;

  std::vector<std::string> operator()(const ImageFailed& failed) const;
  std::vector<std::string> operator()(const ImageReplaced& refused) const;
  std::vector<std::string> operator()(const ImageReplacedWhileWriting& replaced) const;
  std::vector<std::string> operator()(const WritesUndone& undone) const;
  std::vector<std::string> operator()(const WritesHalfUndone& halfUndone) const;
  std::vector<std::string> operator()(const ReadBackFailed& failed) const;
  std::vector<std::string> operator()(const AllWritten&) const { return {}; }
  std::vector<std::string> operator()(const EditsApplied&) const { return {}; }
  std::vector<std::string> operator()(const EditsRefused&) const { return {}; }
  std::vector<std::string> operator()(const ApplyHeld&) const { return {}; }

 private:
  // What went wrong with the writes, the line before what became of them.
  std::string FaultWords(const WriteFault& fault) const;
};

// The last words of a refusal that wrote nothing.
inline constexpr char kNothingWritten[] = "nothing was written.";

}  // namespace tableeditor
