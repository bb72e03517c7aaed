// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/temporary_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

// Gives each test a folder of its own for as long as the object lives, and reads and writes whole
// files as bytes or as text. The text functions are thin layers over the byte functions, so line
// ends and encoding pass through unchanged. Failures to open a file are thrown as
// std::runtime_error with the path in the message, which ends a test at the file that caused it.
TemporaryFolder::TemporaryFolder() {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("tv-test-" + std::to_string(entropy()) + std::to_string(attempt));
    // False means a folder of this name is already there, and only then is another name tried;
    // other failures throw from here.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

// The folder gets its owner's rights back before the deletion, which has to list and empty it.
// Errors go to `ignored`, so a folder that cannot be removed does not fail the test.
TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // Tests may take write or search rights away from what they made.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
#ifdef _WIN32
  // Windows refuses to delete a read-only file, whoever owns it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
  }
#endif
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    throw std::runtime_error("cannot read " + file.string());
  }
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers it as well.
  if (!stream) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::filesystem::path WriteTextFile(const std::filesystem::path& file, std::string_view text) {
  // A bare name such as "a.txt" has no parent, so there is no folder to make.
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path());
  }
  WriteWholeFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
  return file;
}

std::string ReadTextFile(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
  return {bytes.begin(), bytes.end()};
}

}  // namespace testsupport
