// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_text.h"

#include <istream>
#include <streambuf>

#include "scriptjobs/stream_lines.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

// The bytes a window already holds, read as tarvex-cli reads a file.
class HeldBytes : public std::streambuf {
 public:
  // Holds script files in memory and reads them back line by line with their places.
  // ReadScriptText loads a file whole, and ForEachScriptLine wraps its bytes in HeldBytes to read
  // them through a stream. The buffer copies nothing, so the string must outlive it unchanged; the
  // const_cast is there because setg takes non-const pointers.
  explicit HeldBytes(const std::string& bytes) {
    char* first = const_cast<char*>(bytes.data());
    setg(first, first, first + bytes.size());
  }
};

}  // namespace

std::variant<ScriptText, ScriptUnreadable> ReadScriptText(const std::filesystem::path& path,
                                                          const gametext::ByteFileOpener& open) {
  try {
    const std::vector<std::uint8_t> bytes = gametext::ReadFileBytes(path, open);
    return ScriptText{path, std::string(bytes.begin(), bytes.end())};
  } catch (const gametext::FileError& error) {
    return ScriptUnreadable{path, error};
  }
}

void ForEachScriptLine(const std::vector<ScriptText>& scripts,
                       const std::function<void(std::string_view piece)>& piece,
                       const std::function<void(const scriptjobs::ScriptPlace& place)>& end) {
  for (const ScriptText& script : scripts) {
    HeldBytes held(script.bytes);
    std::istream in(&held);
    // Made anew for each script, so line numbers start at 1 in each file.
    scriptjobs::ScriptPlace place{systemtext::Utf8FromPath(script.path), 1};
    scriptjobs::ReadLines(in, piece, [&] {
      // The place goes out before the count moves on, so a refusal names the line it belongs to.
      end(place);
      ++place.line;
    });
  }
}

}  // namespace scriptjobs
