// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_input.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <streambuf>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "scriptjobs/stream_lines.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

// A read of the script's file that failed. Its own type, so that a failure of
// whoever takes the lines (a temporary file of the encoder) is never blamed on
// the script.
struct ScriptReadFailed {
  gametext::FileError error;
};

// A stream over a file opened for reading only, whose read failures are
// thrown as ScriptReadFailed instead of looking like the end of the file.
class ByteFileBuffer : public std::streambuf {
 public:
  explicit ByteFileBuffer(gametext::ByteFile& file) : file_(file) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    std::size_t read = 0;
    try {
      read = file_.ReadSome(
          std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(block_.data()), block_.size()));
    } catch (const gametext::FileError& error) {
      throw ScriptReadFailed{error};
    }
    if (read == 0) {
      return traits_type::eof();
    }
    setg(block_.data(), block_.data(), block_.data() + read);
    return traits_type::to_int_type(*gptr());
  }

 private:
  gametext::ByteFile& file_;
  std::array<char, 1 << 16> block_{};
};

void ReadOne(std::istream& in, const std::string& name,
             const std::function<void(std::string_view)>& piece,
             const std::function<void(const ScriptPlace&)>& end) {
  ScriptPlace place{name, 1};
  ReadLines(in, piece, [&] {
    end(place);
    ++place.line;
  });
}

}  // namespace

bool ReadScript(const std::vector<std::filesystem::path>& files, std::istream& in,
                const commandline::Reporter& reporter,
                const std::function<void(std::string_view piece)>& piece,
                const std::function<void(const ScriptPlace& place)>& end) {
  if (files.empty()) {
    ReadOne(in, "-", piece, end);
    return true;
  }
  for (const std::filesystem::path& file : files) {
    const std::string name = systemtext::Utf8FromPath(file);
    if (name == "-") {
      ReadOne(in, name, piece, end);
      continue;
    }
    std::unique_ptr<gametext::ByteFile> opened;
    try {
      opened = gametext::OpenByteFile(file, gametext::OpenMode::kRead);
    } catch (const gametext::FileError& error) {
      reporter.FileFailed(file, error);
      return false;
    }
    ByteFileBuffer buffer(*opened);
    std::istream stream(&buffer);
    try {
      ReadOne(stream, name, piece, end);
    } catch (const ScriptReadFailed& failed) {
      reporter.FileFailed(file, failed.error);
      return false;
    }
  }
  return true;
}

}  // namespace scriptjobs
