// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_input.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "scriptjobs/stream_lines.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

using PieceTaker = std::function<void(std::string_view)>;
using EndTaker = std::function<void(const ScriptPlace&)>;

// Bytes asked for per read, 65536. A block's end means nothing to the text: one splitter is fed
// all blocks of a source, so a line may span several of them.
constexpr std::size_t kBlockSize = 1 << 16;

// Splits the lines of one source, each ended with its place in `name`.
class NamedLines {
 public:
  // The callback holds `this` and a reference to `end`, and the splitter holds a reference to
  // `piece`. Both takers must therefore outlive the object, and the object must stay where it was
  // built: a copy's callback would still count in the old one's `place_`.
  NamedLines(const std::string& name, const PieceTaker& piece, const EndTaker& end)
      : place_{name, 1}, lines_(piece, [this, &end] {
          end(place_);
          ++place_.line;
        }) {}

  void Feed(std::string_view block) { lines_.Feed(block); }
  void Finish() { lines_.Finish(); }

 private:
  ScriptPlace place_;
  LineSplitter<const PieceTaker&, std::function<void()>> lines_;
};

void ReadStream(std::istream& in, const std::string& name, const PieceTaker& piece,
                const EndTaker& end) {
  NamedLines lines(name, piece, end);
  std::array<char, kBlockSize> block{};
  for (;;) {
    // Read through the buffer, so the stream's own state flags are neither asked nor set. A short
    // count is not taken for the end: with 70000 bytes waiting, a read may give 65536, the next
    // 4464, and the loop stops at the zero after that.
    const std::streamsize read =
        in.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
    if (read <= 0) {
      break;
    }
    lines.Feed(std::string_view(block.data(), static_cast<std::size_t>(read)));
  }
  lines.Finish();
}

// The file's own read failures are returned; what the takers throw passes.
std::optional<gametext::FileError> ReadFile(gametext::ByteFile& file, const std::string& name,
                                            const PieceTaker& piece, const EndTaker& end) {
  NamedLines lines(name, piece, end);
  std::array<std::uint8_t, kBlockSize> block{};
  for (;;) {
    std::size_t read = 0;
    try {
      // The `try` holds this call alone. `Feed` runs the takers, which may throw the same type;
      // inside the `try`, their failure would be returned as if this file could not be read.
      read = file.ReadSome(std::span<std::uint8_t>(block));
    } catch (const gametext::FileError& error) {
      return error;
    }
    if (read == 0) {
      break;
    }
    lines.Feed(std::string_view(reinterpret_cast<const char*>(block.data()), read));
  }
  lines.Finish();
  return std::nullopt;
}

}  // namespace

std::vector<TextFileUnreadable> ReadScript(const std::vector<std::filesystem::path>& files,
                                           std::istream& in, const PieceTaker& piece,
                                           const EndTaker& end,
                                           const gametext::ByteFileOpener& open) {
  std::vector<TextFileUnreadable> unreadable;
  // Named "-" here as well, so a place reads the same whether standard input was named or merely
  // implied.
  if (files.empty()) {
    ReadStream(in, "-", piece, end);
    return unreadable;
  }
  const PieceTaker unseenPiece = [](std::string_view) {};
  const EndTaker unseenEnd = [](const ScriptPlace&) {};
  for (const std::filesystem::path& file : files) {
    // After a failure the rest is only read to be named if it fails too.
    const bool handOn = unreadable.empty();
    const std::string name = systemtext::Utf8FromPath(file);
    if (name == "-") {
      if (handOn) {
        ReadStream(in, name, piece, end);
      }
      continue;
    }
    std::unique_ptr<gametext::ByteFile> opened;
    try {
      opened = open(file, gametext::OpenMode::kRead);
    } catch (const gametext::FileError& error) {
      unreadable.push_back({file, error});
      continue;
    }
    // A file may fail midway, after its earlier lines were handed on. A caller that gets a
    // non-empty result must drop what its takers gathered.
    if (auto failed =
            ReadFile(*opened, name, handOn ? piece : unseenPiece, handOn ? end : unseenEnd)) {
      unreadable.push_back({file, std::move(*failed)});
    }
  }
  return unreadable;
}

std::variant<ScriptText, TextFileUnreadable> ReadScriptText(const std::filesystem::path& path,
                                                            const gametext::ByteFileOpener& open) {
  try {
    // Opening and reading both report by `FileError`, so one handler turns either into the
    // returned value; other exceptions pass.
    const std::vector<std::uint8_t> bytes = gametext::ReadFileBytes(path, open);
    return ScriptText{path, std::string(bytes.begin(), bytes.end())};
  } catch (const gametext::FileError& error) {
    return TextFileUnreadable{path, error};
  }
}

void ForEachScriptLine(const std::vector<ScriptText>& scripts, const PieceTaker& piece,
                       const EndTaker& end) {
  for (const ScriptText& script : scripts) {
    // A new splitter for each script: numbering starts again at 1, and a last line without a line
    // break cannot run into the next script.
    NamedLines lines(systemtext::Utf8FromPath(script.path), piece, end);
    lines.Feed(script.bytes);
    lines.Finish();
  }
}

}  // namespace scriptjobs
