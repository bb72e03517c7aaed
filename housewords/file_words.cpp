// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/file_words.h"

#include "gametext/temporary_file.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace housewords {

// Builds failure messages in layers: the error's own words, then the stream or quoted file name in
// front of them. The temporary folder's message uses the same words, so an error reads alike
// wherever it occurred.
std::string FileErrorWords(const gametext::FileError& error) {
  if (error.Source() == gametext::FileErrorSource::kFileLayer) {
    return error.OwnDescription();
  }
  return "error " + std::to_string(error.Number()) + ": " + error.OwnDescription();
}

std::string StreamFailureWords(std::string_view stream, const gametext::FileError& error) {
  return std::string(stream) + ": " + FileErrorWords(error);
}

std::string FileNameWords(const std::filesystem::path& file) {
  return JsonString(systemtext::Utf8FromPath(file));
}

std::string FileFailureWords(const std::filesystem::path& file, const gametext::FileError& error) {
  return StreamFailureWords(FileNameWords(file), error);
}

// The folder is asked for when the message is built; `error` supplies only the words after the
// colon.
std::string TemporaryFileFailureWords(const gametext::FileError& error) {
  return "the temporary folder " + FileNameWords(gametext::TemporaryFolder()) +
         " cannot be used: " + FileErrorWords(error);
}

}  // namespace housewords
