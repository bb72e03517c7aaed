// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/tests/support/failing_byte_file.h"

namespace scriptwindow {

// What goes wrong with a file on disk.
struct Faults {
  int failingWrite = 0;       // 1-based; 0 none. Half its bytes land, as on a full disk.
  int failingFlush = 0;       // 1-based; 0 none
  bool garbledWrite = false;  // the first write lands with one byte changed, unreported
};

// A real file on disk whose writes and flush fail as `faults` say.
class FaultyDiskFile final : public gametext::ByteFile {
 public:
  FaultyDiskFile(std::unique_ptr<gametext::ByteFile> file, Faults faults)
      : file_(std::move(file)), faults_(faults) {}

  void Seek(std::uint64_t offset) override { file_->Seek(offset); }
  std::uint64_t Position() const override { return file_->Position(); }
  std::uint64_t Size() override { return file_->Size(); }
  std::optional<gametext::FileIdentity> Identity() override { return file_->Identity(); }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override { return file_->ReadSome(buffer); }
  void Write(std::span<const std::uint8_t> bytes) override {
    ++writes_;
    if (writes_ == faults_.failingWrite) {
      file_->Write(bytes.first(bytes.size() / 2));
      throw testsupport::DiskFullError();
    }
    if (writes_ == 1 && faults_.garbledWrite) {
      std::vector<std::uint8_t> garbled(bytes.begin(), bytes.end());
      garbled.back() ^= 0x01;
      file_->Write(garbled);
      return;
    }
    file_->Write(bytes);
  }
  void Flush() override {
    if (++flushes_ == faults_.failingFlush) {
      throw testsupport::DiskFullError();
    }
    file_->Flush();
  }
  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<gametext::ByteFile> file_;
  Faults faults_;
  int writes_ = 0;
  int flushes_ = 0;
};

// Opens the files opened with `mode` with `faults`; every other file as it is.
inline gametext::ByteFileOpener OpenerFaultingIn(gametext::OpenMode mode, Faults faults) {
  return [mode, faults](const std::filesystem::path& path, gametext::OpenMode asked) {
    auto file = gametext::OpenByteFile(path, asked);
    if (asked != mode) {
      return file;
    }
    return std::unique_ptr<gametext::ByteFile>(
        std::make_unique<FaultyDiskFile>(std::move(file), faults));
  };
}

// The names of the files in `folder`, to see that nothing was left behind.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace scriptwindow
