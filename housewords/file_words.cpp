// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/file_words.h"

#include "housewords/json_string.h"
#include "gametext/temporary_file.h"
#include "systemtext/utf8_path.h"

namespace housewords {

std::string StreamFailureWords(std::string_view stream, const gametext::FileError& error) {
  return std::string(stream) + ": error " + std::to_string(error.Number()) + ": " +
         error.Description();
}

std::string FileNameWords(const std::filesystem::path& file) {
  return JsonString(systemtext::Utf8FromPath(file));
}

std::string FileFailureWords(const std::filesystem::path& file, const gametext::FileError& error) {
  return StreamFailureWords(FileNameWords(file), error);
}

std::string TemporaryFileFailureWords(const gametext::FileError& error) {
  return "the temporary folder " + FileNameWords(gametext::TemporaryFolder()) +
         " cannot be used: error " + std::to_string(error.Number()) + ": " + error.Description();
}

}  // namespace housewords

namespace commandline {

void Reporter::Say(std::string_view sentence) const {
  err_ << program_ << ": " << sentence << "\n";
}

void Reporter::Say(const std::vector<std::string>& sentences) const {
  err_ << program_ << ":";
  for (const std::string& sentence : sentences) {
    err_ << " " << sentence;
  }
  err_ << "\n";
}

void Reporter::FileFailed(const std::filesystem::path& file,
                          const gametext::FileError& error) const {
  err_ << program_ << ": " << housewords::FileFailureWords(file, error) << "\n";
}

void Reporter::TemporaryFileFailed(const gametext::FileError& error) const {
  err_ << program_ << ": " << housewords::TemporaryFileFailureWords(error) << "\n";
}

void Reporter::StreamFailed(std::string_view stream, const gametext::FileError& error) const {
  err_ << program_ << ": " << housewords::StreamFailureWords(stream, error) << "\n";
}

void Reporter::SayUnprefixed(std::string_view line) const {
  err_ << line << "\n";
}

}  // namespace commandline
