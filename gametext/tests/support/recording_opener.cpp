// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/recording_opener.h"

#include <algorithm>

namespace testsupport {
namespace {

// Notes what is done to real files by wrapping each one as it is opened. The function from Opener
// journals the open, runs the hook, opens the file and hands it out inside a RecordingByteFile,
// which treats later calls the same way. Position, Size and Identity pass through without being
// noted.
class RecordingByteFile final : public gametext::ByteFile {
 public:
  RecordingByteFile(std::unique_ptr<gametext::ByteFile> inner, std::shared_ptr<FileJournal> journal)
      : inner_(std::move(inner)), journal_(std::move(journal)) {
    ++journal_->openFiles;
  }
  RecordingByteFile(const RecordingByteFile&) = delete;
  RecordingByteFile& operator=(const RecordingByteFile&) = delete;
  ~RecordingByteFile() override { MarkClosed(); }

  void Seek(std::uint64_t offset) override {
    Record(FileCall::kSeek);
    inner_->Seek(offset);
  }
  std::uint64_t Position() const override { return inner_->Position(); }
  std::uint64_t Size() override { return inner_->Size(); }
  std::optional<gametext::FileIdentity> Identity() override { return inner_->Identity(); }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override {
    Record(FileCall::kRead);
    return inner_->ReadSome(buffer);
  }
  void Write(std::span<const std::uint8_t> bytes) override {
    Record(FileCall::kWrite);
    inner_->Write(bytes);
  }
  void Flush() override {
    Record(FileCall::kFlush);
    inner_->Flush();
  }
  void Close() override {
    // Comes before Record, whose hook may throw: a close made to fail still counts as closed.
    MarkClosed();
    Record(FileCall::kClose);
    inner_->Close();
  }

 private:
  void Record(FileCall call) {
    // Noted before the hook runs, so a call that the hook makes fail is in the journal too.
    journal_->calls.push_back(call);
    if (journal_->beforeCall) {
      journal_->beforeCall(call);
    }
  }
  // Lowers openFiles once per file, whether Close, the destructor or both get here.
  void MarkClosed() {
    if (open_) {
      open_ = false;
      --journal_->openFiles;
    }
  }

  std::unique_ptr<gametext::ByteFile> inner_;
  std::shared_ptr<FileJournal> journal_;
  bool open_ = true;
};

}  // namespace

int FileJournal::Count(FileCall call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

gametext::ByteFileOpener RecordingOpener::Opener() const {
  // Holds the journal itself rather than the RecordingOpener, so the function and its files may
  // outlive that object.
  return [journal = journal_](const std::filesystem::path& path,
                              gametext::OpenMode mode) -> std::unique_ptr<gametext::ByteFile> {
    const FileCall call =
        mode == gametext::OpenMode::kRead ? FileCall::kOpenRead : FileCall::kOpenReadWrite;
    journal->calls.push_back(call);
    journal->opened.push_back(path);
    if (journal->beforeCall) {
      // If this throws, the file is never opened and openFiles stays as it was, though the path is
      // already listed.
      journal->beforeCall(call);
    }
    return std::make_unique<RecordingByteFile>(gametext::OpenByteFile(path, mode), journal);
  };
}

}  // namespace testsupport
