// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/disk_mishap_opener.h"

#include <memory>
#include <utility>

namespace testsupport {
namespace {

// Wraps an open file and passes calls through, except that Identity, Write and Flush first give
// Strike the chance to rename another file over the name, and one chosen write lands only in part.
// OpenerWithMishap puts this wrapper around files opened for reading and writing, and returns the
// others bare.
class MishapFile final : public gametext::ByteFile {
 public:
  MishapFile(std::unique_ptr<gametext::ByteFile> file, std::filesystem::path name,
             DiskMishap mishap)
      : file_(std::move(file)), name_(std::move(name)), mishap_(std::move(mishap)) {}

  void Seek(std::uint64_t offset) override { file_->Seek(offset); }
  std::uint64_t Position() const override { return file_->Position(); }
  std::uint64_t Size() override { return file_->Size(); }
  std::optional<gametext::FileIdentity> Identity() override {
    Strike(MishapMoment::kFirstNameCheck);
    return file_->Identity();
  }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override { return file_->ReadSome(buffer); }
  void Write(std::span<const std::uint8_t> bytes) override {
    Strike(MishapMoment::kFirstWrite);
    // The count is raised first, so it starts at 1 and a shortWrite of 0 never matches.
    if (++writes_ == mishap_.shortWrite) {
      file_->Write(bytes.first(bytes.size() / 2));
      // Moves past the dropped bytes, so the position looks like that of a full write: of 5 bytes,
      // 2 land and the seek skips 3.
      file_->Seek(file_->Position() + (bytes.size() - bytes.size() / 2));
      return;
    }
    file_->Write(bytes);
  }
  void Flush() override {
    Strike(MishapMoment::kFlush);
    file_->Flush();
  }
  void Close() override { file_->Close(); }

 private:
  void Strike(MishapMoment now) {
    if (mishap_.renamedOver && mishap_.moment == now) {
      std::filesystem::rename(*mishap_.renamedOver, name_);
      // Cleared only after the rename succeeded; from then on Strike does nothing for this file.
      mishap_.renamedOver.reset();
    }
  }

  std::unique_ptr<gametext::ByteFile> file_;
  std::filesystem::path name_;
  DiskMishap mishap_;
  int writes_ = 0;
};

}  // namespace

gametext::ByteFileOpener OpenerWithMishap(DiskMishap mishap) {
  return [mishap](const std::filesystem::path& path,
                  gametext::OpenMode mode) -> std::unique_ptr<gametext::ByteFile> {
    auto file = gametext::OpenByteFile(path, mode);
    if (mode != gametext::OpenMode::kReadWrite) {
      return file;
    }
    // Each file gets its own copy of the mishap, so a second one opened meets it afresh.
    return std::make_unique<MishapFile>(std::move(file), path, mishap);
  };
}

}  // namespace testsupport
